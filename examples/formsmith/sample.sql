-- The sample database Formsmith connects to out of the box: a small shop
-- with customers, products and orders.

CREATE TABLE customers (
  customer_id INTEGER PRIMARY KEY AUTOINCREMENT,
  name        VARCHAR(50) NOT NULL,
  email       VARCHAR(80),
  city        VARCHAR(30),
  joined      DATE,
  credit      NUMERIC(10,2),
  notes       TEXT
);
CREATE INDEX customers_by_name ON customers (name);
CREATE UNIQUE INDEX customers_by_email ON customers (email);

CREATE TABLE products (
  code        VARCHAR(12) PRIMARY KEY,
  title       VARCHAR(60) NOT NULL,
  price       REAL,
  in_stock    INTEGER,
  weight      FLOAT,
  description TEXT
);

CREATE TABLE orders (
  order_id     INTEGER PRIMARY KEY AUTOINCREMENT,
  customer_id  INTEGER NOT NULL REFERENCES customers (customer_id),
  product_code VARCHAR(12) NOT NULL REFERENCES products (code),
  quantity     SMALLINT NOT NULL,
  ordered      TIMESTAMP,
  paid         BIT
);
CREATE INDEX orders_by_customer ON orders (customer_id, ordered);

CREATE TABLE suppliers (
  supplier_id INTEGER PRIMARY KEY,
  company     VARCHAR(60) NOT NULL,
  phone       VARCHAR(20),
  rating      TINYINT
);

INSERT INTO customers (name, email, city, joined, credit, notes) VALUES
  ('Ann Baker', 'ann@example.org', 'Leeds', '2024-03-01', 150.00, 'Prefers e-mail.'),
  ('Bo Chen', 'bo@example.org', 'Utrecht', '2024-06-17', 0.00, NULL),
  ('Carla Diaz', 'carla@example.org', 'Porto', '2025-01-09', 42.50, 'Ships to the office.');

INSERT INTO products (code, title, price, in_stock, weight, description) VALUES
  ('LAMP-01', 'Desk lamp', 24.90, 12, 1.2, 'Adjustable arm, warm light.'),
  ('MUG-07', 'Stoneware mug', 8.50, 40, 0.4, NULL),
  ('PEN-12', 'Fountain pen', 31.00, 5, 0.05, 'Fine nib.');

INSERT INTO orders (customer_id, product_code, quantity, ordered, paid) VALUES
  (1, 'LAMP-01', 1, '2025-02-03 10:15:00', 1),
  (2, 'MUG-07', 4, '2025-02-04 16:40:00', 0),
  (3, 'PEN-12', 2, '2025-02-05 09:05:00', 1);

INSERT INTO suppliers (supplier_id, company, phone, rating) VALUES
  (1, 'Northlight Ltd', '+44 113 496 0000', 4),
  (2, 'Clayworks', '+31 30 799 0000', 5);

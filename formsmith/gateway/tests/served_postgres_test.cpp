// Saved forms on a PostgreSQL server, submitted through nginx and fcgiwrap
// to the built gateway, which connects with the form's stored connect string.

#include <gtest/gtest.h>

#include "formsmith/gateway/tests/served_fixture.h"

namespace velquin::formsmith::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The tests share one server, so SetUp makes the tables anew before each test and registers the
// server as the data source "Pg". Forms are then saved against "Pg", submitted over HTTP, and the
// table is read back through the same source.
class ServedPostgres : public ServedFormsTest {
 protected:
  void SetUp() override {
    ServedFormsTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone; without this check the
    // steps below would run on a half-made fixture.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Cluster().Started()) << Cluster().Failure();
    sandbox_.AddUserDataSource("Pg", Cluster().DataSourceLines());
    // Dropping the table drops its SERIAL sequence too, so ids start again at 1: the lamp is row 1
    // and the first row a test adds is row 2.
    ExecuteSql(Cluster().DriverConnectString(),
               {"DROP TABLE IF EXISTS products", "DROP TABLE IF EXISTS \"Order Lines\"",
                "CREATE TABLE products (id SERIAL PRIMARY KEY, code VARCHAR(12) UNIQUE NOT NULL, "
                "title TEXT, price NUMERIC(10,2), added DATE)",
                "INSERT INTO products (code, title, price, added) VALUES "
                "('LAMP-01', 'Desk lamp', 24.90, '2024-03-01')",
                "CREATE TABLE \"Order Lines\" (\"Line No\" INTEGER PRIMARY KEY, \"Item\" TEXT)"});
  }
  static PostgresCluster& Cluster() { return SharedPostgresCluster(); }
  // Used both for saving a form and for reading the table back, so the two connect as the same
  // user.
  static std::vector<odbc::ConnectItem> Login() {
    return {{"UID", PostgresCluster::kUser},
            {"PWD", PostgresCluster::kPassword},
            {"LoginTimeout", "60"}};
  }
  // The form carries the primary key "id", by which Change and Delete name their row; an Add that
  // leaves it out gets the next number of the sequence.
  void SaveProductsForm(const std::string& fileName, const std::string& action) {
    SaveForm(fileName, "Pg", Login(), "products",
             {{"id", "No"},
              {"code", "Code"},
              {"title", "Title"},
              {"price", "Price"},
              {"added", "Added"}},
             action);
  }
  // Ordered by id, the rows come in the order added, so index 0 is the lamp of SetUp.
  Rows Products() {
    return QueryRows("Pg", Login(),
                     "SELECT id, code, title, price, added FROM products ORDER BY id");
  }
};

TEST_F(ServedPostgres, EachActionOfASavedFormDoesWhatItSays) {
  SaveProductsForm("PGADD.HTM", "Add");
  SaveProductsForm("PGFIND.HTM", "Find");
  SaveProductsForm("PGCHANGE.HTM", "Change");
  SaveProductsForm("PGDELETE.HTM", "Delete");

  // No id is posted, yet the row below is expected with id 2, which the sequence gives.
  const HttpReply added = Submit(
      "PGADD.HTM",
      {{"code", "CUP-02"}, {"title", "Tea cup"}, {"price", "4.50"}, {"added", "2025-01-09"}});
  EXPECT_EQ(200, added.status) << added.body;
  EXPECT_EQ("1 row added to PRODUCTS", TitleOf(added));
  EXPECT_EQ((Rows{{"1", "LAMP-01", "Desk lamp", "24.90", "2024-03-01"},
                  {"2", "CUP-02", "Tea cup", "4.50", "2025-01-09"}}),
            Products());

  // The date alone is the condition; the row comes back with its columns in the order of the form.
  const HttpReply found = Submit("PGFIND.HTM", {{"added", "2025-01-09"}});
  EXPECT_EQ("1 row found in PRODUCTS", TitleOf(found));
  EXPECT_NE(std::string::npos,
            found.body.find("<tr><td>2</td><td>CUP-02</td><td>Tea cup</td><td>4.50</td>"
                            "<td>2025-01-09</td></tr>"))
      << found.body;

  const HttpReply changed = Submit("PGCHANGE.HTM", {{"id", "2"}, {"title", "Tea cup, blue"}});
  EXPECT_EQ("1 row changed in PRODUCTS", TitleOf(changed)) << changed.body;
  // Second row, third column: the title of the row with id 2.
  EXPECT_EQ("Tea cup, blue", Products()[1][2]);

  const HttpReply deleted = Submit("PGDELETE.HTM", {{"id", "2"}});
  EXPECT_EQ("1 row deleted from PRODUCTS", TitleOf(deleted)) << deleted.body;
  EXPECT_EQ(1u, Products().size());

  // Names with blanks and capitals are the catalog's, quoted.
  SaveForm("LINES.HTM", "Pg", Login(), "Order Lines", {{"Line No", "Line"}, {"Item", "Item"}},
           "Add");
  const HttpReply line = Submit("LINES.HTM", {{"Line No", "7"}, {"Item", "Lamp"}});
  // The title of the page has the table's name in capitals, but the statement must keep its case:
  // unquoted, PostgreSQL would fold the name to lower case.
  EXPECT_EQ("1 row added to ORDER LINES", TitleOf(line)) << line.body;
  EXPECT_EQ((Rows{{"7", "Lamp"}}),
            QueryRows("Pg", Login(), "SELECT \"Line No\", \"Item\" FROM \"Order Lines\""));
}

TEST_F(ServedPostgres, ValuesAreStoredExactlyOrRefusedWithTheServersReason) {
  SaveProductsForm("PGADD.HTM", "Add");
  SaveProductsForm("PGFIND.HTM", "Find");
  // Quotes, SQL, markup, UTF-8 beyond ASCII and a text of 1,048,576 bytes, added under the codes
  // K-0 to K-4.
  const std::vector<std::string> kept = {"it's \"quoted\"", "'); DROP TABLE products; --",
                                         "<script>alert(1)</script>", "caf\xc3\xa9 \xe2\x82\xac",
                                         std::string(1 << 20, 'p')};
  for (size_t i = 0; i < kept.size(); ++i) {
    const HttpReply added =
        Submit("PGADD.HTM", {{"code", "K-" + std::to_string(i)}, {"title", kept[i]}});
    // The body is cut to 2000 characters because the page may repeat the long value.
    ASSERT_EQ(200, added.status) << added.body.substr(0, 2000);
    const HttpReply found = Submit("PGFIND.HTM", {{"title", kept[i]}});
    EXPECT_EQ("1 row found in PRODUCTS", TitleOf(found)) << i;
    EXPECT_EQ(std::string::npos, found.body.find("<script>"));
  }
  const Rows stored = Products();
  // The five kept values and the lamp make six rows.
  ASSERT_EQ(kept.size() + 1, stored.size());
  // Row 0 is the lamp, so value i is in row i + 1.
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], stored[i + 1][2]) << i;

  struct Refused {
    std::map<std::string, std::string> values;
    int status;
    std::string title;
  };
  // A lone E9 byte is not UTF-8, "twelve" is no number, February has no 30th, and 1e20 is beyond
  // the eight digits NUMERIC(10,2) allows before the point. The second LAMP-01 is a well-formed
  // value that breaks the UNIQUE rule, hence 409 and not 400. The NUL case gives its length, 3, or
  // the string would end at "a".
  const Refused refused[] = {
      {{{"code", "X-1"}, {"title", "latin \xe9"}}, 400, "The database refused a value"},
      {{{"code", "X-2"}, {"title", std::string("a\0b", 3)}},
       400,
       "A value the database cannot keep"},
      {{{"code", "X-3"}, {"price", "twelve"}}, 400, "The database refused a value"},
      {{{"code", "X-4"}, {"added", "2024-02-30"}}, 400, "The database refused a value"},
      {{{"code", "LAMP-01"}}, 409, "The database refused the row"},
      {{{"code", "X-5"}, {"price", "1e20"}}, 400, "The database refused a value"},
  };
  for (const Refused& r : refused) {
    const HttpReply reply = Submit("PGADD.HTM", r.values);
    // The map is sorted by column name, so the fourth case is labelled by its date and the others
    // by their code.
    EXPECT_EQ(r.status, reply.status) << r.values.begin()->second << reply.body;
    EXPECT_EQ(r.title, TitleOf(reply)) << r.values.begin()->second;
  }
  EXPECT_EQ(stored, Products()) << "nothing of a refused post was stored";
}

}  // namespace
}  // namespace velquin::formsmith::testing

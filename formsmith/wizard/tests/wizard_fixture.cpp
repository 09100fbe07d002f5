/*
 * Sets up a sandboxed database, two data sources, a help page and a visible wizard window for each
 * test, then drives that window with simulated mouse clicks and key presses. The helpers find
 * widgets by object name and act on the page in front, so they have to be called in the order a
 * user would go: connect, open a table, then pick fields. They mostly do not check what an action
 * led to; that is left to the test. A modal dialog blocks the click that opens it, so its handling
 * must be arranged beforehand.
 */
#include "formsmith/wizard/tests/wizard_fixture.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "platform/qt/qt_text.h"

namespace velquin::formsmith::testing {

void WizardTest::SetUp() {
  database_ = sandbox_.CreateSqliteDatabase(
      "shop.db",
      {"CREATE TABLE customers (id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR(50), "
       "joined DATE, notes TEXT, balance NUMERIC(10,2), vip BIT)",
       "CREATE INDEX customers_name ON customers (name)",
       "CREATE TABLE plain (a INTEGER, b VARCHAR(20))",
       "CREATE TABLE wide (c1 INTEGER, c2 INTEGER, c3 INTEGER, c4 INTEGER, c5 INTEGER, "
       "c6 INTEGER, c7 INTEGER, c8 INTEGER, c9 INTEGER, c10 INTEGER, c11 INTEGER, c12 INTEGER)"});
  sandbox_.AddUserDataSource("Shop", {"Driver=SQLite3", "Database=" + database_, "LastUser=ann"});
  // A second source on the same file, but without a last user.
  sandbox_.AddUserDataSource("archive", {"Driver=SQLite3", "Database=" + database_});
  helpFile_ = sandbox_.Path() + "formhelp.html";
  FILE* help = fopen(helpFile_.c_str(), "w");
  fputs(
      "<html><body><h1>Help</h1><a name=\"datasource\"></a><p>Sources</p>"
      "<a name=\"fields\"></a><p>Fields</p></body></html>",
      help);
  fclose(help);
  // Made last, so that the sources and the help file are in place when the window starts.
  wizard_ = std::make_unique<WizardWindow>(ui_, helpFile_);
  wizard_->show();
  // Simulated clicks need a window that is on screen. A failure here is fatal, and the test body
  // is then not run.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard_.get()));
}

// Destroys the window while the fixture's other members, such as the ui_ it was given, still
// exist. Timers left over from OnNextModal go with it.
void WizardTest::TearDown() { wizard_.reset(); }

std::string WizardTest::StatusText() { return FromQString(Child<QLabel>("cMSG")->text()); }

// Clicks the tab as a user would instead of setting the index, so a disabled tab stays shut.
// Callers that need the page check currentIndex() themselves.
void WizardTest::ClickTab(int tab) {
  QTabBar* bar = Tabs()->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
}

void WizardTest::ClickButton(const char* name) {
  QPushButton* button = Child<QPushButton>(name);
  // Leaves only this helper when it fails; the calling test goes on.
  ASSERT_NE(nullptr, button);
  QTest::mouseClick(button, Qt::LeftButton);
}

void WizardTest::ClickOption(const char* name) {
  QWidget* option = Child<QWidget>(name);
  ASSERT_NE(nullptr, option);
  // Near the left edge, on the indicator. The middle of a wide radio button or check box can lie
  // beyond its caption, where a click does not count.
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

void WizardTest::TypeInto(const char* name, const std::string& text) {
  QLineEdit* box = Child<QLineEdit>(name);
  box->clear();
  QTest::keyClicks(box, ToQString(text));
}

void WizardTest::ConnectTo(const std::string& dataSource, const std::string& database,
                           const std::string& user, const std::string& password) {
  QComboBox* source = Child<QComboBox>("cDBName");
  // The name is typed into the editable box, not picked from its list, so a source that is not
  // listed can be tried too.
  source->setEditText("");
  QTest::keyClicks(source->lineEdit(), ToQString(dataSource));
  // An empty argument still clears its box, so nothing from an earlier attempt is sent along.
  TypeInto("cDataBase", database);
  TypeInto("cUserName", user);
  TypeInto("cPassword", password);
  ClickButton("OkayButton");
}

void WizardTest::OpenTable(const std::string& table) {
  auto* list = Child<QListWidget>("cTableList");
  const auto found = list->findItems(ToQString(table), Qt::MatchExactly);
  ASSERT_EQ(1, found.size()) << table;
  // The click selects the row and thereby enables Open, which the next line presses.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
  ClickButton("OpenButton");
}

void WizardTest::TypeCustomTexts(const std::string& title, const std::string& heading,
                                 const std::string& subHeading, const std::string& instructions) {
  ClickTab(kTabCustom);
  TypeInto("Title", title);
  TypeInto("Heading", heading);
  TypeInto("SubHeading", subHeading);
  auto* box = Child<QPlainTextEdit>("Instructions");
  // "One\nTwo" becomes two pieces with a Return key press between them. An empty text gives one
  // empty piece and types nothing. Unlike the line edits, this box is not cleared first.
  const QStringList lines = ToQString(instructions).split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    if (i > 0) QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, lines[i]);
  }
}

void WizardTest::ClickCell(const char* grid, int row, int column) {
  auto* table = Child<QTableWidget>(grid);
  // Scrolled into view before the rectangle is taken; otherwise the click could land outside the
  // viewport. The cell must hold an item.
  table->scrollToItem(table->item(row, column));
  const QRect cell = table->visualItemRect(table->item(row, column));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

void WizardTest::SelectLabel(int row) {
  auto* list = Child<QListWidget>("lstUserFieldNames");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(row)).center());
}

// Checks that no cell is cut in width or height. What is asked of the columns together depends on
// place: InView wants them all visible, Scrolled wants a scroll range, and Either accepts both.
void WizardTest::ExpectWholeTexts(const char* name, Columns place) {
  auto* grid = Child<QTableWidget>(name);
  ASSERT_NE(nullptr, grid);
  QApplication::processEvents();
  // An item view keeps this margin on either side of a cell's text.
  const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
  int columns = 0;
  for (int c = 0; c < grid->columnCount(); ++c) {
    columns += grid->columnWidth(c);
    for (int r = 0; r < grid->rowCount(); ++r) {
      const QTableWidgetItem* item = grid->item(r, c);
      if (!item) continue;
      // The font the view paints with: the item's own settings over the grid's.
      const QVariant own = item->data(Qt::FontRole);
      // An item's font may set only some properties, such as bold; resolve() takes the rest from
      // the grid.
      const QFont font = own.isValid() ? own.value<QFont>().resolve(grid->font()) : grid->font();
      const int text = QFontMetrics(font).horizontalAdvance(item->text());
      // With a margin of 3, a text 40 pixels wide needs a column of at least 46.
      EXPECT_LE(text + 2 * margin, grid->columnWidth(c))
          << name << " cuts \"" << FromQString(item->text()) << "\" in column " << c;
      // A row keeps its bottom pixel for the grid line.
      EXPECT_LE(QFontMetrics(font).height(), grid->rowHeight(r) - 1)
          << name << " cuts the height of \"" << FromQString(item->text()) << "\" in row " << r;
    }
  }
  if (place == Columns::InView) {
    EXPECT_LE(columns, grid->viewport()->width()) << name << ": columns out of view";
  } else if (place == Columns::Scrolled) {
    EXPECT_GT(grid->horizontalScrollBar()->maximum(), 0) << name << ": no way to the right";
  }
}

// Looks every 10 ms for a modal dialog. The timer keeps firing inside the dialog's own event loop,
// so the action runs while the opening click is still waiting. The action has to close the dialog,
// or that click never returns. Variables it captures by reference must outlive it.
void WizardTest::OnNextModal(std::function<void(QWidget*)> action) {
  auto* timer = new QTimer(wizard_.get());
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      // Stopped before the action, which may process events itself and would otherwise be started
      // again for the same dialog. deleteLater() is used because the timer is still emitting its
      // signal.
      timer->stop();
      timer->deleteLater();
      action(modal);
    }
  });
  timer->start();
}

void WizardTest::Snapshot(const std::string& name) {
  const char* dir = std::getenv("VELQUIN_SCREENSHOT_DIR");
  if (!dir) return;
  // Lets pending layout and painting finish, so the picture shows the current state.
  QApplication::processEvents();
  wizard_->grab().save(ToQString(std::string(dir) + "/" + name + ".png"));
}

}  // namespace velquin::formsmith::testing

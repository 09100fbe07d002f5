// The main window's menu bar as built: every menu and item in order, with
// its caption, objectName, separators and the state it starts in.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <string>
#include <vector>

#include "platform/qt/qt_text.h"
#include "webtrail/shell/tests/main_window_fixture.h"

namespace velquin::webtrail::testing {
namespace {

// How an item stands once the window has started.
enum class Start {
  // On and Off differ only until a tree is built: after that ExpectMenus wants both enabled.
  On,      // enabled
  Off,     // disabled until a root traversal has built a tree
  Hidden,  // never shown
};

// One expected item. The strings are literals, so the pointers stay valid for the whole run.
struct Entry {
  const char* name;  // nullptr for a separator
  const char* caption;
  Start start;
};
// The start value is a filler: ExpectMenus goes to the next entry before it reads caption or start
// of a separator.
constexpr Entry kSeparator{nullptr, nullptr, Start::On};

// The order of entries counts, since ExpectMenus compares by position. An item put in the wrong
// place fails at each position it shifts.
struct Menu {
  const char* name;
  const char* caption;
  std::vector<Entry> entries;
};

// The table is built at the first call and kept, so the reference returned stays valid. An item
// added to, moved in or removed from the window's menus needs the same change here.
const std::vector<Menu>& ExpectedMenus() {
  static const std::vector<Menu> kMenus = {
      {"mnuFile",
       "&File",
       {{"mnuFileSearch", "&Search...", Start::Off},
        kSeparator,
        {"mnuInvokeMapped", "&Invoke Mapped Editor", Start::Off},
        kSeparator,
        {"mnuFilePrint", "&Print Link Tree", Start::Off},
        {"mnuPrintSetup", "P&rinter Setup...", Start::On},
        kSeparator,
        {"mnuExit", "E&xit", Start::On}}},
      {"mnuSnapshot",
       "&Snapshot",
       {{"mnuSnapTake", "&Take Picture...", Start::Off},
        {"mnuSnapRecall", "&Recall Picture...", Start::On},
        // An item of this program beyond the designed menu: the comparison
        // of two snapshots (README, "Compare Pictures").
        {"mnuSnapCompare", "&Compare Pictures...", Start::On}}},
      {"mnuLinks",
       "&Links",
       {{"mnuLinkMode", "&Allow Remote", Start::On},
        kSeparator,
        {"mnuFindBroken", "&Find Broken...", Start::Off},
        {"mnuRepairBroken", "&Repair Broken...", Start::Off},
        {"mnuCheckRemote", "Chec&k Remote Links", Start::Off},
        kSeparator,
        {"mnuLinkChange", "&Change Reference...", Start::Off}}},
      {"mnuSettings",
       "S&ettings",
       {{"mnuEdtMappings", "&Editor/Icon Mappings...", Start::On},
        kSeparator,
        {"mnuPreferences", "&Preferences...", Start::On},
        kSeparator,
        {"mnuRestore", "&Restore Settings...", Start::On},
        {"mnuSaveSettings", "&Save Settings...", Start::On}}},
      {"mnuHelp",
       "&Help",
       {{"mnuHelpContents", "&Contents...", Start::On},
        {"mnuHelpSearch", "&Search For Help On...", Start::On},
        {"mnuHelpLink", "&Help on Webtrail", Start::On},
        kSeparator,
        {"mnuHelpAbout", "&About Webtrail...", Start::On},
        {"mnuHelpTest", "TestMode", Start::Hidden}}},
  };
  return kMenus;
}

// The mnemonic's "&" is part of the text, so "E&xit" and "&Exit" are different captions to these
// tests.
std::string Text(const QAction* action) { return FromQString(action->text()); }

class MainWindowMenus : public MainWindowTest {
 protected:
  // Compares the menu bar with the table; treeBuilt: whether a root
  // traversal has run, which enables the items that start off.
  void ExpectMenus(bool treeBuilt) {
    const QList<QAction*> bar = window_->menuBar()->actions();
    const std::vector<Menu>& menus = ExpectedMenus();
    // Stops here when the counts differ, because the loop uses the table's index on the bar.
    ASSERT_EQ(static_cast<qsizetype>(menus.size()), bar.size());
    for (size_t m = 0; m < menus.size(); ++m) {
      const Menu& expected = menus[m];
      // The table counts in size_t and Qt in the signed qsizetype, hence the casts.
      QAction* title = bar[static_cast<qsizetype>(m)];
      SCOPED_TRACE(expected.name);
      EXPECT_EQ(expected.name, FromQString(title->objectName()));
      EXPECT_EQ(expected.caption, Text(title));
      EXPECT_TRUE(title->isEnabled());
      QMenu* menu = title->menu();
      ASSERT_NE(nullptr, menu);
      // The title action and the menu it opens carry the same objectName, so a lookup by name must
      // also give the type.
      EXPECT_EQ(expected.name, FromQString(menu->objectName()));
      const QList<QAction*> items = menu->actions();
      // Separators are actions too and count here: the File menu has five items and three
      // separators, so eight.
      ASSERT_EQ(static_cast<qsizetype>(expected.entries.size()), items.size());
      for (size_t i = 0; i < expected.entries.size(); ++i) {
        const Entry& entry = expected.entries[i];
        const QAction* item = items[static_cast<qsizetype>(i)];
        SCOPED_TRACE("entry " + std::to_string(i));
        // A separator is checked only for being one; the remaining checks need a name.
        if (!entry.name) {
          EXPECT_TRUE(item->isSeparator()) << Text(item);
          continue;
        }
        EXPECT_FALSE(item->isSeparator());
        EXPECT_EQ(entry.name, FromQString(item->objectName()));
        EXPECT_EQ(entry.caption, Text(item));
        EXPECT_EQ(entry.start != Start::Hidden, item->isVisible()) << entry.name;
        // For a hidden item the enabled state is left open.
        if (entry.start != Start::Hidden) {
          // An On item has to be enabled in both passes, an Off item exactly when treeBuilt is
          // true. So mnuExit gives true and true, while mnuFileSearch gives false and then true.
          EXPECT_EQ(entry.start == Start::On || treeBuilt, item->isEnabled()) << entry.name;
        }
        // This holds for "&Allow Remote" as well: it is a plain item without a check mark, even
        // though it names a mode.
        EXPECT_FALSE(item->isCheckable()) << entry.name;
        EXPECT_FALSE(item->isChecked()) << entry.name;
        EXPECT_TRUE(item->shortcut().isEmpty()) << entry.name;
        EXPECT_TRUE(item->menu() == nullptr) << entry.name << " opens a submenu";
      }
    }
  }
};

TEST_F(MainWindowMenus, MenuBarHoldsTheDesignedMenusAndItems) {
  StartWindow();
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  {
    SCOPED_TRACE("after start-up");
    // An ASSERT failing in ExpectMenus leaves only that call, so the second pass still runs. The
    // trace tells which of the two failed.
    ExpectMenus(false);
  }
  OpenRootDocument("index.htm");
  // Confirms that the tree was read before the enabled items are blamed on the menus.
  ASSERT_EQ(kFixtureRows, RowTexts());
  {
    SCOPED_TRACE("after the first tree");
    ExpectMenus(true);
  }
}

}  // namespace
}  // namespace velquin::webtrail::testing

// The drive, folder and file lists of the change-reference and data
// directory dialogs, on a real folder tree.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QSignalSpy>
#include <QTest>

#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"
#include "webtrail/dialogs/directory_list.h"
#include "webtrail/dialogs/drive_list.h"
#include "webtrail/dialogs/file_list.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;

// The row texts from top to bottom, so that a whole list can be compared at once.
std::vector<std::string> Texts(const QListWidget& list) {
  std::vector<std::string> texts;
  for (int row = 0; row < list.count(); ++row)
    texts.push_back(list.item(row)->text().toStdString());
  return texts;
}

// The temporary directory without its trailing "/".
std::string Folder(const TempDir& tmp) { return tmp.Path().substr(0, tmp.Path().size() - 1); }

// The list holds the root, one row for each folder down to the current one, then the folders
// inside it. The file c.htm and the hidden folder .git must not appear.
TEST(DirectoryList, FoldersAboveThenTheFoldersWithin) {
  TempDir tmp;
  for (const char* name : {"www/b/x.htm", "www/A/x.htm", "www/c.htm", "www/.git/x"})
    tmp.Write(name, "x");
  DirectoryList list;
  QSignalSpy changed(&list, &DirectoryList::pathChanged);
  EXPECT_EQ(0, list.setPath(tmp.Path() + "www/"));
  const std::string www = tmp.Path() + "www";
  EXPECT_EQ(www, list.path()) << "without the trailing slash";
  ASSERT_EQ(1, changed.count());

  // Splits the path into its rows. For "/tmp/x/www" start goes 1, 5, 7 and the pushed parts are
  // "tmp", "x" and "www"; the last part has no slash after it, so the length 10 stands in, start
  // becomes 11 and the loop ends. With "/" that makes four rows, and current is 3.
  std::vector<std::string> expected = {"/"};
  for (size_t start = 1; start < www.size();) {
    size_t slash = www.find('/', start);
    if (slash == std::string::npos) slash = www.size();
    expected.push_back(www.substr(start, slash - start));
    start = slash + 1;
  }
  const int current = static_cast<int>(expected.size()) - 1;
  expected.push_back("A");
  expected.push_back("b");
  EXPECT_EQ(expected, Texts(list));
  EXPECT_EQ(current, list.currentRow()) << "the current folder is selected";
  EXPECT_EQ("/", list.pathAt(0));
  EXPECT_EQ(www + "/A", list.pathAt(current + 1));

  // The same folder again is no change.
  EXPECT_EQ(0, list.setPath(www + "/./"));
  EXPECT_EQ(1, changed.count());

  // Double-clicking a folder opens it; one above goes back up.
  QListWidgetItem* a = list.item(current + 1);
  // The signal is emitted directly because whether one click or two activates an item depends on
  // the desktop's style.
  emit list.itemActivated(a);
  EXPECT_EQ(www + "/A", list.path());
  EXPECT_EQ(2, changed.count());
  EXPECT_EQ(current + 1, list.currentRow());
  emit list.itemActivated(list.item(current - 1));
  EXPECT_EQ(Folder(tmp), list.path());
  const std::vector<std::string> up = Texts(list);
  // The temporary directory now stands at current - 1, so the rows from current on are the folders
  // within it.
  EXPECT_EQ(std::vector<std::string>{"www"},
            std::vector<std::string>(up.begin() + current, up.end()));

  // Enter on the selected folder opens it too.
  list.setCurrentRow(current);
  QTest::keyClick(&list, Qt::Key_Return);
  EXPECT_EQ(www, list.path());
}

// setPath returns 0 on success and an error code otherwise. On failure both the path and the rows
// stay as they were.
TEST(DirectoryList, FolderThatCannotBeListedKeepsTheList) {
  TempDir tmp;
  tmp.Write("www/sub/x.htm", "x");
  DirectoryList list;
  ASSERT_EQ(0, list.setPath(tmp.Path() + "www"));
  const std::vector<std::string> before = Texts(list);
  EXPECT_EQ(76, list.setPath(tmp.Path() + "missing/deeper"));
  EXPECT_EQ(76, list.setPath(tmp.Path() + "www/sub/x.htm")) << "a file is no folder";
  EXPECT_EQ(tmp.Path() + "www", list.path());
  EXPECT_EQ(before, Texts(list));
}

// Both roots lead to usb/www, and the longer one, usb, is shown. The temporary directory itself
// lies only under "/", so moving there changes the root shown.
TEST(DriveList, RootsAndTheRootOfTheFolder) {
  TempDir tmp;
  tmp.Write("usb/www/x.htm", "x");
  ScriptedInteraction ui;
  DriveList drives(ui, nullptr, {"/", Folder(tmp) + "/usb"});
  EXPECT_EQ("dirDriveSel", drives.objectName());
  ASSERT_EQ(2, drives.count());
  DirectoryList folders;
  ASSERT_EQ(0, folders.setPath(tmp.Path() + "usb/www"));
  drives.drive(&folders);
  EXPECT_EQ(Folder(tmp) + "/usb", drives.root());
  folders.setPath(tmp.Path());
  EXPECT_EQ("/", drives.root()) << "follows the folder list";

  // Choosing a root points the folder list at it.
  drives.setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the test
  // emits it itself.
  emit drives.activated(1);
  EXPECT_EQ(Folder(tmp) + "/usb", folders.path());
  EXPECT_EQ(0, ui.beeps);
}

TEST(DriveList, RootThatCannotBeReadBeepsAndTheFolderStays) {
  TempDir tmp;
  tmp.Write("www/x.htm", "x");
  ScriptedInteraction ui;
  // A root that has gone since the list was made.
  DriveList drives(ui, nullptr, {"/", Folder(tmp) + "/gone"});
  DirectoryList folders;
  ASSERT_EQ(0, folders.setPath(tmp.Path() + "www"));
  drives.drive(&folders);
  // Puts the box on the unreadable root as a user's choice would, so that the last check can see
  // it go back to "/".
  drives.setCurrentIndex(1);
  emit drives.activated(1);
  EXPECT_EQ(1, ui.beeps);
  EXPECT_TRUE(ui.prompts.empty()) << "only a missing device or medium is told";
  EXPECT_EQ(tmp.Path() + "www", folders.path());
  EXPECT_EQ("/", drives.root()) << "shows the folder's root again";
}

TEST(DriveList, OnlyAMissingDeviceOrMediumIsTold) {
  EXPECT_EQ("Error # 68  No Floppy in the Drive!", UnreadableRootMessage(68));
  EXPECT_EQ("Error # 71  No Floppy in the Drive!", UnreadableRootMessage(71));
  // 70 lies right beside 71, so a test for a range of codes instead of the two values would fail
  // here.
  for (int code : {0, 53, 70, 75, 76}) EXPECT_EQ("", UnreadableRootMessage(code)) << code;
}

// A.HTML shows that the ending is matched whatever its case. The text file, the hidden .e.htm and
// d.htm in the subfolder are left out.
TEST(FileList, HtmlDocumentsOfTheFolder) {
  TempDir tmp;
  for (const char* name : {"www/b.htm", "www/A.HTML", "www/c.txt", "www/sub/d.htm", "www/.e.htm"})
    tmp.Write(name, "x");
  FileList files(FileFilter::HtmlDocuments);
  QSignalSpy clicked(&files, &FileList::fileClicked);
  files.setPath(tmp.Path() + "www");
  EXPECT_EQ((std::vector<std::string>{"A.HTML", "b.htm"}), Texts(files));
  EXPECT_EQ("b.htm", files.fileNameAt(1));
  // A row past the end gives an empty name instead of failing.
  EXPECT_EQ("", files.fileNameAt(2));
  emit files.itemClicked(files.item(1));
  ASSERT_EQ(1, clicked.count());
  EXPECT_EQ("b.htm", clicked[0][0].value<std::string>());
  // A folder that cannot be read empties this list, whereas DirectoryList keeps its old rows.
  files.setPath(tmp.Path() + "missing");
  EXPECT_EQ(0, files.count());
}

}  // namespace
}  // namespace velquin::webtrail

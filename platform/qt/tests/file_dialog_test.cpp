/*
 * Checks the filter text, the entries a real Qt dialog offers, and which paths count as writable.
 * The dialog tests need a running QApplication, since Listed inspects the modal dialog from a
 * timer while ShowFileDialog blocks. The permission test does its checks in a child process and
 * reports through the exit code.
 */
#include "platform/qt/file_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/testing/file_access.h"
#include "platform/testing/temp_dir.h"

namespace velquin {
namespace {

TEST(QtFileFilter, NamesKeepTheirPatternsOrGetThem) {
  // A name that already shows its pattern in brackets stays as it is, while "Views" with *.LNK
  // becomes "Views (*.LNK)".
  EXPECT_EQ("Snapshots (*.SNP);;All Files(*.*)",
            QtFileFilter("Snapshots (*.SNP)|*.SNP|All Files(*.*)|*.*"));
  EXPECT_EQ("Views (*.LNK);;Everything (*)", QtFileFilter("Views|*.LNK|Everything|*"));
  EXPECT_EQ("", QtFileFilter(""));
}

// The entries the dialog lists for request, which names its folder; it
// waits until count entries are there, then looks once more.
std::vector<std::string> Listed(const FileDialogRequest& request, int count) {
  std::vector<std::string> names;
  // The timer has to be set before ShowFileDialog is called: it fires in the dialog's own event
  // loop, fills names and closes the dialog, which lets the blocked call return.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(nullptr, dialog);
    auto* view = dialog->findChild<QAbstractItemView*>("listView");
    ASSERT_NE(nullptr, view);
    QAbstractItemModel* model = view->model();
    // The view reaches the folder once the model has read it.
    const QString wanted = QDir(QString::fromStdString(request.directory)).absolutePath();
    // The file system model reads folders in the background, so both the root folder and its row
    // count are awaited, for up to 5 seconds.
    auto inFolder = [&] {
      return view->rootIndex().data(QFileSystemModel::FilePathRole).toString() == wanted &&
             model->rowCount(view->rootIndex()) >= count;
    };
    EXPECT_TRUE(QTest::qWaitFor(inFolder, 5000));
    // The extra 100 ms lets an unwanted entry that arrives late show up and fail the comparison,
    // instead of being missed once count is reached.
    QTest::qWait(100);
    const QModelIndex folder = view->rootIndex();
    for (int row = 0; row < model->rowCount(folder); ++row) {
      const QModelIndex entry = model->index(row, 0, folder);
      // Disabled entries may still be listed by the model, but they cannot be chosen and so do not
      // count.
      if (model->flags(entry) & Qt::ItemIsEnabled)
        names.push_back(entry.data().toString().toStdString());
    }
    dialog->reject();
  });
  EXPECT_EQ("", ShowFileDialog(nullptr, request));
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ShowFileDialog, ListsFoldersAndTheFilesItsRequestNames) {
  testing::TempDir dir;
  dir.Write("sub/inner.txt", "x");
  dir.Write("a.lnk", "x");
  dir.Write("B.LNK", "x");
  dir.Write("notes.txt", "x");
  const std::string tool = dir.Write("tool", "#!/bin/sh\n");
  ::chmod(tool.c_str(), 0755);

  FileDialogRequest views = FileDialogRequest::open("Open View", "Views|*.LNK");
  views.directory = dir.Path();
  // The sort is by byte, so capital B comes before a. The pattern *.LNK must match a.lnk too,
  // whatever the case, and folders stay listed for navigation.
  EXPECT_EQ((std::vector<std::string>{"B.LNK", "a.lnk", "sub"}), Listed(views, 3));

  FileDialogRequest programs = FileDialogRequest::open("Get Editor", "Applications|*");
  programs.directory = dir.Path();
  programs.programsOnly = true;
  // The pattern * admits all four files, but only tool has its execute bits set, so programsOnly
  // must drop the other three.
  EXPECT_EQ((std::vector<std::string>{"sub", "tool"}), Listed(programs, 2));
}

TEST(IsWritablePathDeathTest, ReadOnlyFilesAndFoldersAreRefused) {
  testing::TempDir dir;
  const std::string writable = dir.Write("w/file.snp", "x");
  const std::string readOnly = dir.Write("w/ro.snp", "x");
  ::chmod(readOnly.c_str(), 0444);
  dir.Write("ro/existing.snp", "x");
  ::chmod((dir.Path() + "ro").c_str(), 0555);
  // The statement runs in a child process, so what it changes there does not reach the other
  // tests. Each wrong verdict adds a word to refused: a new file in w/ must be accepted, one in
  // the read-only or the missing folder refused. The words go to stderr, and exit code 0 means
  // there were none.
  EXPECT_EXIT(
      {
        testing::DropFileAccessOverride();
        const std::string refused =
            std::string(IsWritablePath(writable) ? "" : "writable ") +
            (IsWritablePath(dir.Path() + "w/new.snp") ? "" : "new ") +
            (IsWritablePath(readOnly) ? "read-only " : "") +
            (IsWritablePath(dir.Path() + "ro/new.snp") ? "folder " : "") +
            (IsWritablePath(dir.Path() + "missing/new.snp") ? "missing" : "");
        std::fprintf(stderr, "%s\n", refused.c_str());
        std::_Exit(refused.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  ::chmod((dir.Path() + "ro").c_str(), 0755);
}

}  // namespace
}  // namespace velquin

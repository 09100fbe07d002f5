/*
 * Drives the wrapped prompt with scripted answers instead of real dialogs and checks the
 * directories it was handed. Answers feeds one path to each call and records each start; the tests
 * then compare the whole record, so the order of calls matters. Real folders are made in a
 * temporary directory because a kept folder is used only while it exists on disk.
 */
#include "platform/qt/file_dialog_folders.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"

namespace velquin {
namespace {

// Answers each dialog with the next path ("" cancels) and keeps where it started.
struct Answers {
  std::deque<std::string> paths;
  std::vector<std::string> startedIn;
  FileDialogPrompt Prompt() {
    return [this](QWidget*, const FileDialogRequest& request) {
      startedIn.push_back(request.directory);
      // An extra dialog fails the test and then counts as cancelled, because front() on an empty
      // deque is undefined.
      EXPECT_FALSE(paths.empty()) << "unscripted dialog " << request.title;
      if (paths.empty()) return std::string();
      std::string path = paths.front();
      paths.pop_front();
      return path;
    };
  }
};

FileDialogRequest OfKind(const char* kind) {
  FileDialogRequest request = FileDialogRequest::open("Open", "All Files(*.*)|*.*");
  request.fileKind = kind;
  return request;
}

TEST(FileDialogFolders, EachKindStartsWhereItsLastFileWasChosen) {
  testing::TempDir tmp;
  tmp.Write("data/index.htm", "x");
  tmp.Write("views/a.lnk", "x");
  tmp.Write("snaps/old/b.snp", "x");
  std::string dataDirectory = tmp.Path() + "data/";
  Answers answers;
  // The start folder is captured by reference, so the later change of dataDirectory is seen by the
  // prompt already made.
  const FileDialogPrompt prompt =
      StartingInKnownFolders(answers.Prompt(), [&] { return dataDirectory; });
  // Copies share what they know, as the commands that get one do.
  const FileDialogPrompt copy = prompt;

  // One answer for each of the next five calls: a view, a cancelled snapshot, a snapshot, then two
  // views. new.lnk is never written, as only its folder has to exist.
  answers.paths = {tmp.Path() + "views/a.lnk", "", tmp.Path() + "snaps/old/b.snp",
                   tmp.Path() + "views/new.lnk", tmp.Path() + "views/a.lnk"};
  EXPECT_EQ(tmp.Path() + "views/a.lnk", prompt(nullptr, OfKind("views")));
  // Cancelled: nothing is kept for snapshots.
  EXPECT_EQ("", copy(nullptr, OfKind("snapshots")));
  copy(nullptr, OfKind("snapshots"));
  // A new data directory is the start for kinds chosen nowhere yet.
  dataDirectory = tmp.Path() + "data2/";
  prompt(nullptr, OfKind("views"));
  prompt(nullptr, OfKind("views"));
  answers.paths = {"", ""};
  prompt(nullptr, OfKind("icons"));
  prompt(nullptr, OfKind("snapshots"));
  // The first three calls have no kept folder and start in data/. Both later views calls start in
  // views/, icons takes the new data2/, which is used without being on disk, and snapshots returns
  // to snaps/old/.
  EXPECT_EQ(
      (std::vector<std::string>{tmp.Path() + "data/", tmp.Path() + "data/", tmp.Path() + "data/",
                                tmp.Path() + "views/", tmp.Path() + "views/", tmp.Path() + "data2/",
                                tmp.Path() + "snaps/old/"}),
      answers.startedIn);
}

TEST(FileDialogFolders, AFolderThatIsGoneGivesWayToTheStartFolder) {
  testing::TempDir tmp;
  const std::string file = tmp.Write("gone/x.snp", "x");
  Answers answers;
  const FileDialogPrompt prompt =
      StartingInKnownFolders(answers.Prompt(), [&] { return tmp.Path(); });
  answers.paths = {file, ""};
  prompt(nullptr, OfKind("snapshots"));
  // The first call kept gone/ for snapshots; with the folder removed, the second must start in
  // tmp.Path() again.
  std::filesystem::remove_all(tmp.Path() + "gone");
  prompt(nullptr, OfKind("snapshots"));
  EXPECT_EQ((std::vector<std::string>{tmp.Path(), tmp.Path()}), answers.startedIn);

  // Without a start folder the request's own stands.
  const FileDialogPrompt bare = StartingInKnownFolders(answers.Prompt(), {});
  FileDialogRequest request = OfKind("views");
  request.directory = "/somewhere/";
  answers.paths = {""};
  // An empty std::function is never called, and this new prompt has a map of its own, so nothing
  // replaces /somewhere/.
  bare(nullptr, request);
  EXPECT_EQ("/somewhere/", answers.startedIn.back());
}

}  // namespace
}  // namespace velquin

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
  FileDialogPrompt prompt() {
    return [this](QWidget*, const FileDialogRequest& request) {
      startedIn.push_back(request.directory);
      EXPECT_FALSE(paths.empty()) << "unscripted dialog " << request.title;
      if (paths.empty()) return std::string();
      std::string path = paths.front();
      paths.pop_front();
      return path;
    };
  }
};

FileDialogRequest OfKind(const char* kind) {
  FileDialogRequest request = FileDialogRequest::Open("Open", "All Files(*.*)|*.*");
  request.fileKind = kind;
  return request;
}

TEST(FileDialogFolders, EachKindStartsWhereItsLastFileWasChosen) {
  testing::TempDir tmp;
  tmp.write("data/index.htm", "x");
  tmp.write("views/a.lnk", "x");
  tmp.write("snaps/old/b.snp", "x");
  std::string dataDirectory = tmp.path() + "data/";
  Answers answers;
  const FileDialogPrompt prompt =
      StartingInKnownFolders(answers.prompt(), [&] { return dataDirectory; });
  // Copies share what they know, as the commands that get one do.
  const FileDialogPrompt copy = prompt;

  answers.paths = {tmp.path() + "views/a.lnk", "", tmp.path() + "snaps/old/b.snp",
                   tmp.path() + "views/new.lnk", tmp.path() + "views/a.lnk"};
  EXPECT_EQ(tmp.path() + "views/a.lnk", prompt(nullptr, OfKind("views")));
  // Cancelled: nothing is kept for snapshots.
  EXPECT_EQ("", copy(nullptr, OfKind("snapshots")));
  copy(nullptr, OfKind("snapshots"));
  // A new data directory is the start for kinds chosen nowhere yet.
  dataDirectory = tmp.path() + "data2/";
  prompt(nullptr, OfKind("views"));
  prompt(nullptr, OfKind("views"));
  answers.paths = {"", ""};
  prompt(nullptr, OfKind("icons"));
  prompt(nullptr, OfKind("snapshots"));
  EXPECT_EQ(
      (std::vector<std::string>{tmp.path() + "data/", tmp.path() + "data/", tmp.path() + "data/",
                                tmp.path() + "views/", tmp.path() + "views/", tmp.path() + "data2/",
                                tmp.path() + "snaps/old/"}),
      answers.startedIn);
}

TEST(FileDialogFolders, AFolderThatIsGoneGivesWayToTheStartFolder) {
  testing::TempDir tmp;
  const std::string file = tmp.write("gone/x.snp", "x");
  Answers answers;
  const FileDialogPrompt prompt =
      StartingInKnownFolders(answers.prompt(), [&] { return tmp.path(); });
  answers.paths = {file, ""};
  prompt(nullptr, OfKind("snapshots"));
  std::filesystem::remove_all(tmp.path() + "gone");
  prompt(nullptr, OfKind("snapshots"));
  EXPECT_EQ((std::vector<std::string>{tmp.path(), tmp.path()}), answers.startedIn);

  // Without a start folder the request's own stands.
  const FileDialogPrompt bare = StartingInKnownFolders(answers.prompt(), {});
  FileDialogRequest request = OfKind("views");
  request.directory = "/somewhere/";
  answers.paths = {""};
  bare(nullptr, request);
  EXPECT_EQ("/somewhere/", answers.startedIn.back());
}

}  // namespace
}  // namespace velquin

/*
 * Wraps a prompt so that each request's directory is filled in on a copy before the dialog runs,
 * and the answer's folder is stored afterwards. When neither a kept folder nor the start folder
 * gives a directory, the request's own goes through unchanged.
 */
#include "platform/qt/file_dialog_folders.h"

#include <sys/stat.h>

#include <map>
#include <memory>

#include "platform/path_parts.h"

namespace velquin {
namespace {

bool IsFolder(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

FileDialogPrompt StartingInKnownFolders(FileDialogPrompt prompt,
                                        std::function<std::string()> startFolder) {
  // Shared by every copy of the prompt that is handed around.
  auto lastFolders = std::make_shared<std::map<std::string, std::string>>();
  return [prompt = std::move(prompt), startFolder = std::move(startFolder), lastFolders](
             QWidget* parent, const FileDialogRequest& request) {
    FileDialogRequest placed = request;
    auto last = lastFolders->find(request.fileKind);
    // The folder is checked on disk at each request, so one that was deleted falls through to
    // startFolder(), while its entry stays in the map.
    if (last != lastFolders->end() && IsFolder(last->second)) {
      placed.directory = last->second;
    } else if (std::string start = startFolder ? startFolder() : std::string(); !start.empty()) {
      placed.directory = std::move(start);
    }
    std::string chosen = prompt(parent, placed);
    if (const std::string folder = DirectoryPart(chosen); !folder.empty()) {
      (*lastFolders)[request.fileKind] = folder;
    }
    return chosen;
  };
}

}  // namespace velquin

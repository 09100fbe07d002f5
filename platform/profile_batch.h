#pragma once
// Several profile writes to one file saved as one replacement of the whole
// file: the file is read once, each Write changes the copy in memory with
// the rules of WritePrivateProfileString (profile.h), and Commit renames one
// complete new copy over the file. A reader, or a save that is killed, sees
// the old file or the new one, never a part of the writes.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velquin {

class ProfileBatch {
 public:
  // fileName as for WritePrivateProfileString (a plain name lies in the
  // settings directory). newFileMode applies when the file does not exist
  // yet (the umask applies too).
  explicit ProfileBatch(const std::string& fileName, unsigned newFileMode = 0666);
  ~ProfileBatch();
  ProfileBatch(const ProfileBatch&) = delete;
  ProfileBatch& operator=(const ProfileBatch&) = delete;

  // Writes key=value into section, or removes the key (no value) or the
  // whole section (no key). False, with nothing changed, when section, key
  // or value cannot be stored.
  bool Write(std::string_view section, std::optional<std::string_view> key,
             std::optional<std::string_view> value);

  // Replaces the file when a write changed it (creating the file, and the
  // settings directory, as needed). False when it could not be replaced:
  // the file is then as it was. A file that is there but could not be read
  // is never replaced, so that nothing of it is lost.
  bool Commit();

 private:
  struct Lines;
  std::string path_;
  unsigned newFileMode_;
  std::unique_ptr<Lines> lines_;
  bool unreadable_ = false;
  bool changed_ = false;
};

}  // namespace velquin

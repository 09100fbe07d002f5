#pragma once
// The start-up's request for the server's settings: the exporter is started
// unless a file "WFWG.TMP" stands in the current directory, and its file is
// read only once the exporter has written it anew.

#include <sys/types.h>

#include <ctime>
#include <string>

namespace velquin::webtrail {

inline constexpr const char* kExporterMarkerFile = "WFWG.TMP";
inline constexpr const char* kRegistryErrorStatus = "Error Getting Registry Information...";
// The longest wait for the exporter's file.
inline constexpr int kExporterWaitMilliseconds = 10000;

// True when "WFWG.TMP" exists in the current directory.
bool ExporterMarkerPresent();

// Tells whether a file has been written anew since the watch began: it
// appeared, or it was replaced or changed (another file, another
// modification time or size).
class FileRenewalWatch {
 public:
  explicit FileRenewalWatch(std::string path);
  bool renewed() const;
  const std::string& path() const { return path_; }

 private:
  struct Stamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    off_t size = 0;
    bool operator==(const Stamp& other) const;
  };
  static Stamp take(const std::string& path);

  std::string path_;
  Stamp before_;
};

}  // namespace velquin::webtrail

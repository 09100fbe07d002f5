/*
 * Answers two questions from what stat reports: whether the marker file exists, and whether a
 * watched file now differs from the stamp taken when its watch was constructed.
 */
#include "webtrail/shell/settings_export.h"

#include <sys/stat.h>

namespace velquin::webtrail {

bool ExporterMarkerPresent() {
  struct stat st;
  return ::stat(kExporterMarkerFile, &st) == 0;
}

FileRenewalWatch::FileRenewalWatch(std::string path)
    : path_(std::move(path)), before_(take(path_)) {}

bool FileRenewalWatch::renewed() const {
  const Stamp now = take(path_);
  // A file deleted since then differs too, but leaves nothing to read.
  return now.exists && !(now == before_);
}

FileRenewalWatch::Stamp FileRenewalWatch::take(const std::string& path) {
  Stamp stamp;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.modified = st.st_mtim;
  stamp.size = st.st_size;
  return stamp;
}

bool FileRenewalWatch::Stamp::operator==(const Stamp& other) const {
  // Nanoseconds count, so a same-sized rewrite within one second still shows.
  return exists == other.exists && device == other.device && inode == other.inode &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
         size == other.size;
}

}  // namespace velquin::webtrail

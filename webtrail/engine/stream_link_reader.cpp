#include "webtrail/engine/stream_link_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "webtrail/engine/url_parts.h"

namespace velquin::webtrail {

namespace {

constexpr size_t kReadBlock = 64 * 1024;
// The event loop runs about this often while a document is read, and at the
// latest after so many tags or blocks, so that a slow clock cannot starve it.
constexpr auto kYieldInterval = std::chrono::milliseconds(10);
constexpr unsigned kTagsPerClockCheck = 64;
constexpr unsigned kTagsPerYieldAtMost = 16384;
constexpr unsigned kBlocksPerYieldAtMost = 64;

}  // namespace

struct StreamLinkReader::Impl {
  Impl(UserInteraction& ui, const bool& stopRequested) : ui(ui), stop(stopRequested) {}

  UserInteraction& ui;
  const bool& stop;

  int fd = -1;
  int readError = 0;
  std::vector<char> block = std::vector<char>(kReadBlock);
  size_t pos = 0;
  size_t len = 0;
  bool ended = false;

  bool yieldDue = true;  // the first read of a document yields
  unsigned tagsSinceYield = 0;
  unsigned blocksSinceYield = 0;
  std::chrono::steady_clock::time_point lastYield = std::chrono::steady_clock::now();

  void Reset() {
    readError = 0;
    pos = len = 0;
    ended = false;
    yieldDue = true;
    tagsSinceYield = 0;
    blocksSinceYield = 0;
  }

  void YieldIfDue(bool checkClock) {
    if (!yieldDue &&
        !(checkClock && std::chrono::steady_clock::now() - lastYield >= kYieldInterval)) {
      return;
    }
    ui.yield();
    yieldDue = false;
    tagsSinceYield = 0;
    blocksSinceYield = 0;
    lastYield = std::chrono::steady_clock::now();
  }

  void CountTag() {
    ++tagsSinceYield;
    if (tagsSinceYield >= kTagsPerYieldAtMost) yieldDue = true;
    if (tagsSinceYield % kTagsPerClockCheck == 0) YieldIfDue(true);
  }

  // True when no byte is left; reads the next block when the buffer is used up.
  bool AtEnd() {
    if (pos < len) return false;
    if (ended || fd < 0) return true;
    pos = len = 0;
    for (;;) {
      const ssize_t got = ::read(fd, block.data(), block.size());
      if (got > 0) {
        len = static_cast<size_t>(got);
        break;
      }
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) readError = errno;
      ended = true;
      return true;
    }
    if (++blocksSinceYield >= kBlocksPerYieldAtMost) yieldDue = true;
    YieldIfDue(true);
    return false;
  }

  // Collects "<" up to the next ">" (not included) into raw. False when the
  // document ends first or a stop was requested while reading.
  bool ReadRawTag(std::string& raw) {
    for (;;) {
      if (AtEnd() || stop) return false;
      const char* start = block.data() + pos;
      const void* open = std::memchr(start, '<', len - pos);
      if (!open) {
        pos = len;
        continue;
      }
      pos = static_cast<size_t>(static_cast<const char*>(open) - block.data()) + 1;
      break;
    }
    raw.assign(1, '<');
    for (;;) {
      if (AtEnd() || stop) return false;
      const char* start = block.data() + pos;
      const void* close = std::memchr(start, '>', len - pos);
      if (!close) {
        raw.append(start, len - pos);
        pos = len;
        continue;
      }
      const size_t count = static_cast<size_t>(static_cast<const char*>(close) - start);
      raw.append(start, count);
      pos += count + 1;
      return true;
    }
  }

  // The next complete tag as written, without its ">", into raw.
  bool NextRawTag() {
    YieldIfDue(false);
    if (stop || !ReadRawTag(raw)) return false;
    CountTag();
    return true;
  }

  std::string raw;  // kept between tags to reuse its storage
};

StreamLinkReader::StreamLinkReader(UserInteraction& ui, const bool& stopRequested)
    : impl_(std::make_unique<Impl>(ui, stopRequested)) {}

StreamLinkReader::~StreamLinkReader() { Close(); }

int StreamLinkReader::Open(const std::string& path) {
  Close();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    const int err = S_ISDIR(info.st_mode) ? EISDIR : errno;
    ::close(fd);
    return err;
  }
  impl_->fd = fd;
  impl_->Reset();
  return 0;
}

void StreamLinkReader::Close() {
  if (impl_->fd >= 0) ::close(impl_->fd);
  impl_->fd = -1;
  impl_->Reset();
}

bool StreamLinkReader::IsOpen() const { return impl_->fd >= 0; }

int StreamLinkReader::ReadError() const { return impl_->readError; }

bool StreamLinkReader::GetNextTag(std::string& tag, TagType& type) {
  Impl& in = *impl_;
  if (!in.NextRawTag()) return false;
  tag = NormalizeTag(in.raw);
  tag.push_back('>');
  type = GetTagType(tag);
  return true;
}

std::string StreamLinkReader::FindNextLink(const std::string& documentPath, FoundLink& link) {
  Impl& in = *impl_;
  in.YieldIfDue(false);
  std::string tag;
  std::string value;
  bool found = false;
  while (!found && !in.AtEnd()) {
    if (in.stop) return {};
    const bool complete = in.NextRawTag();
    if (in.stop) return {};
    if (!complete) continue;
    // The name is the same in the raw and the normalised tag, so only tags
    // that carry a link are normalised.
    const std::string_view attribute = AttributeForTag(GetTagType(in.raw));
    if (attribute.empty()) continue;
    tag = NormalizeTag(in.raw);
    tag.push_back('>');
    found = GetAttributeValue(attribute, tag, value, ValueEnd::Stream) == AttributeResult::Found;
  }
  if (!found) return {};

  link = SplitLinkValue(value);
  if (!link.name.empty() && link.name.front() == '#') {
    // A reference into the same document names the document being read.
    link.name = ParseURL(documentPath, UrlPart::Name);
  }
  const size_t hash = link.name.find('#', 1);
  if (hash != std::string::npos) link.name.erase(hash);
  const size_t query = link.name.find('?', 1);
  if (query != std::string::npos) link.name.erase(query);
  return tag;
}

}  // namespace velquin::webtrail

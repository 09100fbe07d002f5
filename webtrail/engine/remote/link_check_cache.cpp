/*
 * Keeps good link results in a map keyed by URL and moves them to and from a tab-separated text
 * file. Load replaces the map with the file's lines, Fresh answers from it by age, Remember
 * updates it after a check, and Save writes the entries still young enough. Ages are counted from
 * a time the caller passes in, not from a clock read here. Save writes only what the map holds, so
 * earlier results survive a run only if they were loaded first.
 */
#include "webtrail/engine/remote/link_check_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"

namespace velquin::webtrail {
namespace {

// A cache this large was not written by this program.
constexpr off_t kLargestCache = 256 << 20;

// Succeeds only when the number takes up the whole text: "200" parses, while "200x", " 200", an
// empty text and a value outside the range of Number fail.
template <typename Number>
bool ParseNumber(std::string_view text, Number& number) {
  auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && at == text.data() + text.size();
}

// A URL that a line can hold: no tab or line break in it.
bool FitsOnALine(std::string_view url) {
  return !url.empty() && url.find_first_of("\t\r\n") == std::string_view::npos;
}

}  // namespace

bool LinkCheckCache::Load(const std::string& path, std::string& error) {
  entries_.clear();
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;
    error = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode) || st.st_size > kLargestCache) {
    error = "not a link cache";
    return false;
  }
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) {
    error = std::strerror(errno);
    return false;
  }
  if (bytes.empty()) return true;  // made by the user for the cache to come
  std::string_view rest(bytes);
  bool first = true;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // A last line without a line break has end at npos: substr takes all of it, and removing
    // rest.size() ends the loop.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (first) {
      if (line != kFirstLine) {
        error = "not a link cache (its first line is not \"" + std::string(kFirstLine) + "\")";
        return false;
      }
      first = false;
      continue;
    }
    // A damaged line is only a result not kept: it is asked again.
    std::string_view fields[4];
    // Splits at the first three tabs only; the fourth field is the rest of the line and may be
    // empty, as for a URL without a redirect. A line with two tabs ends with count at 3 and is
    // dropped below.
    size_t count = 0;
    for (; count < 4; ++count) {
      const size_t tab = count < 3 ? line.find('\t') : std::string_view::npos;
      fields[count] = line.substr(0, tab);
      if (tab == std::string_view::npos) {
        ++count;
        break;
      }
      line.remove_prefix(tab + 1);
    }
    Entry entry;
    int64_t found = 0;
    if (count != 4 || !ParseNumber(fields[0], found) || !ParseNumber(fields[1], entry.status) ||
        !FitsOnALine(fields[2])) {
      continue;
    }
    entry.found = static_cast<std::time_t>(found);
    entry.finalUrl = fields[3];
    entries_[std::string(fields[2])] = std::move(entry);
  }
  return true;
}

std::optional<LinkCheckResult> LinkCheckCache::Fresh(const std::string& url, std::time_t now,
                                                     int64_t maxAge) const {
  auto kept = entries_.find(url);
  if (kept == entries_.end()) return std::nullopt;
  const int64_t age = static_cast<int64_t>(now) - static_cast<int64_t>(kept->second.found);
  // A negative age is an entry dated after now, as when the clock was set back. With a maxAge of
  // 86400, an age of 86399 is still fresh and 86400 is not.
  if (age < 0 || age >= maxAge) return std::nullopt;
  LinkCheckResult result;
  result.outcome = LinkOutcome::Good;
  result.status = kept->second.status;
  result.finalUrl = kept->second.finalUrl;
  return result;
}

void LinkCheckCache::Remember(const std::string& url, const LinkCheckResult& result,
                              std::time_t when) {
  // A tab or line break in either URL would upset the columns of the file, so even a good result
  // is not kept then. Erasing also drops an older good result once the link has turned bad.
  if (result.outcome != LinkOutcome::Good || !FitsOnALine(url) ||
      result.finalUrl.find_first_of("\t\r\n") != std::string::npos) {
    entries_.erase(url);
    return;
  }
  entries_[url] = Entry{when, result.status, result.finalUrl};
}

int LinkCheckCache::Save(const std::string& path, std::time_t now, int64_t maxAge) const {
  // In URL order, so that two caches of one site compare line by line.
  std::vector<const std::pair<const std::string, Entry>*> kept;
  for (const auto& entry : entries_) {
    const int64_t age = static_cast<int64_t>(now) - static_cast<int64_t>(entry.second.found);
    if (age >= 0 && age < maxAge) kept.push_back(&entry);
  }
  std::sort(kept.begin(), kept.end(), [](auto* a, auto* b) { return a->first < b->first; });
  std::string bytes = std::string(kFirstLine) + "\n";
  for (const auto* entry : kept) {
    bytes += std::to_string(static_cast<int64_t>(entry->second.found));
    bytes += '\t';
    bytes += std::to_string(entry->second.status);
    bytes += '\t';
    bytes += entry->first;
    bytes += '\t';
    bytes += entry->second.finalUrl;
    bytes += '\n';
  }
  return ReplaceFileContents(path, bytes);
}

}  // namespace velquin::webtrail

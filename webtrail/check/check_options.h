#pragma once
// The command line of the headless check and of the snapshot comparison.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "webtrail/engine/remote/link_check.h"

namespace velquin::webtrail {

enum class ReportFormat { Text, Json, Csv };

// The most links --max-links takes, and the limit of a check without it: the
// link table counts its nodes in 32 bits and grows in steps of 10.
constexpr int32_t kMostLinks = INT32_MAX - 10;
constexpr int32_t kFewestLinks = 10;
constexpr int kMostJobs = 64;
// The bounds of --remote's numbers.
constexpr int kMostConcurrency = 1024;
constexpr int kMostHostIntervalMs = 3600 * 1000;
constexpr int kMostRetries = 10;
constexpr int kMostTimeoutSeconds = 3600;

struct CheckOptions {
  std::string dataDirectory;
  std::string rootDocument;
  std::optional<std::string> snapshot;  // "-" for standard output
  std::optional<std::string> logicalDirectory;
  std::optional<std::string> mappings;
  // Without it the check reads on as long as memory lasts.
  std::optional<int32_t> maxLinks;
  ReportFormat format = ReportFormat::Text;
  // Threads that read documents; nullopt: the cores it may run on, at most 8.
  std::optional<int> jobs;
  // Documents larger than this many bytes are not read; nullopt: the
  // readers' default (kDefaultMaxDocumentSize).
  std::optional<int64_t> maxDocumentSize;
  bool quiet = false;
  bool anchors = false;
  bool allReferences = false;
  std::vector<std::string> excludes;  // regular expressions, as given
  // --remote: each distinct http and https target is checked once.
  bool remote = false;
  LinkCheckSettings linkCheck;
  std::optional<std::string> cacheFile;
  static constexpr int64_t kDefaultCacheAge = 24 * 60 * 60;
  int64_t cacheAgeSeconds = kDefaultCacheAge;
};

// Parses the words after "--check". On failure returns nullopt and sets error.
std::optional<CheckOptions> ParseCheckOptions(const std::vector<std::string>& words,
                                              std::string& error);

struct CompareOptions {
  std::string older, newer;
  ReportFormat format = ReportFormat::Text;  // text or JSON
};

// Parses the words after "--compare". On failure returns nullopt and sets error.
std::optional<CompareOptions> ParseCompareOptions(const std::vector<std::string>& words,
                                                  std::string& error);

// True for a word that looks like an option of webtrail's own ("--name")
// but is none of them.
bool IsUnknownOption(const std::string& word);

}  // namespace velquin::webtrail

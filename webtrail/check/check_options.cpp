/*
 * Reads the words after --check or --compare from left to right into an options struct. The index
 * is shared by reference, so an option that takes a value moves the walk past it and the value is
 * never read as an option itself. Words that no option took are gathered and must number exactly
 * two at the end. A bad word ends the walk at once, while rules between options are tested after
 * it, so that their order on the command line does not matter. A failure sets error and returns
 * nullopt.
 */
#include "webtrail/check/check_options.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "webtrail/check/exclude_patterns.h"

namespace velquin::webtrail {
namespace {

// On failure format keeps its old value. csvAllowed decides both whether "csv" is taken and which
// formats the error names.
bool ParseFormat(const std::string& text, bool csvAllowed, ReportFormat& format,
                 std::string& error) {
  if (text == "text") {
    format = ReportFormat::Text;
  } else if (text == "json") {
    format = ReportFormat::Json;
  } else if (text == "csv" && csvAllowed) {
    format = ReportFormat::Csv;
  } else {
    error = std::string("--format takes ") + (csvAllowed ? "text, json or csv" : "text or json") +
            ", not \"" + text + "\"";
    return false;
  }
  return true;
}

// A pattern as --exclude takes it: RE2 syntax, searched for anywhere in the
// target.
bool CheckExpression(const std::string& text, std::string& error) {
  const std::string problem = PatternError(text);
  if (problem.empty()) return true;
  error = "--exclude \"" + text + "\" is not a pattern RE2 takes: " + problem;
  return false;
}

// A lone "-" and an empty word are not options: both count as positional.
bool IsOptionWord(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

// Walks the words of a command line: takes the value of the option at
// words[i], and keeps the words no option took as the positional ones.
class OptionWords {
 public:
  // Both arguments are kept as references, so they must outlive this object.
  OptionWords(const std::vector<std::string>& words, std::string& error)
      : words_(words), error_(error) {}
  // Leaves i on the value, and the caller's loop steps past it. The value is not inspected:
  // "--snapshot -" works, and "--snapshot --quiet" takes "--quiet" as the file name.
  bool Value(size_t& i, std::string& into) {
    if (i + 1 >= words_.size()) {
      error_ = words_[i] + " needs a value";
      return false;
    }
    into = words_[++i];
    return true;
  }
  // A word that no option took: a positional word, or an unknown option.
  bool TakePositional(const std::string& word) {
    if (IsOptionWord(word)) {
      error_ = "unknown option " + word;
      return false;
    }
    positional_.push_back(word);
    return true;
  }
  // Whether exactly two positional words were given; usage is the error if not.
  bool TwoPositional(const std::string& usage) {
    if (positional_.size() == 2) return true;
    error_ = usage;
    return false;
  }
  // n is not checked: call this only after TwoPositional returned true, with 0 or 1.
  const std::string& Positional(size_t n) const { return positional_[n]; }

 private:
  const std::vector<std::string>& words_;
  std::string& error_;
  std::vector<std::string> positional_;
};

// A whole number from low to high as the value of option, else the error.
bool WholeNumber(const std::string& option, const std::string& value, long low, long high,
                 long& number, std::string& error) {
  // strtol sets errno on overflow but never clears it, so an older error would otherwise refuse a
  // good number.
  errno = 0;
  char* end = nullptr;
  number = std::strtol(value.c_str(), &end, 10);
  // An empty value needs its own test, since strtol then leaves end on the closing NUL and returns
  // 0. "12x" fails because end stops at the "x". number is written even on failure, so callers use
  // it only after true.
  if (value.empty() || *end != '\0' || errno != 0 || number < low || number > high) {
    error = option + " takes a whole number from " + std::to_string(low) + " to " +
            std::to_string(high) + ", not \"" + value + "\"";
    return false;
  }
  return true;
}

// An age as --cache-age takes it: a whole number of seconds, or of minutes,
// hours, days or weeks with "m", "h", "d" or "w" after it ("90m", "1d").
bool ParseAge(const std::string& value, int64_t& seconds, std::string& error) {
  constexpr int64_t kMostSeconds = int64_t{10} * 366 * 24 * 60 * 60;
  std::string digits = value;
  int64_t unit = 1;
  // The letter's place in "smhdw" is also its place in kUnits, so the two must keep the same
  // order. "90m" gives unit 60 and leaves "90" as the digits.
  if (!digits.empty() && std::string_view("smhdw").find(digits.back()) != std::string_view::npos) {
    constexpr int64_t kUnits[] = {1, 60, 60 * 60, 24 * 60 * 60, 7 * 24 * 60 * 60};
    unit = kUnits[std::string_view("smhdw").find(digits.back())];
    digits.pop_back();
  }
  errno = 0;
  char* end = nullptr;
  const long long number = std::strtoll(digits.c_str(), &end, 10);
  // The limit is divided by the unit instead of multiplying the number, so the product below
  // cannot overflow. For weeks 316224000 / 604800 is 522, so "522w" is taken and "523w" refused. A
  // lone "m" leaves no digits and fails too.
  if (digits.empty() || *end != '\0' || errno != 0 || number < 0 || number > kMostSeconds / unit) {
    error = "--cache-age takes an age such as 3600, 90m, 12h, 1d or 2w, up to ten years, not \"" +
            value + "\"";
    return false;
  }
  seconds = number * unit;
  return true;
}

// No byte below 32 and no DEL.
bool IsOneLineOfText(const std::string& text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    // As a signed char, the bytes of a UTF-8 letter would be negative and count as control
    // characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

// No lets the caller go on to treat the word as a positional one; Failed means that error is
// already set and parsing must end.
enum class Taken { No, Yes, Failed };

// The options that only --remote takes.
Taken TakeRemoteOption(const std::string& word, size_t& i, OptionWords& take, CheckOptions& options,
                       std::string& error) {
  LinkCheckSettings& settings = options.linkCheck;
  std::string value;
  // Takes the next word as a number within the bounds. The cast loses nothing, because each high
  // passed below is an int constant. On failure the setting keeps its value.
  auto whole = [&](long low, long high, int& into) {
    long number = 0;
    if (!take.Value(i, value) || !WholeNumber(word, value, low, high, number, error)) return false;
    into = static_cast<int>(number);
    return true;
  };
  bool ok = true;
  if (word == "--max-concurrency") {
    ok = whole(1, kMostConcurrency, settings.maxConcurrency);
  } else if (word == "--host-concurrency") {
    ok = whole(1, kMostConcurrency, settings.hostConcurrency);
  } else if (word == "--host-interval") {
    ok = whole(0, kMostHostIntervalMs, settings.hostIntervalMs);
  } else if (word == "--retries") {
    ok = whole(0, kMostRetries, settings.retries);
  } else if (word == "--timeout") {
    ok = whole(1, kMostTimeoutSeconds, settings.timeoutSeconds);
  } else if (word == "--accept") {
    if (!take.Value(i, value)) return Taken::Failed;
    std::optional<AcceptedStatuses> accepted = AcceptedStatuses::Parse(value);
    if (!accepted) {
      error =
          "--accept takes statuses from 100 to 599 and ranges of them, such as 200-299,403, "
          "not \"" +
          value + "\"";
      return Taken::Failed;
    }
    settings.accept = *accepted;
  } else if (word == "--ca-file" || word == "--user-agent" || word == "--cache") {
    if (!take.Value(i, value)) return Taken::Failed;
    if (word == "--ca-file") settings.caFile = value;
    if (word == "--user-agent") {
      // A line break would end the header line and begin one of its own.
      if (!IsOneLineOfText(value)) {
        error =
            "--user-agent takes one line of text without control characters (CR, LF, tab and "
            "the like)";
        return Taken::Failed;
      }
      settings.userAgent = value;
    }
    if (word == "--cache") options.cacheFile = value;
  } else if (word == "--cache-age") {
    ok = take.Value(i, value) && ParseAge(value, options.cacheAgeSeconds, error);
  } else if (word == "--exclude-private") {
    settings.excludePrivate = true;
  } else {
    // Neither i nor error has been touched here, so the caller can still try the word otherwise.
    return Taken::No;
  }
  return ok ? Taken::Yes : Taken::Failed;
}

}  // namespace

std::optional<CheckOptions> ParseCheckOptions(const std::vector<std::string>& words,
                                              std::string& error) {
  CheckOptions options;
  OptionWords take(words, error);
  // Text is the default format, so options.format alone cannot tell "--format text" from no
  // --format at all. cacheAgeGiven is kept apart for the same reason: the age has a default of a
  // day.
  bool formatGiven = false;
  std::string firstRemoteOption;
  bool cacheAgeGiven = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    std::string value;
    if (word == "--snapshot" || word == "--logical-directory" || word == "--mappings") {
      if (!take.Value(i, value)) return std::nullopt;
      // Picks the field to fill by reference. A repeated option replaces the earlier value,
      // whereas each --exclude below adds a pattern.
      std::optional<std::string>& into = word == "--snapshot"            ? options.snapshot
                                         : word == "--logical-directory" ? options.logicalDirectory
                                                                         : options.mappings;
      into = value;
    } else if (word == "--max-links") {
      long number = 0;
      if (!take.Value(i, value) ||
          !WholeNumber(word, value, kFewestLinks, kMostLinks, number, error)) {
        return std::nullopt;
      }
      options.maxLinks = static_cast<int32_t>(number);
    } else if (word == "--jobs") {
      long number = 0;
      if (!take.Value(i, value) || !WholeNumber(word, value, 1, kMostJobs, number, error)) {
        return std::nullopt;
      }
      options.jobs = static_cast<int>(number);
    } else if (word == "--max-document-size") {
      long number = 0;
      // With LONG_MAX as the upper bound, a number too large is caught by strtol's errno and not
      // by the comparison.
      if (!take.Value(i, value) || !WholeNumber(word, value, 1, LONG_MAX, number, error)) {
        return std::nullopt;
      }
      options.maxDocumentSize = number;
    } else if (word == "--format") {
      if (!take.Value(i, value) || !ParseFormat(value, true, options.format, error)) {
        return std::nullopt;
      }
      formatGiven = true;
    } else if (word == "--exclude") {
      if (!take.Value(i, value) || !CheckExpression(value, error)) return std::nullopt;
      options.excludes.push_back(value);
    } else if (word == "--quiet") {
      options.quiet = true;
    } else if (word == "--anchors") {
      options.anchors = true;
    } else if (word == "--all-references") {
      options.allReferences = true;
    } else if (word == "--remote") {
      // Must come before the positional branch, which would report "--retries" as unknown. The
      // options are accepted here even if --remote has not been seen yet.
      options.remote = true;
    } else if (Taken taken = TakeRemoteOption(word, i, take, options, error); taken != Taken::No) {
      if (taken == Taken::Failed) return std::nullopt;
      if (firstRemoteOption.empty()) firstRemoteOption = word;
      if (word == "--cache-age") cacheAgeGiven = true;
    } else if (!take.TakePositional(word)) {
      return std::nullopt;
    }
  }
  // Tested only now, since "--retries 3 --remote" is as valid as the other order. The first such
  // option is the one the error names.
  if (!options.remote && !firstRemoteOption.empty()) {
    error = firstRemoteOption + " is an option of --remote, which checks remote links";
    return std::nullopt;
  }
  if (cacheAgeGiven && !options.cacheFile) {
    error = "--cache-age is the age of the results kept in --cache FILE; give that too";
    return std::nullopt;
  }
  if (!take.TwoPositional("--check takes a data directory and a root document")) {
    return std::nullopt;
  }
  // An unset snapshot never equals "-", so this needs no test for a value. Only an explicit
  // --format clashes: "--snapshot -" alone passes.
  if (formatGiven && options.snapshot == "-" && !options.quiet) {
    error =
        "--snapshot - and --format both write to standard output: "
        "write the snapshot to a file, or add --quiet";
    return std::nullopt;
  }
  options.dataDirectory = take.Positional(0);
  options.rootDocument = take.Positional(1);
  return options;
}

// Takes only --format, without csv; any other word that begins with "-" and is longer than that is
// refused as unknown.
std::optional<CompareOptions> ParseCompareOptions(const std::vector<std::string>& words,
                                                  std::string& error) {
  CompareOptions options;
  OptionWords take(words, error);
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    std::string value;
    if (word == "--format") {
      if (!take.Value(i, value) || !ParseFormat(value, false, options.format, error)) {
        return std::nullopt;
      }
    } else if (!take.TakePositional(word)) {
      return std::nullopt;
    }
  }
  if (!take.TwoPositional("--compare takes two snapshot files, the older first")) {
    return std::nullopt;
  }
  options.older = take.Positional(0);
  options.newer = take.Positional(1);
  return options;
}

bool IsUnknownOption(const std::string& word) {
  // "--" alone and words with a single dash, such as "-x", are not judged here and give false.
  if (word.size() <= 2 || word.compare(0, 2, "--") != 0) return false;
  // Whole words are compared, so "--help=x" is unknown. So is "--snapshot" in this place, as it
  // belongs after --check.
  for (const char* known : {"--help", "--version", "--check", "--compare"}) {
    if (word == known) return false;
  }
  return true;
}

}  // namespace velquin::webtrail

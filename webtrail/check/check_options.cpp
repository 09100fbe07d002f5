#include "webtrail/check/check_options.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace velquin::webtrail {

std::optional<CheckOptions> ParseCheckOptions(const std::vector<std::string>& words,
                                              std::string& error) {
  CheckOptions options;
  std::vector<std::string> positional;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    auto value = [&](std::optional<std::string>& into) {
      if (i + 1 >= words.size()) {
        error = word + " needs a value";
        return false;
      }
      into = words[++i];
      return true;
    };
    if (word == "--snapshot") {
      if (!value(options.snapshot)) return std::nullopt;
    } else if (word == "--logical-directory") {
      if (!value(options.logicalDirectory)) return std::nullopt;
    } else if (word == "--mappings") {
      if (!value(options.mappings)) return std::nullopt;
    } else if (word == "--max-links") {
      std::optional<std::string> text;
      if (!value(text)) return std::nullopt;
      errno = 0;
      char* end = nullptr;
      long number = std::strtol(text->c_str(), &end, 10);
      if (text->empty() || *end != '\0' || errno != 0 || number < 10 || number > INT32_MAX - 10) {
        error = "--max-links takes a whole number from 10 to " + std::to_string(INT32_MAX - 10) +
                ", not \"" + *text + "\"";
        return std::nullopt;
      }
      options.maxLinks = static_cast<int32_t>(number);
    } else if (word.size() > 1 && word[0] == '-' && word != "-") {
      error = "unknown option " + word;
      return std::nullopt;
    } else {
      positional.push_back(word);
    }
  }
  if (positional.size() != 2) {
    error = "--check takes a data directory and a root document";
    return std::nullopt;
  }
  options.dataDirectory = positional[0];
  options.rootDocument = positional[1];
  return options;
}

std::string WebtrailUsage() {
  return
      "Usage: webtrail                 open the link checker window\n"
      "       webtrail --check DATA_DIRECTORY ROOT_DOCUMENT [options]\n"
      "       webtrail --help\n"
      "\n"
      "--check reads ROOT_DOCUMENT in DATA_DIRECTORY and every local document it\n"
      "links to, level by level, as the window does, with no window or display.\n"
      "Links to other servers are listed but not fetched.\n"
      "\n"
      "Options:\n"
      "  --snapshot FILE            write the link tree as a snapshot (.SNP) file;\n"
      "                             \"-\" writes it to standard output\n"
      "  --max-links N              stop reading when the tree reaches N links\n"
      "                             (default 1500)\n"
      "  --logical-directory DIR    the directory in front of absolute links such as\n"
      "                             /img/a.gif (default: DATA_DIRECTORY)\n"
      "  --mappings FILE            a file of Directory= and .ext=command lines whose\n"
      "                             editor commands fill the snapshot's Editor lines\n"
      "\n"
      "Messages and, on a terminal, progress go to standard error; last comes one line\n"
      "\"N nodes, B broken, R remote, U unchecked\".\n"
      "\n"
      "Exit status: 0 no broken link, 1 some link is broken, 2 bad usage, a data\n"
      "directory that cannot be read or a snapshot that cannot be written, 3 the\n"
      "check stopped at --max-links before it ended.\n";
}

}  // namespace velquin::webtrail

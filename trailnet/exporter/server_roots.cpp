/*
 * Pulls document roots out of web server configuration text and lists the files that hold such
 * text. The nginx side splits the text into words and then looks for complete root directives,
 * since a directive may span lines; the Apache side works line by line, as a directive there ends
 * with its line. Both put relative roots under a fixed base folder. The parsers work on text
 * alone, and only ConfigurationFiles touches the disk.
 */
#include "trailnet/exporter/server_roots.h"

#include <algorithm>
#include <filesystem>

#include "platform/text_case.h"

namespace velquin::trailnet::exporter {
namespace {

constexpr const char* kNginxPrefix = "/usr/share/nginx/";
constexpr const char* kApacheServerRoot = "/etc/apache2/";

// "html" under kNginxPrefix becomes "/usr/share/nginx/html"; an absolute path, or an empty one,
// comes back unchanged.
std::string UnderIfRelative(const std::string& path, const char* base) {
  return path.empty() || path.front() == '/' ? path : base + path;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// nginx's words: blanks separate them, ";", "{" and "}" stand alone, quotes
// and backslashes quote, "#" starts a comment.
struct NginxWord {
  std::string text;
  // Tells a bare ";" from a quoted one, which has the same text but does not end a directive.
  bool special;  // one of ; { }
};

std::vector<NginxWord> NginxWords(const std::string& text) {
  std::vector<NginxWord> words;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (IsBlank(c)) {
      ++i;
    } else if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == ';' || c == '{' || c == '}') {
      words.push_back({std::string(1, c), true});
      ++i;
    } else if (c == '"' || c == '\'') {
      std::string word;
      for (++i; i < text.size() && text[i] != c; ++i) {
        // The character after a backslash is taken as it is, so an escaped quote does not close
        // the word. A backslash that ends the text stands for itself.
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        word += text[i];
      }
      // Steps over the closing quote. When the quote never closes, i goes one past the end, which
      // the outer loop's test still handles.
      ++i;
      words.push_back({word, false});
    } else {
      std::string word;
      while (i < text.size() && !IsBlank(text[i]) && text[i] != ';' && text[i] != '{' &&
             text[i] != '}' && text[i] != '#') {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        word += text[i++];
      }
      words.push_back({word, false});
    }
  }
  return words;
}

}  // namespace

// Gathers plain words until a special one ends them. For "server { root html; }" the "{" drops
// "server", then ";" finds the two words "root" and "html" and the result is
// "/usr/share/nginx/html". Blocks are not told apart, so roots at each depth count.
std::vector<std::string> NginxRootsIn(const std::string& configuration) {
  std::vector<std::string> roots;
  std::vector<std::string> directive;
  for (const NginxWord& word : NginxWords(configuration)) {
    if (!word.special) {
      directive.push_back(word.text);
      continue;
    }
    if (word.text == ";" && directive.size() == 2 && directive[0] == "root" &&
        directive[1].find('$') == std::string::npos && !directive[1].empty())
      roots.push_back(UnderIfRelative(directive[1], kNginxPrefix));
    directive.clear();
  }
  return roots;
}

std::vector<std::string> ApacheDocumentRootsIn(const std::string& configuration) {
  std::vector<std::string> roots;
  std::string line;
  size_t start = 0;
  while (start < configuration.size()) {
    size_t end = configuration.find('\n', start);
    if (end == std::string::npos) end = configuration.size();
    std::string piece = configuration.substr(start, end - start);
    start = end + 1;
    // Dropped before the backslash test, so that a continued line is also recognised in a file
    // with CRLF line ends.
    if (!piece.empty() && piece.back() == '\r') piece.pop_back();
    if (!piece.empty() && piece.back() == '\\') {  // continues on the next line
      piece.pop_back();
      line += piece;
      continue;
    }
    line += piece;
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    constexpr std::string_view kDirective = "DocumentRoot";
    // The strict ">" guarantees a character after the directive's name, which the last test reads.
    // That one must be blank, so a longer word that merely begins with DocumentRoot does not
    // match.
    if (line.size() - i > kDirective.size() &&
        StartsWithIgnoringCase(std::string_view(line).substr(i), kDirective) &&
        IsBlank(line[i + kDirective.size()])) {
      i += kDirective.size();
      while (i < line.size() && IsBlank(line[i])) ++i;
      std::string value;
      if (i < line.size() && line[i] == '"') {
        size_t close = line.find('"', i + 1);
        // Without a closing quote the value runs to the end of the line.
        value = line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
      } else {
        size_t stop = i;
        while (stop < line.size() && !IsBlank(line[stop])) ++stop;
        value = line.substr(i, stop - i);
      }
      if (!value.empty() && value.find("${") == std::string::npos)
        roots.push_back(UnderIfRelative(value, kApacheServerRoot));
    }
    line.clear();
  }
  return roots;
}

std::vector<std::string> ConfigurationFiles(const std::string& folder, const std::string& suffix) {
  std::vector<std::string> files;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty range instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string name = entry.path().filename().string();
    if (name.empty() || name.front() == '.' || !name.ends_with(suffix)) continue;
    // A link that leads nowhere is skipped this way rather than throwing.
    std::error_code statError;
    if (std::filesystem::is_regular_file(entry.path(), statError))
      files.push_back(entry.path().string());
  }
  // Directory iteration has no defined order; sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace velquin::trailnet::exporter

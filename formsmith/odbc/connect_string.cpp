/*
 * Writes connect strings from key and value pairs and takes them apart again. Quoting and
 * splitting follow the same brace rule, so a value that was quoted on the way in comes back
 * unchanged.
 */
#include "formsmith/odbc/connect_string.h"

#include "platform/text_case.h"

namespace velquin::formsmith::odbc {

// For example, the value a;b} becomes {a;b}}}: the inner brace is doubled and the last one closes.
std::string QuoteConnectValue(std::string_view value) {
  if (value.find_first_of(";{}") == std::string_view::npos) return std::string(value);
  std::string quoted = "{";
  for (char c : value) {
    quoted += c;
    if (c == '}') quoted += '}';
  }
  quoted += '}';
  return quoted;
}

std::string DriverConnectString(std::string_view dataSourceName,
                                const std::vector<ConnectItem>& items) {
  std::string text = "DSN=" + QuoteConnectValue(dataSourceName);
  for (const ConnectItem& item : items) {
    if (item.key.empty()) continue;
    text += ';';
    text += item.key;
    text += '=';
    text += QuoteConnectValue(item.value);
  }
  return text;
}

// "DSN=Shop;PWD={a;b}" gives DSN with Shop and PWD with a;b. A text that ends in ";" passes
// through the loop once more with an empty item, which is dropped.
std::vector<ConnectItem> SplitConnectString(std::string_view text) {
  std::vector<ConnectItem> items;
  size_t pos = 0;
  while (pos <= text.size()) {
    // One item runs to the next ";" outside braces.
    std::string raw;
    std::string value;
    bool braced = false;
    size_t equals = std::string_view::npos;
    size_t i = pos;
    for (; i < text.size(); ++i) {
      char c = text[i];
      if (c == ';') break;
      // Only the first "=" ends the key; in "a=b=c" the value is b=c. A brace opens a quoted value
      // only directly after that sign.
      if (c == '=' && equals == std::string_view::npos) {
        equals = raw.size();
        raw += c;
        if (i + 1 < text.size() && text[i + 1] == '{') {
          braced = true;
          size_t j = i + 2;
          for (; j < text.size(); ++j) {
            if (text[j] == '}') {
              if (j + 1 < text.size() && text[j + 1] == '}') {
                value += '}';
                ++j;
                continue;
              }
              break;
            }
            value += text[j];
          }
          i = j;  // at the closing brace (or the end); the loop steps past it
          continue;
        }
        continue;
      }
      // Text between a closing brace and the next ";" does not join the value.
      if (equals != std::string_view::npos && !braced) value += c;
      raw += c;
    }
    if (equals != std::string_view::npos && equals > 0) {
      items.push_back(ConnectItem{raw.substr(0, equals), value});
    }
    // An unclosed brace leaves i one past the end, so the test has to be ">=" and not "==".
    if (i >= text.size()) break;
    pos = i + 1;
  }
  return items;
}

bool SameKeyword(std::string_view a, std::string_view b) { return EqualsIgnoringCase(a, b); }

// The pointer leads into items and is valid only while that vector is unchanged.
const std::string* FindConnectValue(const std::vector<ConnectItem>& items, std::string_view key) {
  for (const ConnectItem& item : items) {
    if (SameKeyword(item.key, key)) return &item.value;
  }
  return nullptr;
}

}  // namespace velquin::formsmith::odbc

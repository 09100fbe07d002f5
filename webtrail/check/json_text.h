#pragma once
// Names are bytes, and JSON text is UTF-8: a name that is not UTF-8 is
// written with each byte that is no part of UTF-8 text, and each "%", as
// %XX, so that two different names that are not UTF-8 stay two different
// texts (a reader turns the %XX of such a name back into bytes). A name that
// is UTF-8 is its own text: "caf%E9.htm" reads as "caf\xe9.htm" does.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace velquin::webtrail {

// Whether text is well-formed UTF-8 (no overlong forms, surrogates or code
// points above U+10FFFF).
bool IsUtf8(std::string_view text);

// text itself when it is UTF-8, else its escaped form as above.
std::string Utf8Text(std::string_view text);

// Every string of the document (not its keys) as Utf8Text gives it.
void MakeStringsUtf8(nlohmann::ordered_json& document);

}  // namespace velquin::webtrail

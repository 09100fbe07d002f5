#pragma once
// Splitting a link reference into the four parts a node stores, and the
// text routines on references: their escapes decoded, their dot steps folded.

#include <cstdint>
#include <string>
#include <string_view>

namespace velquin::webtrail {

// The default-document marker: a reference that ends in "/" or names only a server.
inline constexpr const char* kDefaultDocument = "<default>";

enum class UrlPart : int16_t { Protocol = 0, Host = 1, Location = 2, Name = 3 };

struct UrlParts {
  std::string protocol, host, location, name;
};

// The same four parts as views: each part is a piece of the reference, or
// the "<default>" marker, so nothing is copied.
struct UrlPartViews {
  std::string_view protocol, host, location, name;
};
UrlPartViews SplitURLInPlace(std::string_view reference);
// What SplitURLInPlace gives for a reference known to hold no ":" and no
// "#", a path: with no search for a scheme or a fragment.
UrlPartViews SplitPathInPlace(std::string_view reference);

// All four parts at once; ParseURL gives one of them. A path and a URL path
// use the same separator here, so references are split as they stand.
UrlParts SplitURL(std::string_view reference);
std::string ParseURL(std::string_view reference, UrlPart part);

// The character references of an attribute value decoded, as a browser
// decodes them before it reads the value as a URL: &amp; &lt; &gt; &quot;
// &#N; &#xN;. Anything else stays as written.
std::string DecodeCharacterReferences(std::string_view text);
// A link value as a browser reads it as a URL: its character references
// decoded, then the tabs and line breaks they gave dropped.
std::string DecodeLinkValue(std::string_view value);
// %XX escapes decoded (not %00), as a web server decodes a request path.
std::string DecodePercentEscapes(std::string_view text);
// Character references, then %XX escapes.
std::string DecodeLinkText(std::string_view text);

// Where DecodeCharacterReferences(written) first holds c at or after its
// index from: the index in written of the byte or reference that gives it,
// or npos.
size_t FindDecoded(std::string_view written, char c, size_t from = 0);

// The value of a hex digit, or -1.
int HexDigit(char c);
// cp written as UTF-8 at the end of out.
void AppendUtf8(std::string& out, unsigned long cp);
// byte written as a %XX escape, upper-case hex digits, at the end of out.
void AppendPercentEscape(std::string& out, unsigned char byte);

// Removes "." steps and folds each ".." into the step before it; a ".." at
// the top of an absolute path stays at "/".
std::string RemoveDotSegments(std::string_view path);

}  // namespace velquin::webtrail

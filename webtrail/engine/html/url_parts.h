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

// &amp; &lt; &gt; &quot; &#N; &#xN; then %XX; anything else stays as written.
std::string DecodeLinkText(std::string_view text);

// Removes "." steps and folds each ".." into the step before it; a ".." at
// the top of an absolute path stays at "/".
std::string RemoveDotSegments(std::string_view path);

}  // namespace velquin::webtrail

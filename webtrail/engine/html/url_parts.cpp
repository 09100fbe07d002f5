/*
 * Splits references into protocol, host, location and name, undoes character references and
 * percent escapes, and resolves dot steps in paths. Splitting works on views: SplitURLInPlace
 * takes off a scheme and host, leaves the rest to SplitPath, and SplitURL and ParseURL copy the
 * result. DecodeReference serves both DecodeCharacterReferences and FindDecoded, so decoded text
 * and places in the written text agree. No state is kept between calls.
 */
#include "webtrail/engine/html/url_parts.h"

#include <string.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "webtrail/engine/html/byte_search.h"

namespace velquin::webtrail {

// Gives -1 for anything but a hex digit; callers test for that before they calculate with the
// value.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Expects a code point of at most 0x10FFFF, as the last branch takes all that is left. For 0xE9
// the second branch gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
void AppendUtf8(std::string& out, unsigned long cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The byte is unsigned so that its upper half is an index from 0 to 15; a negative char would
// index before the table.
void AppendPercentEscape(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

namespace {

// Decodes the character reference at text[i] ("&...;") into out; returns the
// length consumed, or 0 when it is not one we know.
size_t DecodeReference(std::string_view text, size_t i, std::string& out) {
  static const struct {
    std::string_view name;
    char value;
  } kNamed[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
  // Names match in lower case only and with their ";", so "&amp" at the end of the text is no
  // reference.
  for (const auto& named : kNamed) {
    if (text.substr(i, named.name.size()) == named.name) {
      out += named.value;
      return named.name.size();
    }
  }
  if (text.substr(i, 2) != "&#") return 0;
  size_t j = i + 2;
  bool hex = j < text.size() && (text[j] == 'x' || text[j] == 'X');
  if (hex) ++j;
  unsigned long cp = 0;
  size_t digits = 0;
  // Eight digits at most keep cp within 32 bits even in hex. A ninth stands where the ";" must be,
  // and the reference is refused below.
  for (; j < text.size() && digits < 8; ++j, ++digits) {
    int d = hex ? HexDigit(text[j]) : (text[j] >= '0' && text[j] <= '9' ? text[j] - '0' : -1);
    if (d < 0) break;
    cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(d);
  }
  // All checks come before the first write, so a return of 0 here leaves out untouched and the
  // caller can copy the "&" itself.
  if (digits == 0 || j >= text.size() || text[j] != ';' || cp == 0 || cp > 0x10FFFF) return 0;
  AppendUtf8(out, cp);
  return j + 1 - i;
}

// The first "://" of r, or npos: each ":" found by the library's search.
size_t FindScheme(std::string_view r) {
  const char* const begin = r.data();
  const char* const end = begin + r.size();
  for (const char* at = begin; end - at >= 3;) {
    const auto* colon =
        static_cast<const char*>(std::memchr(at, ':', static_cast<size_t>(end - at - 2)));
    if (!colon) break;
    if (colon[1] == '/' && colon[2] == '/') return static_cast<size_t>(colon - begin);
    at = colon + 1;
  }
  return std::string_view::npos;
}

// The location and name of r, the reference after any scheme and host.
// Without mayHoldHash, r is known to hold no "#".
void SplitPath(std::string_view r, bool mayHoldHash, UrlPartViews& parts) {
  // An absolute location keeps its "/", which stands just before the rest.
  const bool absolute = !r.empty() && r.front() == '/';
  const std::string_view whole = r;
  if (absolute) r.remove_prefix(1);

  // The path ends at a "#" (one in front does not).
  if (mayHoldHash && r.size() > 1) {
    // Starting at the second byte spares a "#" in front: "#a#b" is cut to "#a".
    const void* hash = std::memchr(r.data() + 1, '#', r.size() - 1);
    if (hash) r = r.substr(0, static_cast<size_t>(static_cast<const char*>(hash) - r.data()));
  }
  const auto* lastSlash =
      static_cast<const char*>(r.empty() ? nullptr : ::memrchr(r.data(), '/', r.size()));
  const size_t last =
      lastSlash ? static_cast<size_t>(lastSlash - r.data()) : std::string_view::npos;

  size_t pathEnd = 0;  // in r
  // Without this case "#a/b" would split into the location "#a/" and the name "b".
  if (!r.empty() && r.front() == '#' && last != std::string_view::npos) {
    // A fragment with "/" in it is the name as a whole, not a path.
    parts.name = r;
  } else {
    if (last != std::string_view::npos) pathEnd = last + 1;
    const std::string_view rest = r.substr(pathEnd);
    parts.name = rest.empty() ? std::string_view(kDefaultDocument) : rest;
  }
  // Taken from whole because r has lost its leading "/". For "/a/b.htm", pathEnd is 2 in
  // "a/b.htm", and one more gives "/a/".
  parts.location = whole.substr(0, pathEnd + (absolute ? 1 : 0));
}

}  // namespace

// The caller must know that reference has no scheme and no "#" to cut, as neither is looked for.
// The parts point into the caller's text and are good only as long as it is.
UrlPartViews SplitPathInPlace(std::string_view reference) {
  UrlPartViews parts;
  SplitPath(reference, false, parts);
  return parts;
}

UrlPartViews SplitURLInPlace(std::string_view reference) {
  // Most references are paths without a scheme or a "#".
  if (!HasAnyOf(reference, ':', '#')) return SplitPathInPlace(reference);
  UrlPartViews parts;
  std::string_view r = reference;
  const size_t scheme = FindScheme(r);
  if (scheme != std::string_view::npos) {
    parts.protocol = r.substr(0, scheme);
    // The 3 is the length of "://".
    r.remove_prefix(scheme + 3);
    const size_t slash = r.find('/');
    if (slash == std::string_view::npos) {
      parts.host = r;
      parts.name = kDefaultDocument;
      return parts;
    }
    parts.host = r.substr(0, slash);
    // The "/" itself stays in r, so that SplitPath sees an absolute path.
    r.remove_prefix(slash);
  }
  SplitPath(r, true, parts);
  return parts;
}

// Copies the parts, so the result may outlive reference.
UrlParts SplitURL(std::string_view reference) {
  const UrlPartViews views = SplitURLInPlace(reference);
  return UrlParts{std::string(views.protocol), std::string(views.host), std::string(views.location),
                  std::string(views.name)};
}

// Splits the whole reference for one part; SplitURL gives all four for the same work. The moves
// are needed to avoid copies, since a member of a local object is not moved by itself on return.
std::string ParseURL(std::string_view reference, UrlPart part) {
  UrlParts parts = SplitURL(reference);
  switch (part) {
    case UrlPart::Protocol: return std::move(parts.protocol);
    case UrlPart::Host: return std::move(parts.host);
    case UrlPart::Location: return std::move(parts.location);
    case UrlPart::Name: break;
  }
  return std::move(parts.name);
}

std::string DecodeCharacterReferences(std::string_view text) {
  if (text.find('&') == std::string_view::npos) return std::string(text);
  std::string decoded;
  // Enough for the whole result, as a reference is always longer than the bytes it stands for.
  decoded.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '&') {
      if (size_t used = DecodeReference(text, i, decoded)) {
        i += used;
        continue;
      }
    }
    decoded += text[i++];
  }
  return decoded;
}

std::string DecodeLinkValue(std::string_view value) {
  std::string decoded = DecodeCharacterReferences(value);
  if (HasLineBreakOrTab(decoded)) {
    decoded.erase(std::remove_if(decoded.begin(), decoded.end(),
                                 [](char c) { return c == '\r' || c == '\n' || c == '\t'; }),
                  decoded.end());
  }
  return decoded;
}

std::string DecodePercentEscapes(std::string_view text) {
  if (text.find('%') == std::string_view::npos) return std::string(text);
  std::string decoded;
  decoded.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must be there, so "%4" at the end is copied as it is. For "%C3" the byte is 12 *
    // 16 + 3 = 195.
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
        HexDigit(text[i + 2]) >= 0) {
      const char byte = static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      // "%00" stays written out, so decoding adds no zero byte to the text.
      if (byte != '\0') {
        decoded += byte;
        i += 2;
        continue;
      }
    }
    decoded += text[i];
  }
  return decoded;
}

std::string DecodeLinkText(std::string_view text) {
  // References come first, so "&#37;41" turns into "%41" and then "A".
  return DecodePercentEscapes(DecodeCharacterReferences(text));
}

size_t FindDecoded(std::string_view written, char c, size_t from) {
  size_t decodedAt = 0;
  std::string piece;
  for (size_t i = 0; i < written.size();) {
    piece.clear();
    size_t used = written[i] == '&' ? DecodeReference(written, i, piece) : 0;
    if (used == 0) {
      piece.assign(1, written[i]);
      used = 1;
    }
    // A reference that decodes to several bytes can't match, but its full length still counts
    // towards from.
    if (decodedAt >= from && piece.size() == 1 && piece[0] == c) return i;
    decodedAt += piece.size();
    i += used;
  }
  return std::string_view::npos;
}

std::string RemoveDotSegments(std::string_view path) {
  // A path with no empty step and no step beginning with "." comes back as it is. Names such as
  // ".x" merely take the longer way and are kept.
  const bool plain = path.find("//") == std::string_view::npos &&
                     path.find("/.") == std::string_view::npos && path.substr(0, 1) != ".";
  if (plain) return std::string(path);
  bool absolute = !path.empty() && path.front() == '/';
  bool trailingSlash = !path.empty() && path.back() == '/';
  std::vector<std::string_view> steps;
  size_t start = 0;
  // With <= a path ending in "/" gets one last empty step, which is skipped; trailingSlash already
  // remembers that "/".
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view step = path.substr(start, end - start);
    if (step == "..") {
      // A ".." that was kept can't be taken back by the next one, so "../.." stays whole.
      if (!steps.empty() && steps.back() != "..") {
        steps.pop_back();
      } else if (!absolute) {
        steps.push_back(step);
      }
      // A closing dot step names a directory: "/site/sub/.." becomes "/site/".
      if (end == path.size()) trailingSlash = true;
    } else if (step == ".") {
      if (end == path.size()) trailingSlash = true;
    } else if (!step.empty()) {
      steps.push_back(step);
    }
    start = end + 1;
  }
  std::string result = absolute ? "/" : "";
  for (size_t i = 0; i < steps.size(); ++i) {
    if (i > 0) result += '/';
    result += steps[i];
  }
  // With no steps left the root is already "/", and a second one would make it "//".
  if (trailingSlash && !steps.empty()) result += '/';
  return result;
}

}  // namespace velquin::webtrail

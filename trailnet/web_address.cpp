/*
 * Turns a text into an absolute http or https URL without its fragment, together with a lower-case
 * host and port key, by way of libcurl's URL parser. The scheme is looked at twice: on the raw
 * text, so that "mailto:x@y" is refused before the parser sees it, and again on what the parser
 * made of it. The problem is set to Malformed at the start and changes to None only once every
 * needed part was read.
 */
#include "trailnet/web_address.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "platform/text_case.h"
#include "trailnet/http_request.h"

namespace velquin::trailnet {
namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// Copies the part and frees curl's buffer at once, so no caller holds memory of curl's. A part the
// URL does not have gives nullopt, just as a failure does.
std::optional<std::string> Part(CURLU* url, CURLUPart part, unsigned flags = 0) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, flags) != CURLUE_OK || !text) return std::nullopt;
  std::string value = text;
  curl_free(text);
  return value;
}

// Control bytes and blanks encoded as the raw request path encodes them;
// bytes above 127 are left to the URL parser, which encodes them where they
// stand in the path and keeps them in an international host name.
std::string EncodeControlBytes(const std::string& text) {
  // The byte is taken as unsigned: as a signed char, a byte above 127 would be negative and pass
  // the test below 33.
  const auto encodedHere = [](unsigned char c) { return c < 33 || c == 127; };
  if (std::none_of(text.begin(), text.end(), encodedHere)) return text;
  std::string encoded;
  encoded.reserve(text.size() + 16);
  for (unsigned char c : text) {
    if (encodedHere(c)) {
      // One byte at a time, so that "%", "?" and "/" elsewhere in the text keep their meaning.
      encoded += EncodeRequestPath(std::string(1, static_cast<char>(c)));
    } else {
      encoded += static_cast<char>(c);
    }
  }
  return encoded;
}

// The scheme a text begins with ("mailto" of "mailto:x@y"), lower-case;
// empty when it begins with none.
std::string SchemeOf(const std::string& text) {
  size_t i = 0;
  while (i < text.size() &&
         (IsAsciiLetter(text[i]) ||
          (i > 0 && (IsAsciiDigit(text[i]) || text[i] == '+' || text[i] == '-' || text[i] == '.'))))
    ++i;
  // The colon must follow directly: "a/b:c" stops at the slash and has no scheme.
  return i > 0 && i < text.size() && text[i] == ':' ? ToLowerAscii(text.substr(0, i)) : "";
}

}  // namespace

std::optional<WebAddress> ParseWebAddress(const std::string& text, WebAddressProblem& problem) {
  problem = WebAddressProblem::Malformed;
  if (std::string scheme = SchemeOf(text);
      !scheme.empty() && scheme != "http" && scheme != "https") {
    problem = WebAddressProblem::NotWeb;
    return std::nullopt;
  }
  UrlHandle url(curl_url());
  if (!url) return std::nullopt;
  if (curl_url_set(url.get(), CURLUPART_URL, EncodeControlBytes(text).c_str(),
                   CURLU_NON_SUPPORT_SCHEME | CURLU_URLENCODE) != CURLUE_OK)
    return std::nullopt;
  std::optional<std::string> scheme = Part(url.get(), CURLUPART_SCHEME);
  if (!scheme) return std::nullopt;
  if (*scheme != "http" && *scheme != "https") {
    problem = WebAddressProblem::NotWeb;
    return std::nullopt;
  }
  // Removed before the whole URL is read back below, which therefore lacks it.
  curl_url_set(url.get(), CURLUPART_FRAGMENT, nullptr, 0);
  std::optional<std::string> host = Part(url.get(), CURLUPART_HOST);
  std::optional<std::string> port = Part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  std::optional<std::string> whole = Part(url.get(), CURLUPART_URL);
  if (!host || host->empty() || !port || !whole) return std::nullopt;
  problem = WebAddressProblem::None;
  return WebAddress{*whole, ToLowerAscii(*host) + ":" + *port};
}

const char* WebAddressProblemText(WebAddressProblem problem) {
  switch (problem) {
    case WebAddressProblem::None: return "";
    case WebAddressProblem::NotWeb: return "not an http or https URL";
    case WebAddressProblem::Malformed: return "bad URL";
  }
  return "bad URL";
}

}  // namespace velquin::trailnet

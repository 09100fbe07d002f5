/*
 * Turns a GatewayAnswer into the full text of a CGI response. CgiResponse builds the HTML page
 * first, as the headers state its length, and sends the title, message, column labels and cell
 * values through HtmlText. HtmlText walks the bytes, asks Utf8SequenceAt about those from 0x80 up
 * and has MarkedByte box what cannot stand as text. Nothing is kept between calls.
 */
#include "formsmith/gateway/answer_page.h"

#include <cstdio>

namespace velquin::formsmith::gateway {
namespace {

// The length of the valid UTF-8 sequence at text[at], or 0 when none
// starts there (overlong forms, surrogates and values past U+10FFFF are
// not valid).
size_t Utf8SequenceAt(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  size_t length = 0;
  // Narrowed below for four lead bytes: E0 and F0 to shut out overlong forms, ED surrogates, F4
  // values past U+10FFFF. ED A0 80 would be U+D800, and A0 lies above the limit 9F, so it gives 0.
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  // C0 and C1 are left out because they could only begin overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the reads below, which would otherwise go past the end when a sequence is cut
  // short.
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
}

std::string MarkedByte(unsigned char byte) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "\\x%02X", byte);
  return std::string("<span class=\"byte\">") + hex + "</span>";
}

const char* ReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 415: return "Unsupported Media Type";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
  }
  return "Unknown";
}

constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:2em;max-width:60em}"
    "table{border-collapse:collapse}"
    "th,td{border:1px solid #999;padding:.2em .5em;text-align:left;vertical-align:top;"
    "white-space:pre-wrap}"
    "td.null{background:#eee}"
    ".byte{border:1px dotted #b00;font-family:monospace;font-size:90%}";

std::string FoundTable(const FoundRows& found) {
  std::string html = "<table>\n<tr>";
  for (const std::string& label : found.labels) html += "<th>" + HtmlText(label) + "</th>";
  html += "</tr>\n";
  for (const odbc::ResultRow& row : found.rows) {
    html += "<tr>";
    for (const std::optional<std::string>& value : row) {
      // NULL gets a cell of its own class, so it can be told from an empty string.
      html += value ? "<td>" + HtmlText(*value) + "</td>" : "<td class=\"null\"></td>";
    }
    html += "</tr>\n";
  }
  return html + "</table>\n";
}

}  // namespace

std::string HtmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (size_t at = 0; at < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (c >= 0x80) {
      const size_t length = Utf8SequenceAt(text, at);
      if (length == 0) {
        out += MarkedByte(c);
        // Only the one byte is passed, so what follows is judged anew: E2 41 becomes a boxed \xE2
        // and a plain A.
        ++at;
      } else {
        out.append(text.substr(at, length));
        at += length;
      }
      continue;
    }
    ++at;
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      case '\t':
      case '\n':
      case '\r': out += static_cast<char>(c); break;
      default:
        if (c < 0x20 || c == 0x7F) {
          out += MarkedByte(c);
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

std::string StatusLine(int status) { return std::to_string(status) + " " + ReasonPhrase(status); }

std::string CgiResponse(const GatewayAnswer& answer) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>Velquin Formsmith: " +
      HtmlText(answer.title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<h1>" +
      HtmlText(answer.title) + "</h1>\n";
  if (!answer.message.empty()) page += "<p>" + HtmlText(answer.message) + "</p>\n";
  // A search that found no rows shows no table, not even the labels.
  if (answer.found && !answer.found->rows.empty()) page += FoundTable(*answer.found);
  page += "</body>\n</html>\n";

  std::string response = "Status: " + StatusLine(answer.status) + "\r\n";
  // HTTP asks a 405 answer to name the methods that are allowed.
  if (answer.status == 405) response += "Allow: POST\r\n";
  // The policy blocks loads by default; 'unsafe-inline' for styles is needed, or the browser would
  // ignore the page's own style element.
  response +=
      "Content-Type: text/html; charset=utf-8\r\n"
      "Cache-Control: no-store\r\n"
      "X-Content-Type-Options: nosniff\r\n"
      "Content-Security-Policy: default-src 'none'; style-src 'unsafe-inline'\r\n"
      "Content-Length: " +
      std::to_string(page.size()) + "\r\n\r\n";
  return response + page;
}

}  // namespace velquin::formsmith::gateway

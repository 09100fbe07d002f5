/*
 * Tests how an answer becomes HTML and a CGI response. The first test feeds texts to HtmlText and
 * compares the whole output; the second builds answers by hand, passes them to CgiResponse and
 * looks for pieces of the headers and the page. No database or web server is involved.
 */
#include "formsmith/gateway/answer_page.h"

#include <gtest/gtest.h>

namespace velquin::formsmith::gateway {
namespace {

TEST(AnswerPage, EscapesMarkupAndMarksBytesThatAreNoText) {
  struct Case {
    std::string text;
    std::string html;
  };
  // Already escaped text is escaped again, so "&amp;" shows as typed. Valid UTF-8, tabs and line
  // breaks pass unchanged, while bytes that form no valid character and other control characters
  // become one marked span each. The last text is given its length of 5, because a plain literal
  // would end at the NUL.
  const Case cases[] = {
      {"Desk lamp", "Desk lamp"},
      {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
      {"a \"b\" & c", "a &quot;b&quot; &amp; c"},
      {"&amp;", "&amp;amp;"},
      {"line\r\nbreak\ttab", "line\r\nbreak\ttab"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\x8e", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\x8e"},
      {"\xff\xfe", "<span class=\"byte\">\\xFF</span><span class=\"byte\">\\xFE</span>"},
      {"latin \xe9t\xe9",
       "latin <span class=\"byte\">\\xE9</span>t<span class=\"byte\">\\xE9</span>"},
      // An overlong "<", a surrogate and a cut sequence are no text either.
      {"\xc0\xbc", "<span class=\"byte\">\\xC0</span><span class=\"byte\">\\xBC</span>"},
      {"\xed\xa0\x80",
       "<span class=\"byte\">\\xED</span><span class=\"byte\">\\xA0</span><span "
       "class=\"byte\">\\x80</span>"},
      {"\xe2\x82", "<span class=\"byte\">\\xE2</span><span class=\"byte\">\\x82</span>"},
      {std::string("a\0b\x1b\x7f", 5),
       "a<span class=\"byte\">\\x00</span>b<span class=\"byte\">\\x1B</span><span "
       "class=\"byte\">\\x7F</span>"},
  };
  // Prints the input on a failure and goes on, so one run shows all failing cases.
  for (const Case& c : cases) EXPECT_EQ(c.html, HtmlText(c.text)) << c.text;
}

TEST(AnswerPage, ResponseCarriesTheStatusAndAPageOfEscapedTexts) {
  GatewayAnswer answer = MakeAnswer(200, "2 rows found in <PRODUCTS>");
  // The title, a label and a cell all carry markup characters, so each place where text enters the
  // page is tried. The missing cell in the second row stands for a database NULL.
  answer.found = FoundRows{
      {"Code", "Title & name"},
      {{std::string("LAMP-01"), std::string("<b>lamp</b>")}, {std::string("MUG-07"), std::nullopt}},
      false};
  const std::string response = CgiResponse(answer);
  const size_t split = response.find("\r\n\r\n");
  // Stops the test here, since the cuts below make no sense without the blank line.
  ASSERT_NE(std::string::npos, split);
  // Keeps the line break of the last header, so a search that ends in a line break finds that
  // header too. The page starts 4 characters on, after both breaks.
  const std::string headers = response.substr(0, split + 2);
  const std::string page = response.substr(split + 4);
  EXPECT_EQ(0u, headers.find("Status: 200 OK\r\n"));
  EXPECT_NE(std::string::npos, headers.find("Content-Type: text/html; charset=utf-8\r\n"));
  EXPECT_NE(std::string::npos,
            headers.find("Content-Length: " + std::to_string(page.size()) + "\r\n"));
  EXPECT_NE(std::string::npos, headers.find("Content-Security-Policy: default-src 'none'"));
  // The Allow header belongs to a 405, which is checked further down.
  EXPECT_EQ(std::string::npos, headers.find("Allow:"));
  EXPECT_NE(std::string::npos, page.find("<h1>2 rows found in &lt;PRODUCTS&gt;</h1>"));
  EXPECT_NE(std::string::npos, page.find("<tr><th>Code</th><th>Title &amp; name</th></tr>"));
  EXPECT_NE(std::string::npos,
            page.find("<tr><td>LAMP-01</td><td>&lt;b&gt;lamp&lt;/b&gt;</td></tr>"));
  // A NULL gets a class of its own, which sets it apart from an empty text.
  EXPECT_NE(std::string::npos, page.find("<tr><td>MUG-07</td><td class=\"null\"></td></tr>"));
  // Covers the whole page, so the cell's markup may not appear raw in any place.
  EXPECT_EQ(std::string::npos, page.find("<b>"));

  const std::string refused = CgiResponse(MakeAnswer(405, "This address takes forms", "a <b>"));
  EXPECT_EQ(0u, refused.find("Status: 405 Method Not Allowed\r\nAllow: POST\r\n"));
  EXPECT_NE(std::string::npos, refused.find("<p>a &lt;b&gt;</p>"));
  // An answer without found rows must not show an empty table.
  EXPECT_EQ(std::string::npos, refused.find("<table>"));
  // Each of these statuses needs a reason phrase of its own in StatusLine; a status newly used by
  // the gateway should be added here.
  for (int status : {400, 403, 404, 409, 411, 413, 415, 500, 503}) {
    EXPECT_EQ(std::string::npos, StatusLine(status).find("Unknown")) << status;
  }
}

}  // namespace
}  // namespace velquin::formsmith::gateway

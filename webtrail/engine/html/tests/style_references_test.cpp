/*
 * Runs small style sheets through StyleReferences and compares the URLs it lists, decoded and in
 * the order they stand, with a table. The two cheaper checks, one on text and one on a path, get
 * yes and no samples of their own.
 */
#include "webtrail/engine/html/style_references.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velquin::webtrail {
namespace {

using Urls = std::vector<std::string>;

TEST(StyleReferences, UrlsAndImportsAsABrowserFindsThem) {
  struct Case {
    std::string css;
    Urls urls;
  };
  // An empty list means that nothing is to be followed: text in a string or comment, data: URLs,
  // bare fragments and blank references. An unclosed url( still counts up to the end, while an
  // unclosed comment swallows the rest.
  const std::vector<Case> cases = {
      {"body { background: url(img/a.png) }", {"img/a.png"}},
      {"a{b:URL( \"q d.png\" )} c{d:url('s.png')}", {"q d.png", "s.png"}},
      {"@import \"more.css\"; @import url(print.css) print;", {"more.css", "print.css"}},
      {"@IMPORT 'x.css';", {"x.css"}},
      {"/* url(commented.png) */ p{background:url(kept.png)}", {"kept.png"}},
      {"p{content:\"url(in-a-string.png)\"}", {}},
      {"p{background:myurl(not.png) url(yes.png)}", {"yes.png"}},
      {"p{background:url(data:image/png;base64,AAAA)} q{filter:url(#blur)}", {}},
      {"p{background:url()} q{background:url(  )}", {}},
      {"@font-face{src:url(f.woff2) format(\"woff2\"),url(f.woff) format(\"woff\")}",
       {"f.woff2", "f.woff"}},
      {"p{background:url(a\\)b.png)}", {"a)b.png"}},
      // Escapes as CSS reads them: a hex code point and the one blank after it.
      {"p{background:url(a\\2e png)} q{background:url(\"b\\20 c.png\")}", {"a.png", "b c.png"}},
      {"p{background:url(caf\\E9.png) url(caf\\0000e9.png)}",
       {"caf\xc3\xa9.png", "caf\xc3\xa9.png"}},
      {"p{background:url('l\\\nine.png') url(\"q\\\"d.png\")}", {"line.png", "q\"d.png"}},
      {"p{background:url(unclosed.png", {"unclosed.png"}},
      {"/* unclosed comment url(x.png)", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.urls, StyleReferences(c.css)) << c.css;
}

TEST(StyleReferences, TheQuickTestsLetNoUrlThrough) {
  for (const char* text : {"url(x)", "URL(x)", "a:b; background: Url( x )"}) {
    EXPECT_TRUE(MayHoldStyleUrl(text)) << text;
  }
  // The name and its "(" must stand together: the last sample has "url" before a quote and no "("
  // at all.
  for (const char* text : {"", "(", "ur(x)", "width: calc(1px)", "<a href=\"url\">"}) {
    EXPECT_FALSE(MayHoldStyleUrl(text)) << text;
  }
  EXPECT_TRUE(IsStyleSheet("/site/css/Site.CSS"));
  EXPECT_FALSE(IsStyleSheet("/site/css.html"));
}

}  // namespace
}  // namespace velquin::webtrail

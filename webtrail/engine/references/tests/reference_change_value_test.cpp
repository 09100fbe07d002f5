#include "webtrail/engine/references/reference_change_value.h"

#include <gtest/gtest.h>

namespace velquin::webtrail {
namespace {

TEST(RelativeReference, StepsFromTheDocumentsDirectoryToTheTarget) {
  struct Case {
    const char* document;
    const char* target;
    const char* reference;
  };
  for (const Case& c : {
           Case{"/www/A/x.htm", "/www/A/NEW/page.htm", "NEW/page.htm"},
           Case{"/www/A/x.htm", "/www/A/page.htm", "page.htm"},
           Case{"/www/A/x.htm", "/OTHER/page.htm", "../../OTHER/page.htm"},
           Case{"/www/A/B/x.htm", "/www/A/C/page.htm", "../C/page.htm"},
           Case{"/www/A/B/x.htm", "/www/page.htm", "../../page.htm"},
           // Names are compared exactly.
           Case{"/www/a/x.htm", "/www/A/page.htm", "../A/page.htm"},
           Case{"/www/A/./x.htm", "/www/A/../A//NEW/page.htm", "NEW/page.htm"},
           // A directory named like the target is no common directory.
           Case{"/www/page.htm/x.htm", "/www/page.htm", "../page.htm"},
           // Bytes that a link would read otherwise are escaped, so that the
           // link names the file: a blank, "#", "?", "%", "&", a control.
           Case{"/www/A/x.htm", "/www/my dir/c d.htm", "../my%20dir/c%20d.htm"},
           Case{"/www/A/x.htm", "/www/A/a#1.htm", "a%231.htm"},
           Case{"/www/A/x.htm", "/www/A/why?.htm", "why%3F.htm"},
           Case{"/www/A/x.htm", "/www/A/100%.htm", "100%25.htm"},
           Case{"/www/A/x.htm", "/www/A/Q&A.htm", "Q%26A.htm"},
           Case{"/www/A/x.htm", "/www/A/tab\tline\n.htm", "tab%09line%0A.htm"},
           Case{"/www/A/x.htm", "/www/A/caf\xc3\xa9.htm", "caf\xc3\xa9.htm"},
       }) {
    EXPECT_EQ(c.reference, RelativeReference(c.document, c.target))
        << c.document << " -> " << c.target;
  }
}

TEST(ReplaceLinkValue, ReplacesTheValueAndNothingElse) {
  struct Case {
    const char* tag;
    const char* reference;
    const char* result;
  };
  for (const Case& c : {
           Case{"<A HREF=\"a.htm\" download class=\"x\">", "n/a.htm",
                "<A HREF=\"n/a.htm\" download class=\"x\">"},
           // An unquoted value followed by a quoted attribute.
           Case{"<A HREF=b.htm TARGET=\"_top\" >", "NEW/b.htm",
                "<A HREF=NEW/b.htm TARGET=\"_top\" >"},
           Case{"<a  href   =  'x.htm'  title=\"t\">", "../x.htm",
                "<a  href   =  '../x.htm'  title=\"t\">"},
           Case{"<img class=i src=pic.gif alt=\"x\">", "img/pic.gif",
                "<img class=i src=img/pic.gif alt=\"x\">"},
           Case{"<BODY bgcolor=white BACKGROUND=\"b.gif\">", "../b.gif",
                "<BODY bgcolor=white BACKGROUND=\"../b.gif\">"},
           Case{"<a href=\"page.htm#sec\">", "new/page.htm", "<a href=\"new/page.htm#sec\">"},
           // A query stays with the name, as a fragment does.
           Case{"<a href=\"page.htm?lang=en#sec\">", "new/page.htm",
                "<a href=\"new/page.htm?lang=en#sec\">"},
           Case{"<a href=page.htm&#63;v2>", "new/page.htm", "<a href=new/page.htm&#63;v2>"},
           // A "?" in a folder's name is part of the path.
           Case{"<a href=\"a?b/page.htm\">", "new/page.htm", "<a href=\"new/page.htm\">"},
           Case{"<a href=page.htm>", "my page.htm", "<a href=\"my page.htm\">"},
           Case{"<a href=\"page.htm\">", "say\"what\".htm", "<a href=\"say&quot;what&quot;.htm\">"},
           Case{"<a href='page.htm'>", "it's.htm", "<a href='it&#39;s.htm'>"},
           Case{"<a href=\"\">", "x.htm", "<a href=\"x.htm\">"},
           // The value is replaced as written; a fragment keeps its references.
           Case{"<a href=\"page&#46;htm\">", "new/page.htm", "<a href=\"new/page.htm\">"},
           Case{"<a href=\"t.htm&#35;sec\">", "new/t.htm", "<a href=\"new/t.htm&#35;sec\">"},
           Case{"<a href=\"x.htm&amp;#s\">", "new/x.htm", "<a href=\"new/x.htm#s\">"},
           // A value written over two lines is replaced whole.
           Case{"<a href=\"pa\r\nge.htm\">", "x.htm", "<a href=\"x.htm\">"},
           Case{"<a name=\"x\"\nhref=\"page.htm\">", "x.htm", "<a name=\"x\"\nhref=\"x.htm\">"},
       }) {
    std::string result;
    EXPECT_TRUE(ReplaceLinkValue(c.tag, c.reference, result)) << c.tag;
    EXPECT_EQ(c.result, result) << c.tag;
  }
}

TEST(ReplaceLinkValue, TagWithoutLinkIsRefused) {
  for (const char* tag :
       {"<a name=\"top\">", "<p class=x>", "<a\nhref=\"x.htm\">", "<a href=x.htm"}) {
    std::string result = "untouched";
    EXPECT_FALSE(ReplaceLinkValue(tag, "y.htm", result)) << tag;
    EXPECT_EQ("untouched", result);
  }
}

}  // namespace
}  // namespace velquin::webtrail

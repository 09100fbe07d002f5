/*
 * Pins down how references are split, decoded and searched, and how dot steps leave a path. One
 * table drives the splitting: each reference goes through ParseURL for all four parts, and through
 * SplitPathInPlace too when it holds neither ":" nor "#", so both ways must agree. The decoding
 * tables show each step alone and both together, since their order changes the result.
 */
#include "webtrail/engine/html/url_parts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace velquin::webtrail {
namespace {

// The reference comes first, then the four parts expected of it, in the order in which the table's
// initializers give them.
struct UrlCase {
  std::string reference, protocol, host, location, name;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of UrlCase.
// A failing case is then shown by its reference.
void PrintTo(const UrlCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.reference); }

class ParseUrlTable : public ::testing::TestWithParam<UrlCase> {};

TEST_P(ParseUrlTable, SplitsIntoFourParts) {
  const UrlCase& c = GetParam();
  // A path splits the same way with no search for a scheme or a fragment.
  if (c.reference.find_first_of(":#") == std::string::npos) {
    const UrlPartViews path = SplitPathInPlace(c.reference);
    EXPECT_EQ(c.protocol, path.protocol) << c.reference;
    EXPECT_EQ(c.host, path.host) << c.reference;
    EXPECT_EQ(c.location, path.location) << c.reference;
    EXPECT_EQ(c.name, path.name) << c.reference;
  }
  // Each call splits the reference anew, so a wrong part is reported by itself and doesn't hide
  // the others.
  EXPECT_EQ(c.protocol, ParseURL(c.reference, UrlPart::Protocol)) << c.reference;
  EXPECT_EQ(c.host, ParseURL(c.reference, UrlPart::Host)) << c.reference;
  EXPECT_EQ(c.location, ParseURL(c.reference, UrlPart::Location)) << c.reference;
  EXPECT_EQ(c.name, ParseURL(c.reference, UrlPart::Name)) << c.reference;
}

// Parts not present are empty, except the name, which becomes "<default>" when nothing follows the
// last "/". In "x/#a/b" the fragment is cut first, leaving "x/" and so the default name; in "/#x"
// the "#" is first after the leading "/" and stays. The explicit lengths 6 and 5 keep the zero
// byte, at which a plain literal would end.
INSTANTIATE_TEST_SUITE_P(
    References, ParseUrlTable,
    ::testing::Values(
        UrlCase{"http://host/a/b.htm", "http", "host", "/a/", "b.htm"},
        UrlCase{"http://host", "http", "host", "", "<default>"},
        UrlCase{"http://host/", "http", "host", "/", "<default>"},
        UrlCase{"sub/x.htm", "", "", "sub/", "x.htm"}, UrlCase{"/x.htm", "", "", "/", "x.htm"},
        UrlCase{"../x.htm", "", "", "../", "x.htm"},
        UrlCase{"mailto:someone", "", "", "", "mailto:someone"},
        // A fragment after the first character is cut off.
        UrlCase{"page.htm#sec", "", "", "", "page.htm"},
        UrlCase{"a/b.htm#c/d", "", "", "a/", "b.htm"},
        UrlCase{"http://host/a#b/c", "http", "host", "/", "a"},
        // A bare fragment stays whole, "/" and all: it names the current document.
        UrlCase{"#top", "", "", "", "#top"}, UrlCase{"#a/b", "", "", "", "#a/b"},
        UrlCase{"#a#b", "", "", "", "#a"},
        // "?" is left to the readers.
        UrlCase{"cgi/run.pl?x=1", "", "", "cgi/", "run.pl?x=1"},
        UrlCase{"", "", "", "", "<default>"}, UrlCase{"/", "", "", "/", "<default>"},
        UrlCase{"sub/", "", "", "sub/", "<default>"},
        UrlCase{"FTP://Host.example/Dir/File.TXT", "FTP", "Host.example", "/Dir/", "File.TXT"},
        UrlCase{"http://host:8080/x", "http", "host:8080", "/", "x"},
        UrlCase{"http:///x", "http", "", "/", "x"}, UrlCase{"://x", "", "x", "", "<default>"},
        UrlCase{"a\\b/c.htm", "", "", "a\\b/", "c.htm"},
        UrlCase{std::string("n\0ul/x", 6), "", "", std::string("n\0ul/", 5), "x"},
        UrlCase{"caf\xe9/\xff\xfe.htm", "", "", "caf\xe9/", "\xff\xfe.htm"},
        // A ":" that does not begin "://", and "://" at either end.
        UrlCase{"a:b://c/d", "a:b", "c", "/", "d"}, UrlCase{"x:/y", "", "", "x:/", "y"},
        UrlCase{"http:/", "", "", "http:/", "<default>"}, UrlCase{"ab:", "", "", "", "ab:"},
        UrlCase{":://x", ":", "x", "", "<default>"}, UrlCase{"a://", "a", "", "", "<default>"},
        UrlCase{"a/b:c//d#e", "", "", "a/b:c//", "d"},
        // A "#" at either end, after the last "/", or in the host.
        UrlCase{"a#", "", "", "", "a"}, UrlCase{"#", "", "", "", "#"},
        UrlCase{"/#x", "", "", "/", "#x"}, UrlCase{"x/#a/b", "", "", "x/", "<default>"},
        UrlCase{"/a/b/#c", "", "", "/a/b/", "<default>"},
        UrlCase{"http://h#x/y", "http", "h#x", "/", "y"}, UrlCase{"p?q#r/s", "", "", "", "p?q"}));

TEST(DecodeLinkText, ReferencesThenEscapes) {
  struct Case {
    const char* text;
    const char* decoded;
  };
  // "a%26amp;b" shows the order: it holds no "&" when references are decoded, and the "&amp;" that
  // its escape then yields is not decoded again. Unknown names, bad digits and "%00" stay as
  // written.
  for (const Case& c :
       {Case{"my%20page.htm", "my page.htm"}, Case{"a&amp;b.htm", "a&b.htm"},
        Case{"&lt;&gt;&quot;", "<>\""}, Case{"caf&#233;.htm", "caf\xc3\xa9.htm"},
        Case{"&#x41;.htm", "A.htm"}, Case{"100%.htm", "100%.htm"}, Case{"%zz%4", "%zz%4"},
        Case{"%00x", "%00x"}, Case{"&nbsp;&#;", "&nbsp;&#;"}, Case{"a%26amp;b", "a&amp;b"},
        Case{"%C3%A9", "\xc3\xa9"}}) {
    EXPECT_EQ(c.decoded, DecodeLinkText(c.text)) << c.text;
  }
}

TEST(DecodeLinkText, ReferencesAndEscapesEachAlone) {
  struct Case {
    const char* text;
    const char* references;
    const char* escapes;
  };
  // Each decoder makes a single pass, so "&amp;amp;" loses just one layer. In "%26amp;&#37;41" the
  // references alone give "%26amp;%41", the escapes alone "&amp;&#37;41". Zero, a number above
  // 0x10FFFF and a missing ";" leave a reference alone.
  for (const Case& c : {Case{"a&amp;amp;b", "a&amp;b", "a&amp;amp;b"},
                        Case{"%26amp;&#37;41", "%26amp;%41", "&amp;&#37;41"},
                        Case{"page&#46;html", "page.html", "page&#46;html"},
                        Case{"&#0;&#x110000;&amp", "&#0;&#x110000;&amp", "&#0;&#x110000;&amp"}}) {
    EXPECT_EQ(c.references, DecodeCharacterReferences(c.text)) << c.text;
    EXPECT_EQ(c.escapes, DecodePercentEscapes(c.text)) << c.text;
  }
  // Line breaks and tabs go even when written as references, because they are removed after
  // decoding.
  EXPECT_EQ("ab", DecodeLinkValue("a&#13;&#10;&#9;b"));
}

TEST(FindDecoded, GivesThePlaceAsWritten) {
  struct Case {
    const char* written;
    size_t from;
    size_t at;
  };
  // The start counts decoded bytes, while the result is a place in the written text. In "&#35;a#b"
  // the reference is decoded byte 0, so a search from 1 passes it and finds the "#" at written
  // place 6.
  for (const Case& c :
       {Case{"t.html#sec", 1, 6}, Case{"t.html&#35;sec", 1, 6}, Case{"x&amp;#s", 1, 6},
        Case{"&#35;a#b", 0, 0}, Case{"&#35;a#b", 1, 6}, Case{"&#x23;", 1, std::string_view::npos},
        Case{"no fragment", 0, std::string_view::npos}}) {
    EXPECT_EQ(c.at, FindDecoded(c.written, '#', c.from)) << c.written;
  }
}

TEST(RemoveDotSegments, AsAWebServerDoes) {
  struct Case {
    const char* path;
    const char* result;
  };
  // Above the root ".." has no effect, but a relative path keeps the ones it can't resolve:
  // "a/../../b" gives "../b". A closing ".." leaves a closing "/".
  for (const Case& c :
       {Case{"/site/gone/../a.htm", "/site/a.htm"}, Case{"/site/./a.htm", "/site/a.htm"},
        Case{"/site/sub/", "/site/sub/"}, Case{"/site/sub/..", "/site/"}, Case{"/../../a", "/a"},
        Case{"a/../../b", "../b"}, Case{"/site//x.htm", "/site/x.htm"}, Case{"/", "/"}}) {
    EXPECT_EQ(c.result, RemoveDotSegments(c.path)) << c.path;
  }
}

}  // namespace
}  // namespace velquin::webtrail

#include "webtrail/engine/html/html_tags.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace velquin::webtrail {
namespace {

struct NormalizeCase {
  std::string raw, normalized;
};

void PrintTo(const NormalizeCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.raw); }

class NormalizeTagTable : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeTagTable, RewritesSpacing) {
  EXPECT_EQ(GetParam().normalized, NormalizeTag(GetParam().raw)) << GetParam().raw;
}

// Raw text as the readers pass it: from "<" up to, not including, ">".
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Tags, NormalizeTagTable,
    ::testing::Values(
        NormalizeCase{"<a href = \"x.htm\"", "<a href=\"x.htm\" "},
        NormalizeCase{"<IMG   SRC=pic.gif   ALT=x", "<IMG SRC=pic.gif ALT=x"},
        NormalizeCase{"<img src=pic.gif alt=\"a b\"", "<img src=pic.gif alt=\"a b\" "},
        // Spaces between attribute names go: a bare attribute runs into the next.
        NormalizeCase{"<td nowrap align=left", "<td nowrapalign=left"},
        // Text before "<" is dropped; after a ">" between attributes nothing is kept.
        NormalizeCase{"xx<p", "<p"},
        NormalizeCase{"<a x > y=z", "<a x>"},
        // ">" in the name or in an unquoted value is an ordinary character.
        NormalizeCase{"<a>b c", "<a>b c"},
        NormalizeCase{"<a href=x>y", "<a href=x>y"},
        // Only the space separates: tab and line breaks are kept as they are.
        NormalizeCase{"<a\r\nhref=\"x\"", "<a\r\nhref=\"x\""},
        NormalizeCase{"<a href=\"x\ty\"", "<a href=\"x\ty\" "},
        // Single quotes hold a value as double quotes do, each only its own kind.
        NormalizeCase{"<a href = 'x y.htm' title=z", "<a href='x y.htm' title=z"},
        NormalizeCase{"<a href='it\"s' b=\"it's\"", "<a href='it\"s' b=\"it's\" "},
        NormalizeCase{"<a href=\"open", "<a href=\"open"},
        NormalizeCase{"", ""},
        NormalizeCase{"<", "<"},
        NormalizeCase{std::string("<a\0 b", 5), std::string("<a\0 b", 5)}));
// clang-format on

TEST(GetTagType, ClassifiesByNameInUpperCase) {
  struct Case {
    std::string tag;
    TagType type;
  };
  for (const Case& c :
       {Case{"<a href=\"x\" >", TagType::A}, Case{"<A>", TagType::A},
        Case{"<img src=x>", TagType::Img}, Case{"<ImG>", TagType::Img},
        Case{"<body background=b.gif>", TagType::Body}, Case{"<BODY>", TagType::Body},
        Case{"<p>", TagType::Other}, Case{"<table border=1>", TagType::Other},
        Case{"<abbr title=x>", TagType::Other}, Case{"</a>", TagType::Other},
        Case{"<a\r\nhref=x>", TagType::Other}, Case{"<a\thref=x>", TagType::Other},
        Case{"<>", TagType::Other}, Case{"", TagType::Other}, Case{"a", TagType::A},
        // FORM tags carry no link of their own here.
        Case{"<form action=x.pl>", TagType::Other}}) {
    EXPECT_EQ(c.type, GetTagType(c.tag)) << c.tag;
  }
}

TEST(GetTagType, LeavesTheTagAsItWas) {
  const std::string tag = "<a href=x>";
  const std::string copy = tag;
  GetTagType(tag);
  EXPECT_EQ(copy, tag);
}

TEST(AttributeForTag, PairsEachTypeWithItsAttribute) {
  EXPECT_EQ("HREF=", AttributeForTag(TagType::A));
  EXPECT_EQ("SRC=", AttributeForTag(TagType::Img));
  EXPECT_EQ("BACKGROUND=", AttributeForTag(TagType::Body));
  EXPECT_EQ("ACTION=", AttributeForTag(TagType::Form));
  EXPECT_EQ("", AttributeForTag(TagType::Other));
}

struct ValueCase {
  std::string attribute, tag;
  AttributeResult result;
  std::string value;  // when found
};

void PrintTo(const ValueCase& c, std::ostream* out) {
  *out << c.attribute << " in " << ::testing::PrintToString(c.tag);
}

class AttributeValueTable : public ::testing::TestWithParam<ValueCase> {};

TEST_P(AttributeValueTable, StreamAndBufferAgreeOnCompleteTags) {
  const ValueCase& c = GetParam();
  for (ValueEnd mode : {ValueEnd::Stream, ValueEnd::Buffer}) {
    std::string value = "unchanged";
    EXPECT_EQ(c.result, GetAttributeValue(c.attribute, c.tag, value, mode)) << c.tag;
    EXPECT_EQ(c.result == AttributeResult::Found ? c.value : "unchanged", value) << c.tag;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Values, AttributeValueTable,
    ::testing::Values(
        ValueCase{"HREF=", "<a href=\"x.htm\" >", AttributeResult::Found, "x.htm"},
        ValueCase{"SRC=", "<img src=pic.gif>", AttributeResult::Found, "pic.gif"},
        ValueCase{"BACKGROUND=", "<body BACKGROUND=\"b.gif\" >", AttributeResult::Found, "b.gif"},
        // An unquoted value ends at a blank, a double quote or ">".
        ValueCase{"SRC=", "<img src=pic.gif alt=\"x\" >", AttributeResult::Found, "pic.gif"},
        ValueCase{"HREF=", "<a href=a.htm target=\"_top\" >", AttributeResult::Found, "a.htm"},
        ValueCase{"HREF=", "<a href=a\"b\" >", AttributeResult::Found, "a"},
        ValueCase{"HREF=", "<a href=a'b>", AttributeResult::Found, "a'b"},
        // A quoted value ends at its closing quote, or at ">" without one.
        ValueCase{"HREF=", "<a href=\"a b.htm\" >", AttributeResult::Found, "a b.htm"},
        ValueCase{"HREF=", "<a href=\"open>", AttributeResult::Found, "open"},
        ValueCase{"HREF=", "<a href=\"\" >", AttributeResult::Found, ""},
        ValueCase{"HREF=", "<a href=>", AttributeResult::Found, ""},
        ValueCase{"HREF=", "<a href='x.htm' >", AttributeResult::Found, "x.htm"},
        ValueCase{"HREF=", "<a href='it\"s.htm' >", AttributeResult::Found, "it\"s.htm"},
        ValueCase{"HREF=", "<a href='x\">", AttributeResult::Found, "x"},
        // Line breaks and tabs inside a value are removed.
        ValueCase{"HREF=", "<a href=\"a\r\nb\t.htm\" >", AttributeResult::Found, "ab.htm"},
        ValueCase{"SRC=", "<img src=pi\nc.gif>", AttributeResult::Found, "pic.gif"},
        // The search ignores case and takes the first occurrence.
        ValueCase{"HREF=", "<A HrEf=X.HTM>", AttributeResult::Found, "X.HTM"},
        ValueCase{"HREF=", "<a href=one href=two>", AttributeResult::Found, "one"},
        ValueCase{"HREF=", "<a name=\"top\" >", AttributeResult::Absent, ""},
        ValueCase{"HREF=", "HREF=x>", AttributeResult::Absent, ""},
        ValueCase{"HREF=", "", AttributeResult::Absent, ""},
        ValueCase{"HREF=", std::string("<a href=x\0y>", 12), AttributeResult::Found,
                  std::string("x\0y", 3)},
        ValueCase{"HREF=", "<a href=\xe4\xf6\xfc.htm>", AttributeResult::Found, "\xe4\xf6\xfc.htm"}));
// clang-format on

TEST(GetAttributeValue, ValueWithoutAnyEnd) {
  // Only reachable with a tag that lacks its ">": the buffer reader reports it,
  // the stream reader takes the rest.
  std::string value = "unchanged";
  EXPECT_EQ(AttributeResult::NoEnd,
            GetAttributeValue("HREF=", "<a href=x", value, ValueEnd::Buffer));
  EXPECT_EQ("unchanged", value);
  EXPECT_EQ(AttributeResult::NoEnd,
            GetAttributeValue("HREF=", "<a href=\"x", value, ValueEnd::Buffer));
  EXPECT_EQ(AttributeResult::Found,
            GetAttributeValue("HREF=", "<a href=x", value, ValueEnd::Stream));
  EXPECT_EQ("x", value);
  EXPECT_EQ(AttributeResult::Found,
            GetAttributeValue("HREF=", "<a href=\"x", value, ValueEnd::Stream));
  EXPECT_EQ("x", value);
}

// What the stream reader took before it looked through tags in place: the
// value of the type's attribute in the normalised tag.
bool ValueOfNormalisedTag(std::string_view raw, std::string& value) {
  const std::string tag = NormalizeTag(raw) + ">";
  const std::string_view attribute = AttributeForTag(GetTagType(tag));
  return !attribute.empty() &&
         GetAttributeValue(attribute, tag, value, ValueEnd::Stream) == AttributeResult::Found;
}

TEST(FindLinkValue, TakesTheValueOfTheNormalisedTagFromTheTagAsWritten) {
  // Raw tags, "<" up to their ">", where spacing moves the attribute or its value.
  const std::vector<std::string> tags{
      "<a href=\"x.htm\"", "<a href = \"x.htm\"", "<a  HREF  =  x.htm  target=_top",
      "<a hr ef=x.htm", "<a foo href=x.htm", "<a title=\"see href=y.htm\" href=x.htm",
      "<a title=\"h\" ref=x.htm", "<a title=x\"href=y", "<a href='x y.htm'", "<a href='it\"s'",
      "<a href='x\"", "<a href=\"open", "<a href=", "<a href= ", "<a href=\"\"", "<a href",
      "<a href=a\"b\"", "<a href=\"a\r\nb\t.htm\"", "<a href=\"x\"\n", "<a href=\"x\"y=\"z\"",
      "<img src=pic.gif alt=\"x\"", "<IMG SRC = 'p.gif'", "<body background=\"b.gif\"",
      "<BODY bgcolor=red BACKGROUND=b.gif", "<a name=top", "<a", "<img", "<body", "<abbr href=x",
      "<a\nhref=x", "<p href=x", "<a href=x>y z", "<a x > href=y", std::string("<a href=x\0y", 11),
      "<a href=\xe4.htm", "<A HREF=\"H\"REF=x",
      // An attribute's name found inside another attribute's value, or after one.
      "<a title='href=\"q\"' href=y", "<a data=href=x href=y", "<a x=y href=run?u=1",
      "<a title=\"x\" href = 'y' ", "<img alt=\"src=no\"src=yes", "<a hre f = x",
      "<a title=\"open href=x"};
  for (const std::string& raw : tags) {
    std::string expected = "before", value = "before";
    const bool found = ValueOfNormalisedTag(raw, expected);
    EXPECT_EQ(found, FindLinkValue(raw, RawTagType(raw), value)) << raw;
    if (found) {
      EXPECT_EQ(expected, value) << raw;
    }
    EXPECT_EQ(GetTagType(NormalizeTag(raw) + ">"), RawTagType(raw)) << raw;
  }
}

TEST(FindLinkValueInPlace, ViewsTheTagAndCopiesOnlyWhatHadToBeCleaned) {
  struct Case {
    std::string raw;
    std::string value;
    bool inTag;
  };
  const std::vector<Case> cases{
      {"<a href=\"x.htm\"", "x.htm", true},
      {"<img src=p.gif alt=x", "p.gif", true},
      {"<a href=\"open", "open", true},
      {"<a href=", "", true},
      {"<a href=\"a\r\nb.htm\"", "ab.htm", false},
      {"<img src=p\t.gif", "p.gif", false},
      // Found by walking the normalised text, where the first "href=" stands in the title.
      {"<a title=\"see href=y.htm\" href=x.htm", "y.htm", false},
  };
  for (const Case& c : cases) {
    std::string_view value;
    std::string cleaned = "old";
    ASSERT_TRUE(FindLinkValueInPlace(c.raw, RawTagType(c.raw), value, cleaned)) << c.raw;
    EXPECT_EQ(c.value, value) << c.raw;
    const bool inTag =
        value.data() >= c.raw.data() && value.data() + value.size() <= c.raw.data() + c.raw.size();
    EXPECT_EQ(c.inTag, inTag || value.empty()) << c.raw;
    if (!c.inTag) {
      EXPECT_EQ(cleaned.data(), value.data()) << c.raw;
    }
  }
  std::string_view value = "kept";
  std::string cleaned;
  EXPECT_FALSE(FindLinkValueInPlace("<a name=x", TagType::A, value, cleaned));
  EXPECT_FALSE(FindLinkValueInPlace("<td class=c", TagType::Other, value, cleaned));
}

TEST(MayCarryLink, LetsThroughEveryTagWhoseTypeHasALink) {
  for (const std::string raw : {"<a", "<A href=x", "<img", "<IMG", "<body", "<Body", "<abbr",
                                "<iframe", "<b", "x", "", "<", "a<img src=x"}) {
    EXPECT_TRUE(MayCarryLink(raw)) << raw;
  }
  for (const std::string raw : {"<td", "</a", "<!--", "<p", "<Q", "<@"}) {
    EXPECT_FALSE(MayCarryLink(raw)) << raw;
  }
}

TEST(FindLinkValue, AgreesWithTheNormalisedTagOnRandomTags) {
  const std::vector<std::string> pieces{
      "<a ", "<img ", "<body ",      "<A", "<IMG", " ", "  ",   "=", "\"", "'",  "href", "HREF=",
      "src", "SRC=",  "background=", "hr", "ef",   "x", ".htm", "/", "\n", "\t", ">",    "#"};
  std::mt19937 random(3);
  for (int round = 0; round < 20000; ++round) {
    std::string raw;
    const size_t count = 1 + random() % 12;
    for (size_t k = 0; k < count; ++k) raw += pieces[random() % pieces.size()];
    std::string expected, value;
    const bool found = ValueOfNormalisedTag(raw, expected);
    ASSERT_EQ(found, FindLinkValue(raw, RawTagType(raw), value)) << raw;
    if (found) {
      ASSERT_EQ(expected, value) << raw;
    }
    ASSERT_EQ(GetTagType(NormalizeTag(raw) + ">"), RawTagType(raw)) << raw;
    if (RawTagType(raw) != TagType::Other) {
      ASSERT_TRUE(MayCarryLink(raw)) << raw;
    }
  }
}

}  // namespace
}  // namespace velquin::webtrail

/*
 * Checks the parser of posted form bodies and the test of their content type against tables of
 * inputs. Good bodies must give the same fields in the same order; a broken escape must give no
 * result at all.
 */
#include "formsmith/gateway/url_encoded_form.h"

#include <gtest/gtest.h>

namespace velquin::formsmith::gateway {
namespace {

TEST(UrlEncodedForm, DecodesFieldsAsBrowsersEncodeThem) {
  struct Case {
    std::string body;
    std::vector<std::pair<std::string, std::string>> fields;
  };
  // The cases cover "+" as a blank, escapes in names as well as values, and hexadecimal digits in
  // either case. In "novalue&&x=1&=v" the empty pair vanishes but the empty name stays, and "a=b"
  // keeps its second "=".
  const Case cases[] = {
      {"", {}},
      {"FORMNAME=ADD.HTM&code=LAMP-01", {{"FORMNAME", "ADD.HTM"}, {"code", "LAMP-01"}}},
      {"title=Desk+lamp%2C+warm&empty=", {{"title", "Desk lamp, warm"}, {"empty", ""}}},
      {"a=%27%3B+DROP+TABLE+x%3B--&b=%3Cscript%3E",
       {{"a", "'; DROP TABLE x;--"}, {"b", "<script>"}}},
      {"nul=a%00b&bytes=%FF%fe", {{"nul", std::string("a\0b", 3)}, {"bytes", "\xff\xfe"}}},
      {"%C3%A9t%C3%A9=%E2%82%AC", {{"\xc3\xa9t\xc3\xa9", "\xe2\x82\xac"}}},
      {"novalue&&x=1&=v", {{"novalue", ""}, {"x", "1"}, {"", "v"}}},
      {"eq=a=b", {{"eq", "a=b"}}},
  };
  for (const Case& c : cases) {
    std::optional<std::vector<PostedField>> fields = ParseUrlEncodedForm(c.body);
    ASSERT_TRUE(fields.has_value()) << c.body;
    ASSERT_EQ(c.fields.size(), fields->size()) << c.body;
    for (size_t i = 0; i < c.fields.size(); ++i) {
      EXPECT_EQ(c.fields[i].first, (*fields)[i].name) << c.body;
      EXPECT_EQ(c.fields[i].second, (*fields)[i].value) << c.body;
    }
  }
  // Cut-off escapes and wrong digits, in a value, a name or a later pair.
  for (const char* broken : {"a=%", "a=%4", "a=%G1", "%zz=1", "a=1&b=%2"}) {
    EXPECT_FALSE(ParseUrlEncodedForm(broken).has_value()) << broken;
  }
}

TEST(UrlEncodedForm, TakesTheFormTypeWithOrWithoutParameters) {
  for (const char* type : {"application/x-www-form-urlencoded", "Application/X-WWW-Form-URLEncoded",
                           "application/x-www-form-urlencoded; charset=UTF-8",
                           " application/x-www-form-urlencoded ;charset=utf-8"}) {
    EXPECT_TRUE(IsUrlEncodedFormType(type)) << type;
  }
  // The last type only begins like the right one, so a comparison of prefixes would let it pass.
  for (const char* type : {"", "multipart/form-data; boundary=x", "text/plain", "application/json",
                           "application/x-www-form-urlencodedx"}) {
    EXPECT_FALSE(IsUrlEncodedFormType(type)) << type;
  }
}

}  // namespace
}  // namespace velquin::formsmith::gateway

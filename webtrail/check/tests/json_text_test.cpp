#include "webtrail/check/json_text.h"

#include <gtest/gtest.h>

namespace velquin::webtrail {
namespace {

TEST(Utf8Text, TextStaysAndBytesThatAreNoTextAreEscapedDistinctly) {
  struct Case {
    std::string bytes, text;
  };
  for (const Case& c : {
           Case{"plain/caf\xc3\xa9 100%.htm", "plain/caf\xc3\xa9 100%.htm"},
           Case{"\xf0\x9f\x94\x97", "\xf0\x9f\x94\x97"},
           Case{"caf\xe9.htm", "caf%E9.htm"},
           Case{"caf\xe8.htm", "caf%E8.htm"},
           // In a name that is escaped, "%" is too: "%E9" stays another name.
           Case{"%E9\xe9", "%25E9%E9"},
           Case{"\xc0\xaf", "%C0%AF"},                // an overlong "/"
           Case{"\xed\xa0\x80", "%ED%A0%80"},         // a surrogate
           Case{"\xf4\x90\x80\x80", "%F4%90%80%80"},  // above U+10FFFF
           Case{"ok\xc3", "ok%C3"},                   // cut short
           Case{"\xc3\xa9\xff\xc3\xa9", "\xc3\xa9%FF\xc3\xa9"},
       }) {
    EXPECT_EQ(c.text, Utf8Text(c.bytes)) << c.bytes;
    EXPECT_TRUE(IsUtf8(Utf8Text(c.bytes))) << c.bytes;
  }
  nlohmann::ordered_json document = {{"target", "a\xff"}, {"list", {"b\xfe", "c"}}};
  MakeStringsUtf8(document);
  EXPECT_EQ(R"({"target":"a%FF","list":["b%FE","c"]})", document.dump());
}

}  // namespace
}  // namespace velquin::webtrail

#include "webtrail/engine/html/tag_attributes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_case.h"

namespace velquin::webtrail {
namespace {

TEST(TagAttributes, ATagsNameEndsAtABlankAGreaterThanOrASlashAfterItsFirstByte) {
  struct Case {
    std::string tag;
    std::string name;
  };
  const std::vector<Case> cases = {
      {"<a href=x", "a"},
      {"</p", "/p"},
      {"<img/", "img"},
      {"<br/ x", "br"},
      {"< p", ""},
      {"<STYLE", "STYLE"},
      {"</style ", "/style"},
      {"<!--x--", "!--x--"},
      {"<div\tid=x", "div"},
      {"<p>", "p"},
      {"<", ""},
      {"<//x", "/"},
      {"<a\nname=x", "a"},
      {"<x\xC3\xA9y z", "x\xC3\xA9y"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.name, TagNameAsWritten(c.tag)) << c.tag;
    EXPECT_EQ(ToLowerAscii(c.name), TagNameOf(c.tag)) << c.tag;
  }
}

// The quick test lets through every name of a tag that may hold a resource,
// in any letter case, and keeps back others of the same first letters or
// lengths.
TEST(TagAttributes, TheResourceTagsAreToldByTheirNames) {
  for (const char* name : {"area", "link", "script", "iframe", "frame", "source", "video", "audio",
                           "object", "img", "IMG", "Script", "sOuRcE"}) {
    EXPECT_TRUE(MayHoldResourceReferences(name)) << name;
  }
  for (const char* name :
       {"", "a", "span", "style", "div", "imgs", "im", "sourc", "scripts", "/img", "frames", "vide",
        "audios", "objec", "li", "section", "1img", "\xC3\xA9img"}) {
    EXPECT_FALSE(MayHoldResourceReferences(name)) << name;
  }
}

}  // namespace
}  // namespace velquin::webtrail

/*
 * Checks PlaceLink against a table of parents and links, and the two predicates against a list of
 * references. Each placement runs with and without pooled parts, since both ways must give the
 * same node.
 */
#include "webtrail/engine/traversal/link_placement.h"

#include <gtest/gtest.h>

#include <string>

namespace velquin::webtrail {
namespace {

struct Case {
  const char* what;
  LinkParent parent;
  // The first four values are protocol, host, location and name, while the expected fields below
  // start with the name.
  LinkPartViews link;
  // The node's fields as placed.
  std::string name, location, host, protocol, rowText;
  bool needsLogicalDirectory = false;
};

// The expected location shows which branch was taken: "old/" on the same server is joined to
// "/news/old/", "pub/" on another server stays as written, and "/img/" on a local page is left
// empty with the flag set.
TEST(PlaceLink, EachKindOfLinkTakesItsPlace) {
  const LinkParent local{"", "", "/srv/www/docs/"};
  const LinkParent remote{"http", "example.org", "/news/"};
  // clang-format off
  const Case cases[] = {
      {"relative local", local, {"", "", "img/", "a.gif", "", false},
       "a.gif", "/srv/www/docs/img/", "", "", "a.gif"},
      {"no folder", local, {"", "", "", "b.htm", "", false},
       "b.htm", "/srv/www/docs/", "", "", "b.htm"},
      {"absolute local waits for the logical directory", local,
       {"", "", "/img/", "c.gif", "", false}, "c.gif", "", "", "", "c.gif", true},
      {"remote from local", local, {"http", "other.org", "/x/", "d.htm", "", false},
       "d.htm", "/x/", "other.org", "http", "[d.htm]"},
      {"host without protocol", local, {"", "cdn.org", "/lib/", "e.js", "", false},
       "e.js", "/lib/", "cdn.org", "", "e.js"},
      {"scheme only is stored whole", local, {"", "", "", "javascript:go()", "", false},
       "javascript:go()", "", "", "", "javascript:go()"},
      {"scheme only split at a slash", local, {"", "", "tel:", "123", "", false},
       "tel:123", "", "", "", "tel:123"},
      {"mail keeps its directory", local, {"", "", "", "mailto:a@b.org", "", false},
       "mailto:a@b.org", "/srv/www/docs/", "", "", "mailto:a@b.org"},
      {"relative on a remote page", remote, {"", "", "old/", "f.htm", "", false},
       "f.htm", "/news/old/", "example.org", "http", "[f.htm]"},
      {"absolute on a remote page", remote, {"", "", "/top/", "g.htm", "", false},
       "g.htm", "/top/", "example.org", "http", "[g.htm]"},
      {"same server, protocol in other letters", remote,
       {"HTTP", "example.org", "sub/", "h.htm", "", false},
       "h.htm", "/news/sub/", "example.org", "HTTP", "[h.htm]"},
      {"other server from a remote page", remote, {"ftp", "files.org", "pub/", "i.txt", "", false},
       "i.txt", "pub/", "files.org", "ftp", "[i.txt]"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // For "tel:" and "123" the pooled name is only "123", so the pooled round also proves that
    // PlaceLink ignores it when the whole reference is the name.
    for (bool pooled : {false, true}) {
      // A new table for each round keeps a join made earlier from answering for this one.
      LocationJoins joins;
      const PooledLinkParts parts{c.link.location, c.link.name};
      const PlacedLink placed = PlaceLink(c.parent, c.link, pooled ? &parts : nullptr, joins);
      SCOPED_TRACE(std::string(c.what) + (pooled ? ", pooled" : ""));
      EXPECT_EQ(c.name, placed.name.str());
      EXPECT_EQ(c.location, placed.location.str());
      EXPECT_EQ(c.host, placed.host.str());
      EXPECT_EQ(c.protocol, placed.protocol.str());
      EXPECT_EQ(c.rowText, placed.rowText.str());
      EXPECT_EQ(c.needsLogicalDirectory, placed.needsLogicalDirectory);
    }
  }
}

// The two answers are independent: a mail reference is scheme-only as well, and it is PlaceLink
// that lets the mail rule win.
TEST(PlaceLink, SchemeOnlyAndMailAreToldByTheirWholeText) {
  struct Reference {
    const char* text;
    bool schemeOnly;
    bool mail;
  };
  // "9p:x" fails because a scheme starts with a letter, and "news:mailto:x" counts as mail because
  // "mailto:" may stand anywhere in the text.
  for (const Reference& r :
       {Reference{"javascript:void(0)", true, false}, Reference{"tel:+1-555", true, false},
        Reference{"mailto:x@y.org", true, true}, Reference{"MAILTO:x@y.org", true, true},
        Reference{"http://host/", false, false},
        Reference{"c:file.htm", false, false},  // one letter: a drive
        Reference{"9p:x", false, false}, Reference{"a.htm", false, false},
        Reference{"news:mailto:x", true, true}}) {
    EXPECT_EQ(r.schemeOnly, IsSchemeOnlyReference(r.text)) << r.text;
    EXPECT_EQ(r.mail, NamesMail(r.text)) << r.text;
  }
}

}  // namespace
}  // namespace velquin::webtrail

/*
 * Checks the limit a ServedArea puts on local lookups, first by asking the area about bare paths,
 * then by handing it to LookUpInServedDirectory with real files in a temporary directory. The
 * files outside.htm and near.htm do exist beside the area, so their Outside results come from the
 * limit and not from a missing file.
 */
#include "webtrail/engine/local/served_area.h"

#include <gtest/gtest.h>

#include "platform/testing/temp_dir.h"
#include "webtrail/engine/local/local_lookup.h"

namespace velquin::webtrail {
namespace {

TEST(ServedArea, HoldsItsDirectoriesAndWhatLiesBelowThem) {
  ServedArea area;
  area.Add("/srv/www/site");
  // Reduces to /srv/other/, which is why /srv/other/x.htm is held below.
  area.Add("/srv/other/./docs/../");
  struct Case {
    const char* path;
    bool held;
  };
  // sitemap.htm and site2/ begin with the same letters as the held /srv/www/site without lying
  // below it, so a bare prefix comparison would fail here.
  for (const Case& c : {Case{"/srv/www/site/", true}, Case{"/srv/www/site", true},
                        Case{"/srv/www/site/a/b.htm", true}, Case{"/srv/other/x.htm", true},
                        Case{"/srv/www/", false}, Case{"/srv/www/sitemap.htm", false},
                        Case{"/srv/www/site2/", false}, Case{"/etc/passwd", false},
                        Case{"/", false}, Case{"", false}}) {
    EXPECT_EQ(c.held, area.Holds(c.path)) << c.path;
  }
  EXPECT_TRUE(ServedArea().Holds("/etc/passwd")) << "an empty area limits nothing";
}

TEST(ServedArea, TheLookupAsksNothingAboutAPlaceOutsideIt) {
  velquin::testing::TempDir dir;
  const std::string site = dir.Path() + "www/";
  dir.Write("www/in.htm", "x");
  dir.Write("outside.htm", "secret");
  dir.Write("www2/near.htm", "x");
  ServedArea area;
  area.Add(site);
  using R = LocalLookup::Result;
  struct Case {
    std::string location, name;
    R result;
  };
  // The parent is reached by plain dots, by %2e and by a %2F inside the name, so the limit has to
  // act on the decoded path.
  for (const Case& c : {
           Case{site, "in.htm", R::Found},
           Case{site + "sub/../", "in.htm", R::Found},
           Case{site + "../", "outside.htm", R::Outside},
           Case{site + "%2e%2e/", "outside.htm", R::Outside},
           Case{site, "..%2Foutside.htm", R::Outside},
           Case{site + "../www2/", "near.htm", R::Outside},
           Case{site + "../", "<default>", R::Outside},
           Case{site + "../../../../../../etc/", "passwd", R::Outside},
       }) {
    const LocalLookup found = LookUpInServedDirectory(ServedDirectory(c.location), c.name,
                                                      StandardDefaultDocuments(), true, &area);
    EXPECT_EQ(c.result, found.result) << c.location << c.name;
    if (c.result == R::Outside) {
      // Not even the size may be told, which is 6 for outside.htm.
      EXPECT_EQ(0, found.size) << c.location << c.name;
      EXPECT_EQ("", found.file) << c.location << c.name;
    }
  }
}

}  // namespace
}  // namespace velquin::webtrail

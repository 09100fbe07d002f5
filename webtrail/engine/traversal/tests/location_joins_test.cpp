/*
 * Checks the text of joined locations and then the table that keeps them. The first test covers
 * slashes and dot steps, the second puts far more pairs through the table than it has slots, so
 * that a wrong match would show as a wrong path.
 */
#include "webtrail/engine/traversal/location_joins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velquin::webtrail {
namespace {

TEST(LocationJoins, JoinsWithOneSlashBetween) {
  struct Case {
    std::string directory, rest, joined;
  };
  // Steps above the root are dropped, giving "/x/", while a directory without a leading slash
  // keeps the surplus one, giving "../up/".
  const std::vector<Case> cases = {
      {"/srv/site/", "", "/srv/site/"},
      {"/srv/site", "", "/srv/site/"},
      {"", "", "/"},
      {"", "docs/", "/docs/"},
      {"/srv/site/", "../library/", "/srv/library/"},
      {"/srv/site/", "./a/./b/", "/srv/site/a/b/"},
      {"/srv/site/a/", "../../../../x/", "/x/"},
      {"/srv/site/", "../site/../site/", "/srv/site/"},
      {"/srv/site/", ".hidden/", "/srv/site/.hidden/"},
      {"docs/", "../../up/", "../up/"},
      {"/srv/site", "a/", "/srv/site/a/"},
      {"/srv/site/", "/abs/", "/srv/site//abs/"},
  };
  LocationJoins joins;
  for (const Case& c : cases) {
    const PooledText directory(c.directory);
    const PooledText rest(c.rest);
    EXPECT_EQ(c.joined, joins.Join(directory, c.rest).str()) << c.directory << " + " << c.rest;
    // Twice with the pooled rest: once made, once kept.
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(c.joined, joins.Join(directory, c.rest, &rest).str())
          << c.directory << " + " << c.rest << " round " << round;
    }
  }
}

TEST(LocationJoins, KeptJoinsNeverAnswerForAnotherPair) {
  // More pairs than are kept, one rest with many directories and one
  // directory with many rests, asked in turns, so that kept joins are
  // replaced and met again.
  std::vector<PooledText> directories, rests;
  // With 3000 directories and 1024 slots, many pairs must share a slot.
  for (int i = 0; i < 3000; ++i) {
    directories.emplace_back("/srv/d" + std::to_string(i) + "/");
    rests.emplace_back("r" + std::to_string(i) + "/");
  }
  LocationJoins joins;
  for (int round = 0; round < 3; ++round) {
    for (size_t i = 0; i < directories.size(); ++i) {
      // The choice moves on by one each round: directory 0 gets rests 0, 1 and 2 in turn, so the
      // same directory address meets a different rest.
      const PooledText& rest = rests[(i * 7 + static_cast<size_t>(round)) % 5];
      ASSERT_EQ(directories[i].str() + rest.str(), joins.Join(directories[i], rest, &rest).str());
      const PooledText& other = rests[i];
      ASSERT_EQ(directories[0].str() + other.str(),
                joins.Join(directories[0], other, &other).str());
    }
  }
  // After clearing, the join has to be built anew and still be right.
  joins.Clear();
  EXPECT_EQ("/srv/d1/r2/", joins.Join(directories[1], rests[2], &rests[2]).str());
}

}  // namespace
}  // namespace velquin::webtrail

#include "webtrail/engine/html/anchor_names.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_set>

namespace velquin::webtrail {
namespace {

// The names as a set of texts would keep them: each once, none empty, and
// every other text not there, through the growth of the table.
TEST(AnchorNames, AreKeptOnceAndFoundAsASetFindsThem) {
  std::mt19937 random(11);
  AnchorNames names;
  std::unordered_set<std::string> set;
  for (int step = 0; step < 5000; ++step) {
    // Short names repeat often; some share every byte but the last, some
    // hold a NUL.
    std::string name(random() % 12, 'x');
    for (char& c : name) c = "ab_-%&\n\0"[random() % 8];
    if (step % 3 == 2) {
      EXPECT_EQ(set.count(name) != 0, names.Contains(name)) << name;
      continue;
    }
    names.Add(name);
    if (!name.empty()) set.insert(name);
  }
  EXPECT_EQ(set.size(), names.Size());
  EXPECT_EQ(set, names.ToSet());
  EXPECT_FALSE(names.Contains(""));
  EXPECT_FALSE(AnchorNames().Contains("x"));
}

}  // namespace
}  // namespace velquin::webtrail

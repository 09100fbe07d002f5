#include "webtrail/check/link_fragments.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace velquin::webtrail {
namespace {

// Each fragment comes back as it was added, across the blocks of links and
// of text: empty ones, short ones, and long ones that take a block of their
// own between short ones.
TEST(LinkFragments, GiveBackEachFragmentAsAddedAcrossTheirBlocks) {
  std::mt19937 random(5);
  LinkFragments fragments;
  std::vector<std::pair<int32_t, std::string>> added;
  for (int32_t node = 1; node <= 20000; ++node) {
    const size_t size = node % 997 == 0 ? 20000 + random() % 50000 : random() % 40;
    std::string fragment(size, 'x');
    for (char& c : fragment) c = static_cast<char>('a' + random() % 26);
    fragments.Add(node, fragment);
    added.emplace_back(node, std::move(fragment));
  }
  ASSERT_EQ(added.size(), fragments.Size());
  for (size_t k = 0; k < added.size(); ++k) {
    EXPECT_EQ(added[k].first, fragments.Node(k)) << k;
    ASSERT_EQ(added[k].second, fragments.Fragment(k)) << k;
  }
}

}  // namespace
}  // namespace velquin::webtrail

/*
 * Checks indexes that give each distinct key a number, counting from 0 in the order of first
 * adding. A random run of adds and lookups is played against both the index and a
 * std::unordered_map, and the two must agree at each step. The hash functions range from spreading
 * to fully colliding, so that telling keys apart cannot rest on the hash.
 */
#include "platform/flat_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>

namespace velquin {
namespace {

struct Pair {
  uint64_t a = 0;
  uint64_t b = 0;
  bool operator==(const Pair&) const = default;
};
struct PairHash {
  size_t operator()(const Pair& p) const { return static_cast<size_t>(p.a * 31 + p.b); }
};
// Every key in one probe chain: the table must still tell them apart.
struct OneBucket {
  size_t operator()(const Pair&) const { return 7; }
};
// Many keys share a lead number, as many links share a name.
struct LeadOfA {
  size_t operator()(const Pair& p) const { return static_cast<size_t>(p.a % 1000); }
};

// Two steps in three add a key and the third looks one up, so lookups run while the table is still
// growing. A smaller spread means more repeated keys.
template <typename Index>
void AgreesWithAPlainMap(size_t keys, uint64_t spread) {
  // The fixed seed gives the same keys on each run, so a failure can be repeated.
  std::mt19937_64 random(20261222);
  Index index;
  std::unordered_map<uint64_t, uint32_t> numbers;  // a * spread + b -> number
  for (size_t step = 0; step < keys * 3; ++step) {
    const Pair key{random() % spread, random() % spread};
    // Reversible because b is below spread; the final loop gets the pair back by division and
    // remainder. With a spread of 2^30 the value stays below 2^60 and cannot overflow.
    const uint64_t plain = key.a * spread + key.b;
    if (step % 3 == 2) {
      const auto known = numbers.find(plain);
      EXPECT_EQ(known == numbers.end() ? Index::kNone : known->second, index.Find(key));
      continue;
    }
    const auto [number, added] = index.Add(key);
    // The size is read before the insertion, so a new key gets the next free number and a known
    // key keeps its old one.
    const auto [at, new_in_plain] = numbers.emplace(plain, static_cast<uint32_t>(numbers.size()));
    EXPECT_EQ(new_in_plain, added) << key.a << "," << key.b;
    EXPECT_EQ(at->second, number) << key.a << "," << key.b;
  }
  EXPECT_EQ(numbers.size(), index.Size());
  for (const auto& [plain, number] : numbers) {
    EXPECT_EQ(number, index.Find(Pair{plain / spread, plain % spread}));
  }
}

TEST(FlatIndex, NumbersKeysInTheOrderFirstAddedAndFindsThemAgain) {
  // 40000 adds draw from 300 * 300 = 90000 possible keys, hence the repeats.
  AgreesWithAPlainMap<FlatIndex<Pair, PairHash>>(20000, 300);  // many repeats, many growths
  AgreesWithAPlainMap<FlatIndex<Pair, PairHash>>(20000, 1u << 30);
  AgreesWithAPlainMap<FlatIndex<Pair, OneBucket>>(300, 40);
  // Keys of one lead number beyond the first are found through the hash.
  AgreesWithAPlainMap<LeadNumberIndex<Pair, PairHash, LeadOfA>>(20000, 300);
  AgreesWithAPlainMap<LeadNumberIndex<Pair, PairHash, LeadOfA>>(20000, 1u << 30);
  AgreesWithAPlainMap<LeadNumberIndex<Pair, OneBucket, LeadOfA>>(300, 40);
}

template <typename Index>
void EmptyOrClearedHoldsNothing() {
  Index index;
  EXPECT_EQ(Index::kNone, index.Find(Pair{}));
  EXPECT_EQ(0u, index.Add(Pair{1, 2}).first);
  EXPECT_EQ(1u, index.Add(Pair{}).first) << "the all-zero key is a key like any other";
  EXPECT_EQ(1u, index.Find(Pair{}));
  index.Clear();
  EXPECT_EQ(0u, index.Size());
  EXPECT_EQ(Index::kNone, index.Find(Pair{1, 2}));
  // Numbering starts at 0 again after Clear.
  EXPECT_EQ(std::make_pair(0u, true), index.Add(Pair{3, 4}));
}

TEST(FlatIndex, AnEmptyOrClearedIndexHoldsNothing) {
  EmptyOrClearedHoldsNothing<FlatIndex<Pair, PairHash>>();
  EmptyOrClearedHoldsNothing<LeadNumberIndex<Pair, PairHash, LeadOfA>>();
}

}  // namespace
}  // namespace velquin

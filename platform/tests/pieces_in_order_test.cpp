/*
 * Checks that pieces made on several threads are handed over one by one in the order of their
 * numbers. The make callback fills a string for piece k, and the take callback receives the
 * finished strings. A nonzero result from either ends the run and becomes its code. The same
 * expectations hold for each number of threads, and also when no thread can be started.
 */
#include "platform/pieces_in_order.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/address_space.h"

namespace velquin {
namespace {

// Piece k is "<k>" repeated k % 7 + 1 times; every seventh one takes a while,
// so that later pieces are often made first.
int MakeNumbered(size_t k, std::string& out) {
  if (k % 7 == 3) std::this_thread::sleep_for(std::chrono::microseconds(300));
  // Appends to out instead of replacing it, which lets Expected build the whole text in one
  // string. Piece 2 is "<2><2><2>".
  for (size_t i = 0; i <= k % 7; ++i) out += "<" + std::to_string(k) + ">";
  return 0;
}

std::string Expected(size_t count) {
  std::string all;
  for (size_t k = 0; k < count; ++k) MakeNumbered(k, all);
  return all;
}

TEST(MakePiecesInOrder, EveryPieceOnceAndInOrderWhateverTheThreads) {
  for (int threads : {1, 2, 3, 8}) {
    for (size_t count : {0, 1, 2, 5, 300}) {
      // Atomic because the make callback may run on several threads at once.
      std::vector<std::atomic<int>> made(count);
      std::string all;
      const int code = MakePiecesInOrder(
          count, threads,
          [&](size_t k, std::string& out) {
            // A string reused with old text in it would put that text in front of this piece,
            // since MakeNumbered appends.
            EXPECT_TRUE(out.empty()) << "piece " << k << " comes empty";
            ++made[k];
            return MakeNumbered(k, out);
          },
          [&](const std::string& piece) {
            // Appends without a lock, so this relies on take calls not overlapping.
            all += piece;
            return 0;
          });
      EXPECT_EQ(0, code);
      EXPECT_EQ(Expected(count), all) << threads << " threads, " << count << " pieces";
      for (size_t k = 0; k < count; ++k) EXPECT_EQ(1, made[k].load()) << k;
    }
  }
}

TEST(MakePiecesInOrder, TheFirstFailureInOrderEndsTheRun) {
  struct Case {
    const char* what;
    // Piece numbers at which a callback fails; for take it is the number of pieces already
    // accepted.
    size_t makeFailsAt, laterMakeFailsAt, takeFailsAt;
    int code;
    size_t piecesTaken;
  };
  // Above the 200 pieces of a run, so it never matches.
  constexpr size_t kNever = 1000;
  const Case cases[] = {
      {"make fails", 37, kNever, kNever, 5, 37},
      {"two makes fail: the earlier counts", 37, 80, kNever, 5, 37},
      {"take fails", kNever, kNever, 20, 28, 20},
      {"take fails before a make does", 37, kNever, 20, 28, 20},
      {"make fails before a take does", 10, kNever, 20, 5, 10},
  };
  for (int threads : {1, 4}) {
    for (const Case& c : cases) {
      std::vector<std::string> taken;
      const int code = MakePiecesInOrder(
          200, threads,
          [&](size_t k, std::string& out) {
            // With four threads piece 80 may fail before piece 37 does, yet the code must be 5,
            // from the earlier piece, and not 6.
            if (k == c.laterMakeFailsAt) return 6;
            if (k == c.makeFailsAt) return 5;
            return MakeNumbered(k, out);
          },
          [&](const std::string& piece) {
            // The refused piece is not recorded. With takeFailsAt at 20, pieces 0 to 19 are kept
            // and piece 20 ends the run with 28, before the failure at 37 counts.
            if (taken.size() == c.takeFailsAt) return 28;
            taken.push_back(piece);
            return 0;
          });
      EXPECT_EQ(c.code, code) << c.what << ", " << threads << " threads";
      // Stops here on a wrong count, so that the loop below compares only lists of the expected
      // length.
      ASSERT_EQ(c.piecesTaken, taken.size()) << c.what << ", " << threads << " threads";
      for (size_t k = 0; k < taken.size(); ++k) {
        std::string expected;
        MakeNumbered(k, expected);
        EXPECT_EQ(expected, taken[k]) << c.what;
      }
    }
  }
}

// With the address space too small for a thread's stack, no thread starts:
// the pieces are made on the caller's thread, all of them and in order.
// Runs in a child process; its exit status tells the outcome.
[[noreturn]] void MakePiecesWithoutRoomForThreads() {
  // Status 4 means the limit could not be set, which keeps that apart from a wrong result, status
  // 1.
  if (!velquin::testing::CapAddressSpace(4u << 20)) std::_Exit(4);
  std::string all;
  const int code = MakePiecesInOrder(300, 8, MakeNumbered, [&](const std::string& piece) {
    all += piece;
    return 0;
  });
  // Ends the child at once, without running exit handlers or static destructors under the tight
  // memory limit.
  std::_Exit(code == 0 && all == Expected(300) ? 0 : 1);
}

// The limit applies to a whole process, so it is set in the child that EXPECT_EXIT starts and the
// other tests keep their memory.
TEST(MakePiecesInOrderDeathTest, WithoutThreadsToBeHadThePiecesAreMadeHere) {
  EXPECT_EXIT(MakePiecesWithoutRoomForThreads(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace velquin

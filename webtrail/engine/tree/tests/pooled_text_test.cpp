/*
 * Checks that equal texts given to PooledText end up as one stored copy, judged by the address of
 * str(), and that Identity() differs between different texts and is 0 for the empty one. The last
 * test repeats this from eight threads, which collect the addresses they were given and have them
 * compared after all have joined.
 */
#include "webtrail/engine/tree/pooled_text.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace velquin::webtrail {
namespace {

TEST(PooledText, KeepsEveryByteAndEqualTextsAreOneCopy) {
  // The explicit length keeps the NUL inside the text; built from the literal alone, the string
  // would end after "a".
  const std::string withNul("a\0b/", 4);
  const std::vector<std::string> texts = {"/srv/site/", withNul, std::string(5000, 'x'),
                                          " 12/22/26"};
  for (const std::string& text : texts) {
    PooledText a(text);
    // A second string with a buffer of its own, so that equal addresses below cannot come from the
    // input.
    PooledText b(std::string(text.begin(), text.end()));
    EXPECT_EQ(text, a.str());
    EXPECT_EQ(text.size(), a.size());
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(&a.str(), &b.str());
    EXPECT_TRUE(a == b);
  }
  EXPECT_FALSE(PooledText("/srv/site/") == PooledText("/srv/site"));
}

TEST(PooledText, IdentityIsOneNumberPerText) {
  const std::vector<std::string> texts = {"/srv/a/", "/srv/a", "/srv/b/", "A", "a"};
  for (size_t i = 0; i < texts.size(); ++i) {
    const PooledText text(texts[i]);
    EXPECT_NE(0u, text.Identity()) << texts[i];
    EXPECT_EQ(text.Identity(), PooledText(std::string(texts[i])).Identity()) << texts[i];
    // Comparing with the earlier texts alone meets each pair once: five texts give ten pairs.
    for (size_t j = 0; j < i; ++j) {
      EXPECT_NE(text.Identity(), PooledText(texts[j]).Identity()) << texts[i] << " " << texts[j];
    }
  }
  EXPECT_EQ(0u, PooledText().Identity());
  EXPECT_EQ(0u, PooledText("").Identity());
}

TEST(PooledText, EmptyTextAndClear) {
  PooledText none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ("", none.str());
  EXPECT_TRUE(none == PooledText(""));
  PooledText text("http://");
  text.clear();
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(text == none);
}

TEST(PooledText, ThreadsStoringTheSameTextsShareTheirCopies) {
  // More texts than a thread keeps at hand, so that the shared store is used.
  std::vector<std::string> texts;
  for (int i = 0; i < 3000; ++i) texts.push_back("/site/folder" + std::to_string(i) + "/");
  constexpr int kThreads = 8;
  std::vector<std::vector<const std::string*>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 5; ++round) {
        for (size_t i = 0; i < texts.size(); ++i) {
          // Each thread starts seven texts after the one before it, thread 2 at text 14, so that
          // the same text is asked for at different moments.
          const size_t k = (i + static_cast<size_t>(t) * 7) % texts.size();
          const PooledText text(texts[k]);
          if (round == 0) {
            // Needs no lock: the outer vector has its full size before the threads start, and each
            // thread touches only its own element.
            if (seen[t].empty()) seen[t].resize(texts.size());
            // The address is used after this PooledText is gone, so the test also needs the stored
            // copy to outlive it.
            seen[t][k] = &text.str();
          }
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    for (size_t k = 0; k < texts.size(); ++k) {
      ASSERT_EQ(seen[0][k], seen[t][k]) << t << " " << texts[k];
      EXPECT_EQ(texts[k], *seen[t][k]);
    }
  }
}

}  // namespace
}  // namespace velquin::webtrail

/*
 * Checks the memory figures taken from the kernel's text and the count of processors open to the
 * process. The parser gets fixed texts first, then a file by way of ReadMemoryFigures, and last
 * the live system, where only ranges can be expected. Amounts are in bytes and the free share is a
 * whole percent. The processor test narrows its own affinity mask and has to put it back.
 */
#include "platform/system_resources.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <vector>

#include "platform/testing/temp_dir.h"

namespace velquin {
namespace {

TEST(SystemResources, ReadsTheKernelsMemoryText) {
  struct Case {
    const char* name;
    const char* text;
    int64_t total;
    int64_t available;
    int percent;
  };
  // The percent is available times 100 over total, rounded down: 5920000 of 16000000 gives 37, and
  // 2 of 3 gives 66. Without MemAvailable the parts are added, 100 + 50 + 250 = 400 of 1000 kB.
  const Case cases[] = {
      {"available figure",
       "MemTotal:       16000000 kB\nMemFree:         1000000 kB\n"
       "MemAvailable:    5920000 kB\nBuffers:          200000 kB\n",
       16000000LL * 1024, 5920000LL * 1024, 37},
      {"older kernel adds free, buffers, cache",
       "MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 250 kB\n", 1000 * 1024,
       400 * 1024, 40},
      {"rounded down", "MemTotal: 3 kB\nMemAvailable: 2 kB\n", 3 * 1024, 2 * 1024, 66},
      {"nothing free", "MemTotal: 8 kB\nMemAvailable: 0 kB\n", 8 * 1024, 0, 0},
      {"a bare number is bytes", "MemTotal: 4096\nMemAvailable: 1024\n", 4096, 1024, 25},
      {"similar names are not taken",
       "MemTotalX: 1 kB\nMemTotal: 10 kB\nSwapFree: 9 kB\n"
       "MemAvailable: 5 kB\n",
       10 * 1024, 5 * 1024, 50},
  };
  for (const Case& c : cases) {
    std::optional<MemoryFigures> figures = ParseMemoryInfo(c.text);
    ASSERT_TRUE(figures) << c.name;
    EXPECT_EQ(c.total, figures->totalBytes) << c.name;
    EXPECT_EQ(c.available, figures->availableBytes) << c.name;
    EXPECT_EQ(c.percent, FreeResourcePercent(*figures)) << c.name;
  }
}

TEST(SystemResources, UnusableTextGivesNothing) {
  // A text gives no figures when the total is missing, zero or not a number, when nothing tells
  // what is available, or when the unit is other than kB. A zero total would also leave the
  // percent without a divisor.
  for (const char* text :
       {"", "MemFree: 10 kB\n", "MemTotal: 0 kB\nMemAvailable: 0 kB\n", "MemTotal: 10 kB\n",
        "MemTotal: many kB\nMemAvailable: 1 kB\n", "MemTotal: 10 MB\nMemAvailable: 1 MB\n"}) {
    EXPECT_FALSE(ParseMemoryInfo(text)) << text;
  }
}

TEST(SystemResources, FileFiguresAndTheLiveSystem) {
  testing::TempDir dir;
  std::string path = dir.Write("meminfo", "MemTotal: 200 kB\nMemAvailable: 50 kB\n");
  std::optional<MemoryFigures> figures = ReadMemoryFigures(path);
  ASSERT_TRUE(figures);
  EXPECT_EQ(50 * 1024, figures->availableBytes);
  EXPECT_FALSE(ReadMemoryFigures(dir.Path() + "missing"));

  // This machine has memory, and some of it is free.
  EXPECT_GT(FreeMemoryBytes(), 0);
  EXPECT_GE(FreeResourcePercent(), 0);
  EXPECT_LE(FreeResourcePercent(), 100);
}

}  // namespace
// taskset and container limits narrow the processors a process may use;
// the count follows them, not the machine's whole count.
TEST(UsableCores, FollowsTheAffinityMask) {
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(0, ::sched_getaffinity(0, sizeof all, &all));
  // The whole mask comes back however the test ends.
  struct Restore {
    // This only refers to the saved mask, so that mask has to be declared before the guard and
    // outlive it.
    const cpu_set_t& mask;
    ~Restore() { ::sched_setaffinity(0, sizeof mask, &mask); }
  } restore{all};
  EXPECT_EQ(CPU_COUNT(&all), UsableCores());
  // Allowed processor numbers need not start at 0 or follow each other, so the narrower masks are
  // built from numbers found in the present one.
  std::vector<int> cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &all)) cpus.push_back(cpu);
  }
  for (size_t wanted : {size_t{1}, size_t{2}}) {
    // On a single processor the round for two is passed over.
    if (wanted > cpus.size()) continue;
    cpu_set_t some;
    CPU_ZERO(&some);
    for (size_t k = 0; k < wanted; ++k) CPU_SET(cpus[k], &some);
    ASSERT_EQ(0, ::sched_setaffinity(0, sizeof some, &some));
    EXPECT_EQ(static_cast<int>(wanted), UsableCores());
  }
}

}  // namespace velquin

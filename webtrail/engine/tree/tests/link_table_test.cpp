/*
 * Checks the link table in two halves: how it makes room for nodes, and how it finds an earlier
 * node with the same target. The first half follows the order traversal uses, EnsureCapacity for a
 * node number and then AddNode, through the growth steps, the link limit, low memory and the chunk
 * borders. The second half works on real directories in a temporary tree, because local targets
 * are compared as directories and not as text. A node that turns valid after it was added is
 * reported with NoteValidated before the next search. The last test holds the table's answers
 * against a plain search that keeps no index.
 */
#include "webtrail/engine/tree/link_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "platform/text_edges.h"
#include "webtrail/engine/local/local_lookup.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::TempDir;

// Adds nodes up to last as traversal does; each must fit without a question.
void AddNodes(LinkTable& table, int32_t last) {
  // The table must have been reset: on a new one EnsureCapacity(0) makes the root itself, and
  // AddNode would then return 1 where 0 is expected. A failed ASSERT leaves this helper alone, and
  // the calling test goes on.
  while (table.HighestNode() < last) {
    const int32_t n = table.HighestNode() + 1;
    ASSERT_EQ(TableRoom::Free, table.EnsureCapacity(n)) << n;
    ASSERT_EQ(n, table.AddNode());
    ASSERT_EQ(n, table.HighestNode());
    table[n].Name = "n" + std::to_string(n);
  }
}

TEST(EnsureCapacity, ResetGivesTenNodesThenGrowsInStepsOfTen) {
  LinkTable table;
  EXPECT_EQ(-1, table.HighestNode());
  EXPECT_EQ(0, table.MaxLinks()) << "no link limit";
  table.Reset();
  EXPECT_EQ(0, table.HighestNode());
  EXPECT_EQ(10, table.Capacity());
  // Capacity is the highest node number that fits, not a count: nodes 0 to 10 are eleven records
  // and still fit a capacity of 10, and node 11 is the first to need the step to 20.
  AddNodes(table, 10);
  EXPECT_EQ(10, table.Capacity());
  AddNodes(table, 11);
  EXPECT_EQ(20, table.Capacity());
  EXPECT_EQ("n5", table[5].Name);  // contents kept
  // The old default ceiling of 1500 is no limit now.
  AddNodes(table, 1600);
  EXPECT_EQ(1600, table.Capacity());
  EXPECT_EQ(TableRoom::Free, table.EnsureCapacity(1601));
  EXPECT_EQ(1600, table.HighestNode()) << "making room counts nothing";
  EXPECT_EQ(1601, table.AddNode());
}

TEST(EnsureCapacity, ResetEmptiesEveryNode) {
  LinkTable table;
  table.Reset();
  AddNodes(table, 15);
  table[3].Validated = Validation::Broken;
  table[3].Reference = 1;
  table.Reset();
  EXPECT_EQ(10, table.Capacity());
  EXPECT_EQ(0, table.HighestNode());
  // Node 3 is read although the highest node is 0 again; the reset table has room up to node 10,
  // and that room must be empty too.
  EXPECT_EQ("", table[3].Name);
  EXPECT_EQ(Validation::Unchecked, table[3].Validated);
  EXPECT_EQ(-1, table[3].Reference);
}

// A link limit of N holds N nodes, the root among them; nothing is made
// past it, and asking again gives the same answer.
TEST(EnsureCapacity, TheLinkLimitHoldsThatManyNodes) {
  // The limits lie below the first room of ten, on it, one past it, and further on both off and on
  // a step of ten. With 25 the root and nodes 1 to 24 fit, and node 25 is the first refused.
  for (int32_t limit : {25, 5, 10, 11, 40}) {
    LinkTable table;
    table.SetMaxLinks(limit);
    table.Reset();
    for (int32_t n = 1; n < limit; ++n) {
      ASSERT_EQ(TableRoom::Free, table.EnsureCapacity(n)) << limit << " node " << n;
      ASSERT_EQ(n, table.AddNode());
    }
    EXPECT_EQ(TableRoom::LimitReached, table.EnsureCapacity(limit)) << limit;
    EXPECT_EQ(TableRoom::LimitReached, table.EnsureCapacity(limit)) << limit;
    // Going on despite low memory does not lift the link limit.
    EXPECT_FALSE(table.GrowDespiteLowMemory(limit)) << limit;
    EXPECT_EQ(limit - 1, table.HighestNode());
  }
  LinkTable negative;
  negative.SetMaxLinks(-3);
  EXPECT_EQ(0, negative.MaxLinks()) << "no limit";
}

// The memory is asked for only when the table needs a new chunk: the first
// one holds 2^15 nodes, which the growth step of 10 passes at node 32761.
// With less available than that chunk, the growth waits for the user; one
// who goes on gets the room.
TEST(EnsureCapacity, LowMemoryOnlyWhenTheNextGrowthDoesNotFitTheAvailableMemory) {
  // Less than a chunk can ever take, since a chunk is rounded up to whole pages of 2 MB.
  int64_t available = 1 << 20;
  int reads = 0;
  LinkTable table;
  table.SetMemoryReader([&] {
    ++reads;
    return available;
  });
  table.Reset();
  AddNodes(table, 32760);
  EXPECT_EQ(0, reads) << "the first chunk takes no reading";
  // At capacity 32760 the table needs 32761 records, which the first chunk's 32768 hold. The next
  // step, to 32770, needs 32771 and so a second chunk, and that makes the table read the memory.
  const int32_t next = 32761;
  EXPECT_EQ(TableRoom::MemoryLow, table.EnsureCapacity(next));
  EXPECT_EQ(1 << 20, table.MemoryLeft());
  EXPECT_EQ(next - 1, table.HighestNode()) << "nothing made";
  EXPECT_TRUE(table.GrowDespiteLowMemory(next));
  EXPECT_EQ(next, table.AddNode());
  // Within the new chunk no memory is read again.
  reads = 0;
  // Node 37761 is still inside the second chunk, which holds nodes 32768 to 65535.
  AddNodes(table, next + 5000);
  EXPECT_EQ(0, reads);
  // Enough memory, or none known: the table grows without a question.
  for (int64_t figure : {int64_t{1} << 40, int64_t{0}}) {
    available = figure;
    LinkTable other;
    other.SetMemoryReader([&] { return available; });
    other.Reset();
    // Node 32778 lies in the second chunk, so the reader is asked on the way there. A figure of 0
    // has to mean that nothing is known; taken as an amount, it would be too little for the chunk
    // and AddNodes would fail.
    AddNodes(other, (1 << 15) + 10);
  }
}

TEST(EnsureCapacity, BeforeAnyResetTheTableStartsEmpty) {
  LinkTable table;
  // Asking for room on a table that was never reset does the reset as well, so the root is there
  // before AddNode is called.
  EXPECT_EQ(TableRoom::Free, table.EnsureCapacity(0));
  EXPECT_EQ(0, table.HighestNode());
  EXPECT_EQ(10, table.Capacity());
  LinkTable fresh;
  EXPECT_EQ(1, fresh.AddNode()) << "the root is node 0 of the reset table";
}

TEST(EnsureCapacity, ANewNodeStartsEmpty) {
  LinkTable table;
  table.Reset();
  AddNodes(table, 3);
  table.Reset();
  // Node 1 has room here but is not counted yet, so the text sits in a record that AddNode is
  // about to hand out and has to empty.
  table[1].Name = "left over";
  ASSERT_EQ(TableRoom::Free, table.EnsureCapacity(1));
  ASSERT_EQ(1, table.AddNode());
  EXPECT_EQ("", table[1].Name);
  EXPECT_EQ(-1, table[1].Parent);
}

// A large table: records keep their place as it grows past chunk after
// chunk, and each new one starts empty wherever it falls.
TEST(EnsureCapacity, RecordsStayPutAndStartEmptyAcrossManyChunks) {
  LinkTable table;
  // Above the last node added, so that the limit plays no part.
  table.SetMaxLinks(200000);
  table.Reset();
  std::vector<const LinkRecord*> places;
  // Both sides of the first two chunk borders: 32767 ends the first chunk and 32768 starts the
  // second, 65535 ends that and 65536 starts the third. Node 100000 lies inside the third, and
  // 150001 in the fourth, which starts at 131072.
  const std::vector<int32_t> watched = {1, 32767, 32768, 32769, 65535, 65536, 100000, 150001};
  for (int32_t n = 1; n <= 150001; ++n) {
    ASSERT_EQ(TableRoom::Free, table.EnsureCapacity(n));
    ASSERT_EQ(n, table.AddNode());
    LinkRecord& record = table[n];
    if (std::find(watched.begin(), watched.end(), n) != watched.end()) {
      EXPECT_EQ("", record.Name) << n;
      EXPECT_EQ(-1, record.Parent) << n;
      EXPECT_EQ(-1, record.Reference) << n;
      EXPECT_EQ(Validation::Unchecked, record.Validated) << n;
      EXPECT_FALSE(record.Parsed) << n;
      // The loop meets the watched numbers in rising order, so places[k] belongs to watched[k] as
      // long as that list stays sorted.
      places.push_back(&record);
    }
    record.Name = "n" + std::to_string(n % 1000);
    record.Parent = n - 1;
  }
  // Compared only after all the growth: a record copied to a new place would show another address,
  // and a damaged one another parent or name. Node 32768, for example, must still have parent
  // 32767 and the name "n768".
  for (size_t k = 0; k < watched.size(); ++k) {
    EXPECT_EQ(places[k], &table[watched[k]]) << watched[k] << " moved";
    EXPECT_EQ(watched[k] - 1, table[watched[k]].Parent) << watched[k];
    EXPECT_EQ("n" + std::to_string(watched[k] % 1000), table[watched[k]].Name) << watched[k];
  }
}

// A table whose local directories live in a temporary tree.
class FindDuplicateTest : public ::testing::Test {
 protected:
  void SetUp() override { table_.Reset(); }

  // Fills the root first, then appends nodes as traversal does.
  int32_t Add(const std::string& name, const std::string& location, Validation validated,
              const std::string& protocol = "", const std::string& host = "") {
    // The reset has already made node 0, so the first call fills it and adds nothing.
    int32_t n = 0;
    if (rootFilled_) {
      // EXPECT and not ASSERT, because a fatal assertion can stand only in a function that returns
      // void.
      EXPECT_EQ(TableRoom::Free, table_.EnsureCapacity(table_.HighestNode() + 1));
      n = table_.AddNode();
    }
    rootFilled_ = true;
    table_[n].Name = name;
    table_[n].Location = location;
    table_[n].Protocol = protocol;
    table_[n].Host = host;
    table_[n].Validated = validated;
    return n;
  }
  // Makes one level only, so a parent has to be made before its child. The returned path ends in a
  // slash, as the Location values of these tests mostly do.
  std::string Dir(const std::string& relative) {
    const std::string path = dir_.Path() + relative;
    ::mkdir(path.c_str(), 0755);
    return path + "/";
  }

  LinkTable table_;
  TempDir dir_;
  // A test that resets table_ itself must set this back to false, or its next Add would append
  // node 1 and leave the root empty.
  bool rootFilled_ = false;
};

TEST_F(FindDuplicateTest, SameDirectoryThroughOtherSpellingsIsADuplicate) {
  const std::string site = Dir("site");
  Dir("site/sub");
  ASSERT_EQ(0, ::symlink((dir_.Path() + "site").c_str(), (dir_.Path() + "alias").c_str()));
  Add("a.htm", site, Validation::Valid);
  // The nodes asked about stay Unchecked, so none of them can answer for the next one: each
  // spelling has to lead back to node 0.
  EXPECT_EQ(0, table_.FindDuplicate(Add("a.htm", site + "sub/../", Validation::Unchecked)));
  EXPECT_EQ(0, table_.FindDuplicate(Add("a.htm", site + "./", Validation::Unchecked)));
  EXPECT_EQ(0,
            table_.FindDuplicate(Add("a.htm", site + "sub/.././sub/../", Validation::Unchecked)));
  EXPECT_EQ(0, table_.FindDuplicate(Add("a.htm", dir_.Path() + "alias/", Validation::Unchecked)));
  EXPECT_EQ(0, table_.FindDuplicate(Add("a.htm", dir_.Path() + "/site//", Validation::Unchecked)));
  // Folded by their text as the lookup folds them, where the file system
  // could not follow: through a missing folder, a file, an escape.
  EXPECT_EQ(0, table_.FindDuplicate(Add("a.htm", site + "gone/../", Validation::Unchecked)));
  EXPECT_EQ(0, table_.FindDuplicate(Add("a.htm", site + "a.htm/../", Validation::Unchecked)));
  // The escape %73 is the letter s, so this names sub and goes back up, here without a closing
  // slash.
  EXPECT_EQ(0, table_.FindDuplicate(Add("a.htm", site + "%73ub/..", Validation::Unchecked)));
}

TEST_F(FindDuplicateTest, ALocationTooLongForTheSystemMatchesNothing) {
  const std::string site = Dir("site");
  // Linux takes paths of up to 4096 bytes, and 5000 slashes pass that. The second node with this
  // very text finds no match either, so equal text alone does not make two local nodes duplicates.
  const std::string tooLong = site + std::string(5000, '/');
  Add("a.htm", site, Validation::Valid);
  const int32_t first = Add("a.htm", tooLong, Validation::Valid);
  EXPECT_EQ(-1, table_.FindDuplicate(first)) << "its slashes would fold to the site";
  EXPECT_EQ(-1, table_.FindDuplicate(Add("a.htm", tooLong, Validation::Unchecked)));
  EXPECT_EQ(0, table_.FindDuplicate(Add("a.htm", site, Validation::Unchecked)));
}

TEST_F(FindDuplicateTest, DirectoriesWhoseFirstFilesShareANameStayApart) {
  dir_.Write("one/index.htm", "1");
  dir_.Write("two/index.htm", "2");
  // The nodes share their name and the directories hold a file of the same name, so the directory
  // itself is all that tells them apart.
  Add("page.htm", dir_.Path() + "one/", Validation::Valid);
  EXPECT_EQ(-1, table_.FindDuplicate(Add("page.htm", dir_.Path() + "two/", Validation::Unchecked)));
}

TEST_F(FindDuplicateTest, EmptyDirectoriesAreTwoDirectories) {
  const std::string first = Dir("empty1");
  const std::string second = Dir("empty2");
  Add("x.htm", first, Validation::Valid);
  EXPECT_EQ(-1, table_.FindDuplicate(Add("x.htm", second, Validation::Unchecked)));
  EXPECT_EQ(0, table_.FindDuplicate(Add("x.htm", first, Validation::Unchecked)));
}

TEST_F(FindDuplicateTest, AMissingDirectoryMatchesNothing) {
  dir_.Write("file.htm", "x");
  const std::string missing = dir_.Path() + "missing/";
  Add("x.htm", missing, Validation::Valid);
  // Name and Location are equal as text and node 0 is valid, yet there is no directory to compare.
  EXPECT_EQ(-1, table_.FindDuplicate(Add("x.htm", missing, Validation::Unchecked)));
  // A file is no directory either.
  Add("y.htm", dir_.Path() + "file.htm/", Validation::Valid);
  EXPECT_EQ(-1,
            table_.FindDuplicate(Add("y.htm", dir_.Path() + "file.htm/", Validation::Unchecked)));
  EXPECT_EQ(-1, table_.FindDuplicate(Add("z.htm", "", Validation::Unchecked)));
}

TEST_F(FindDuplicateTest, ADirectoryThatAppearsLaterMatchesFromThenOn) {
  const std::string later = dir_.Path() + "later/";
  Add("x.htm", later, Validation::Valid);
  const int32_t first = Add("x.htm", later, Validation::Unchecked);
  EXPECT_EQ(-1, table_.FindDuplicate(first));
  Dir("later");
  EXPECT_EQ(0, table_.FindDuplicate(Add("x.htm", later, Validation::Unchecked)));
  // The node that found nothing before is asked again: an earlier miss must not be kept as its
  // answer.
  EXPECT_EQ(0, table_.FindDuplicate(first));
}

// A valid node that waited for its directory comes before the nodes already
// filed there and found invalid: once its directory is there, it is the first
// match in node order.
TEST_F(FindDuplicateTest, ANodeThatWaitedIsFoundBeforeLaterInvalidOnes) {
  const std::string d = Dir("d");
  Add("root.htm", d, Validation::Valid);
  const int32_t waited = Add("x.htm", dir_.Path() + "later/", Validation::Valid);
  Add("x.htm", d, Validation::Broken);
  // Node 1 is valid but its directory is missing, and node 2 has the right directory but is
  // broken, so node 3 finds nothing.
  EXPECT_EQ(-1, table_.FindDuplicate(Add("x.htm", d, Validation::Unchecked)));
  // The link's target is relative to the folder that holds the link, so later now leads to d.
  ASSERT_EQ(0, ::symlink("d", (dir_.Path() + "later").c_str()));
  // A spelling not met before makes the search look at waiting nodes again.
  EXPECT_EQ(waited, table_.FindDuplicate(Add("x.htm", d + "./", Validation::Unchecked)));
  EXPECT_EQ(waited, table_.FindDuplicate(Add("x.htm", d, Validation::Unchecked)));
}

TEST_F(FindDuplicateTest, OnlyAnEarlierValidNodeCountsAtTheTimeOfTheCall) {
  const std::string site = Dir("site");
  Add("root.htm", site, Validation::Valid);
  const int32_t broken = Add("a.htm", site, Validation::Broken);
  const int32_t unchecked = Add("a.htm", site, Validation::Unchecked);
  const int32_t asked = Add("a.htm", site, Validation::Unchecked);
  EXPECT_EQ(-1, table_.FindDuplicate(asked));
  table_[unchecked].Validated = Validation::Valid;  // fetched on request after it was filed
  table_.NoteValidated(unchecked);
  EXPECT_EQ(unchecked, table_.FindDuplicate(asked));
  table_[broken].Validated = Validation::Valid;  // repaired: now the first in node order
  table_.NoteValidated(broken);
  EXPECT_EQ(broken, table_.FindDuplicate(asked));
  // No note is needed when a node stops being valid: the state is read at the time of the call,
  // and the answer falls back from node 1 to node 2.
  table_[broken].Validated = Validation::Unchecked;
  EXPECT_EQ(unchecked, table_.FindDuplicate(asked));
  // Later nodes never count, valid or not.
  table_[asked].Validated = Validation::Valid;
  EXPECT_EQ(-1, table_.FindDuplicate(broken));
  EXPECT_EQ(-1, table_.FindDuplicate(0));
}

TEST_F(FindDuplicateTest, NameProtocolAndHostCompareExactly) {
  const std::string site = Dir("site");
  Add("Page.htm", site, Validation::Valid);
  EXPECT_EQ(-1, table_.FindDuplicate(Add("page.htm", site, Validation::Unchecked)));
  EXPECT_EQ(-1, table_.FindDuplicate(Add("PAGE.HTM", site, Validation::Unchecked)));
  EXPECT_EQ(0, table_.FindDuplicate(Add("Page.htm", site, Validation::Unchecked)));

  // A node with a Protocol is remote and its Location is not looked up on disk, so /a/ need not
  // exist here.
  const int32_t remote = Add("x.htm", "/a/", Validation::Valid, "http", "host");
  EXPECT_EQ(remote,
            table_.FindDuplicate(Add("x.htm", "/a/", Validation::Unchecked, "http", "host")));
  EXPECT_EQ(-1, table_.FindDuplicate(Add("x.htm", "/a/", Validation::Unchecked, "http", "Host")));
  EXPECT_EQ(-1, table_.FindDuplicate(Add("x.htm", "/a/", Validation::Unchecked, "HTTP", "host")));
  EXPECT_EQ(-1, table_.FindDuplicate(Add("x.htm", "/a/", Validation::Unchecked, "ftp", "host")));
  // Remote locations compare as text.
  EXPECT_EQ(-1,
            table_.FindDuplicate(Add("x.htm", "/b/../a/", Validation::Unchecked, "http", "host")));
  EXPECT_EQ(-1, table_.FindDuplicate(Add("x.htm", "/a", Validation::Unchecked, "http", "host")));
  // A remote node whose Location names a local directory is still remote.
  Add("y.htm", site, Validation::Valid);
  EXPECT_EQ(-1, table_.FindDuplicate(Add("y.htm", site, Validation::Unchecked, "http", "host")));
}

TEST_F(FindDuplicateTest, NodesThatDoNotExistHaveNoDuplicate) {
  const std::string site = Dir("site");
  Add("a.htm", site, Validation::Valid);
  Add("a.htm", site, Validation::Unchecked);
  EXPECT_EQ(-1, table_.FindDuplicate(-1));
  // The table holds nodes 0 and 1. Number 2 has room but no node, while 500 lies past the room as
  // well; both must be turned down before a record is read.
  EXPECT_EQ(-1, table_.FindDuplicate(2));
  EXPECT_EQ(-1, table_.FindDuplicate(500));
  EXPECT_EQ(0, table_.FindDuplicate(1));
}

TEST_F(FindDuplicateTest, AResetForgetsEveryEarlierTarget) {
  const std::string one = Dir("one");
  const std::string two = Dir("two");
  Add("a.htm", one, Validation::Valid);
  EXPECT_EQ(0, table_.FindDuplicate(Add("a.htm", one, Validation::Unchecked)));
  table_.Reset();
  rootFilled_ = false;
  Add("b.htm", two, Validation::Valid);
  // Node 0 is now b.htm in another directory. A target kept from before the reset would still name
  // node 0 for a.htm in the first one.
  EXPECT_EQ(-1, table_.FindDuplicate(Add("a.htm", one, Validation::Unchecked)));
}

// The rule written plainly: every earlier node, each directory looked up
// again, as a check on the index.
int32_t PlainDuplicate(const LinkTable& table, int32_t p) {
  // Goes to the file system on each call, so it sees directories as they are now. An empty
  // location, one that cannot be served, a missing path and a plain file all count as no
  // directory.
  auto identity = [](const std::string& location, struct stat& info) {
    const std::optional<std::string> served = ServedDirectory(WithSlash(location));
    return !location.empty() && served && ::stat(served->c_str(), &info) == 0 &&
           S_ISDIR(info.st_mode);
  };
  struct stat mine {};
  const LinkRecord& node = table[p];
  const bool local = node.Protocol.empty();
  if (local && !identity(node.Location, mine)) return -1;
  // Rising order makes the first match the lowest node number, which is the answer the table must
  // give too.
  for (int32_t i = 0; i < p; ++i) {
    const LinkRecord& other = table[i];
    if (other.Name != node.Name || other.Protocol != node.Protocol || other.Host != node.Host ||
        other.Validated != Validation::Valid) {
      continue;
    }
    struct stat theirs {};
    // Device and inode together identify a directory whatever its spelling; an inode number alone
    // can occur again on another file system. Remote nodes compare the Location text.
    if (local ? identity(other.Location, theirs) && theirs.st_dev == mine.st_dev &&
                    theirs.st_ino == mine.st_ino
              : other.Location == node.Location) {
      return i;
    }
  }
  return -1;
}

TEST_F(FindDuplicateTest, AgreesWithThePlainRuleOnAMixedTable) {
  Dir("a");
  Dir("a/b");
  Dir("c");
  const std::vector<std::string> locations{dir_.Path() + "a/",
                                           dir_.Path() + "a/b/../",
                                           dir_.Path() + "a/b/",
                                           dir_.Path() + "c/",
                                           dir_.Path() + "c/../a/b/",
                                           dir_.Path() + "gone/",
                                           dir_.Path() + "gone/../a/",
                                           dir_.Path() + std::string(4100, '/') + "a/",
                                           "/x/",
                                           "/y/"};
  const std::vector<std::string> names{"index.htm", "Index.htm", "pic.gif", "<default>"};
  const std::vector<Validation> states{Validation::Valid, Validation::Broken,
                                       Validation::Unchecked};
  table_.SetMaxLinks(5000);
  // A fixed start gives the same table on each run, so a failing node can be found again.
  uint32_t seed = 7;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short cycles, so the number is taken from the
    // upper half.
    return (seed >> 16) % range;
  };
  for (int32_t n = 0; n < 1500; ++n) {
    const size_t place = next(static_cast<uint32_t>(locations.size()));
    const std::string& location = locations[place];
    // Places 8 and 9 are /x/ and /y/, the remote ones; the 8 has to follow any change to the local
    // entries above them.
    const bool remote = place >= 8;
    Add(names[next(static_cast<uint32_t>(names.size()))], location, Validation::Unchecked,
        remote ? "http" : "", remote ? "host" : "");
    if (n % 3 == 0) {
      // Any node from 0 to n. Asking while the table still grows mixes searches with later
      // additions and changes of state, which one pass at the end would not do.
      const int32_t p = static_cast<int32_t>(next(static_cast<uint32_t>(n + 1)));
      ASSERT_EQ(PlainDuplicate(table_, p), table_.FindDuplicate(p)) << "node " << p;
    }
    // Some nodes change state after they were filed; a node that becomes
    // valid then is noted, as the callers do.
    const int32_t changed = static_cast<int32_t>(next(static_cast<uint32_t>(n + 1)));
    table_[changed].Validated = states[next(static_cast<uint32_t>(states.size()))];
    if (table_[changed].Validated == Validation::Valid) table_.NoteValidated(changed);
  }
  // Once more for each node, now that all states are settled.
  for (int32_t p = 0; p <= table_.HighestNode(); ++p) {
    ASSERT_EQ(PlainDuplicate(table_, p), table_.FindDuplicate(p)) << "node " << p;
  }
}

}  // namespace
}  // namespace velquin::webtrail

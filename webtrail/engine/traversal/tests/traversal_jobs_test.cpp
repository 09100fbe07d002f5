// The documents of a level read on worker threads give the same tree as
// reading them one after another: random sites traversed with 1 and 8 jobs.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/testing/address_space.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"
#include "webtrail/engine/traversal/traversal.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;

class NoFetch : public RemoteFetcher {
 public:
  int GetRemoteFile(const std::string&, const std::string&, const std::string&,
                    std::string&) override {
    return 0;
  }
};

// Pages in a few folders, each linking to pages, images, folders, style
// sheets and targets that are not there, spelled in the ways a site spells
// them.
void WriteRandomSite(const TempDir& site, unsigned seed) {
  std::mt19937 random(seed);
  const std::vector<std::string> folders{"", "a/", "b/", "a/c/"};
  const int pages = 8 + static_cast<int>(random() % 25);
  auto pageName = [](int k) { return "p" + std::to_string(k) + ".htm"; };
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  for (int k = 0; k < pages; ++k) {
    std::string body = "<html><body background=\"bg.gif\" id=\"b" + std::to_string(k) + "\">";
    const int links = static_cast<int>(random() % 14);
    for (int l = 0; l < links; ++l) {
      const std::string target = pageName(static_cast<int>(pick(static_cast<size_t>(pages) + 3)));
      const std::string up = folders[pick(folders.size())].empty() ? "" : "../";
      switch (pick(19)) {
        case 0: body += "<a href=\"" + target + "\">x</a>"; break;
        case 1: body += "<A HREF = " + up + "b/" + target + ">y</A>"; break;
        case 2: body += "<a href='a/c/" + target + "#part'>z</a>"; break;
        case 3: body += "<img src=\"img/i" + std::to_string(pick(4)) + ".gif\" alt=\"i\">"; break;
        case 4: body += "<a href=\"a/../" + target + "?q=1\">q</a>"; break;
        case 5: body += "<a href=\"mailto:someone@example.invalid\">m</a>"; break;
        case 6:
          body +=
              "<a href=\"http://example.invalid/" + target + (l % 2 ? "?id=1" : "") + "\">r</a>";
          break;
        case 7: body += "<a href=\"a/\">folder</a>"; break;
        case 8: body += "<a href=\"#top\">top</a>"; break;
        case 9: body += "<a title=\"see href=" + target + "\" href=./" + target + ">t</a>"; break;
        case 10:
          body += "<a href=\"no" + std::to_string(pick(3)) + "/" + target + "\">n</a>";
          break;
        case 11:
          body += "<a href=\"/" + folders[pick(folders.size())] + target + "#abs\">abs</a>";
          break;
        case 12: body += "<a href=\"javascript:void(0)\">js</a>"; break;
        case 13: body += "<script src=\"//cdn.example.invalid/lib/x.js\"></script>"; break;
        case 14: body += "<script src=\"" + target + "\"></script>"; break;
        case 15: body += "<a href=\"" + up + "a\">a folder by its name</a>"; break;
        case 16: body += "<link rel=\"stylesheet\" href=\"" + up + "s.css\">"; break;
        case 17: body += "<p style=\"background:url(" + up + "img/i1.gif)\">s</p>"; break;
        default: body += "<p>text <b>" + target + "</b></p>"; break;
      }
    }
    body += "</body></html>";
    site.Write(folders[pick(folders.size())] + pageName(k), body);
  }
  // The first link is absolute, so the logical directory is asked for once,
  // at the root, before any stop.
  site.Write("index.htm",
             "<a href=/a/p1.htm id=first>abs</a>"
             "<a href=p0.htm>0</a><a href=a/p1.htm>1</a><a href=b/p2.htm>2</a>"
             "<a href=a/c/p3.htm>3</a><a href=a/index.html>a</a>");
  site.Write("a/index.html", "<a href=../index.htm>up</a><a href=c/p4.htm>4</a>");
  site.Write("s.css",
             "@import 'a/t.css'; p{background:url(img/i0.gif)} q{background:url(gone.png)}");
  site.Write("a/t.css", "p{background:url(../img/i1.gif)}");
  site.Write("img/i0.gif", "GIF89a");
  site.Write("img/i1.gif", "GIF89a");
  site.Write("bg.gif", "GIF89a");
  ::mkdir((site.Path() + "b/p5.htm").c_str(), 0755);  // a folder where a page may be linked
}

// Every row and every field of its node, as one text per row, with a remote
// link's query last; "R" marks a resource reference.
std::vector<std::string> TreeAndNodes(const OutlineRows& rows, const LinkTable& table,
                                      const LinkTraversal& traversal) {
  std::vector<std::string> lines;
  for (int32_t row = 0; row < rows.RowCount(); ++row) {
    const int32_t n = rows.Node(row);
    const LinkRecord& node = table[n];
    lines.push_back(std::string(traversal.IsResource(n) ? "R " : "") +
                    std::to_string(rows.Indent(row)) + " " + rows.Text(row) + " #" +
                    std::to_string(n) + " " + node.Name + "|" + std::to_string(node.Size) + "|" +
                    node.Created + "|" + node.Location + "|" + node.Host + "|" + node.Protocol +
                    "|" + std::to_string(static_cast<int>(node.Validated)) + "|" +
                    std::to_string(node.Parsed) + "|" + std::to_string(node.Parent) + "|" +
                    std::to_string(node.Level) + "|" + std::to_string(node.Reference) + "|" +
                    std::string(traversal.RemoteQuery(n)));
  }
  return lines;
}

struct Traversed {
  std::vector<std::string> tree;
  std::vector<std::string> fragments;  // as told, with their nodes
  // The questions asked, each with the number of rows when it came.
  std::vector<std::string> questions;
  // The anchors noted by each node that read its document, sorted.
  std::vector<std::string> anchors;
  TraversalOutcome outcome = TraversalOutcome::Complete;
};

// The scripted user, noting how far the tree had grown at each question.
class NotingInteraction : public ScriptedInteraction {
 public:
  explicit NotingInteraction(const OutlineRows& rows, std::vector<std::string>& questions)
      : rows_(rows), questions_(questions) {}
  std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override {
    questions_.push_back(std::to_string(rows_.RowCount()) + " rows: " + prompt);
    return ScriptedInteraction::inputBox(prompt, title, defaultText);
  }

 private:
  const OutlineRows& rows_;
  std::vector<std::string>& questions_;
};

// rowsBeforeStop: Stop is pressed at the first yield once the tree has that
// many rows; 0 for none. tellFragments: whether fragments are asked for,
// which has the workers' links unpacked.
Traversed Traverse(const TempDir& site, int jobs, int32_t rowsBeforeStop = 0,
                   bool allReferences = false, bool tellFragments = true) {
  Traversed run;
  OutlineRows rows;
  NotingInteraction ui(rows, run.questions);
  ui.AnswerInput(site.Path());
  LinkTable table;
  table.SetMaxLinks(1000000);
  NoFetch fetcher;
  LinkTraversal traversal(ui, table, rows, fetcher);
  traversal.SetDataDirectory(site.Path());
  traversal.SetJobs(jobs);
  traversal.SetAllReferences(allReferences);
  traversal.SetAnchorsWanted(tellFragments);
  if (rowsBeforeStop > 0) {
    ui.onYield = [&] {
      if (rows.RowCount() >= rowsBeforeStop) traversal.RequestStop();
    };
  }
  if (tellFragments) {
    traversal.SetFragmentObserver([&run](int32_t node, std::string_view fragment) {
      run.fragments.push_back("#" + std::to_string(node) + " " + std::string(fragment));
    });
  }
  run.outcome = traversal.TraverseLinks("index.htm", TraversalMode::Local);
  run.tree = TreeAndNodes(rows, table, traversal);
  for (int32_t n = 0; n <= table.HighestNode(); ++n) {
    if (const DocumentAnchors* anchors = traversal.AnchorsRead(n)) {
      const std::unordered_set<std::string> set = anchors->names.ToSet();
      std::vector<std::string> names(set.begin(), set.end());
      std::sort(names.begin(), names.end());
      for (const std::string& name : names) run.anchors.push_back(std::to_string(n) + " " + name);
    }
  }
  return run;
}

TEST(TraversalJobs, EightJobsBuildTheTreeOfOne) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    TempDir site;
    WriteRandomSite(site, seed);
    const Traversed one = Traverse(site, 1);
    const Traversed eight = Traverse(site, 8);
    ASSERT_GT(one.tree.size(), 5u) << "seed " << seed;
    EXPECT_EQ(TraversalOutcome::Complete, eight.outcome) << "seed " << seed;
    EXPECT_EQ(one.tree, eight.tree) << "seed " << seed;
    EXPECT_EQ(one.fragments, eight.fragments) << "seed " << seed;
    EXPECT_EQ(one.anchors, eight.anchors) << "seed " << seed;
    EXPECT_FALSE(one.anchors.empty()) << "seed " << seed;
    EXPECT_EQ(one.questions, eight.questions) << "seed " << seed;
    // Without fragments asked for, the workers' links are not unpacked.
    EXPECT_EQ(one.tree, Traverse(site, 8, 0, false, false).tree) << "seed " << seed;
    // Resource references are looked up by the workers without being read.
    EXPECT_EQ(Traverse(site, 1, 0, true).tree, Traverse(site, 8, 0, true).tree) << "seed " << seed;
    EXPECT_EQ(Traverse(site, 1, 0, true, false).tree, Traverse(site, 8, 0, true, false).tree)
        << "seed " << seed;
  }
}

// The first absolute link stands in a page that a worker reads: the
// question comes at the same row, with the same text, whatever the jobs.
TEST(TraversalJobs, AnAbsoluteLinkReadByAWorkerAsksAtTheSameMoment) {
  TempDir site;
  site.Write("index.htm", "<a href=a.htm>a</a><a href=b.htm>b</a><a href=c/d.htm>d</a>");
  site.Write("a.htm", "<a href=b.htm>b</a><img src=x.gif>");
  site.Write("b.htm", "<a href=a.htm>a</a><a href=\"/c/d.htm#top\">d</a><a href=/e.htm>e</a>");
  site.Write("c/d.htm", "<a href=../a.htm>a</a>");
  site.Write("e.htm", "");
  for (bool tellFragments : {true, false}) {
    const Traversed one = Traverse(site, 1, 0, false, tellFragments);
    const Traversed eight = Traverse(site, 8, 0, false, tellFragments);
    ASSERT_EQ(1u, one.questions.size());
    EXPECT_EQ(one.questions, eight.questions);
    EXPECT_EQ(one.tree, eight.tree);
    EXPECT_EQ(one.fragments, eight.fragments);
  }
}

TEST(TraversalJobs, AStopLeavesTheSameRowsWhateverTheJobs) {
  for (unsigned seed = 1; seed <= 10; ++seed) {
    TempDir site;
    WriteRandomSite(site, seed);
    const size_t whole = Traverse(site, 1).tree.size();
    const int32_t stopAt = static_cast<int32_t>(whole / 2) + 1;
    const Traversed one = Traverse(site, 1, stopAt);
    const Traversed eight = Traverse(site, 8, stopAt);
    EXPECT_EQ(TraversalOutcome::Stopped, eight.outcome) << "seed " << seed;
    EXPECT_EQ(one.tree, eight.tree) << "seed " << seed;
  }
}

// Runs in a child process whose address space has room for a few threads
// at most: the pool cannot start all its workers, so it is done without,
// and the tree is still that of one job. The exit status tells the outcome.
[[noreturn]] void TraverseWithRoomForFewThreads(const TempDir& site,
                                                const std::vector<std::string>& expected) {
  if (!velquin::testing::CapAddressSpace(20u << 20)) std::_Exit(4);
  const Traversed eight = Traverse(site, 8);
  std::_Exit(eight.outcome == TraversalOutcome::Complete && eight.tree == expected ? 0 : 1);
}

TEST(TraversalJobsDeathTest, WithoutThreadsToBeHadTheTraversalReadsEveryDocumentItself) {
  TempDir site;
  WriteRandomSite(site, 7);
  const std::vector<std::string> one = Traverse(site, 1).tree;
  EXPECT_EXIT(TraverseWithRoomForFewThreads(site, one), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace velquin::webtrail

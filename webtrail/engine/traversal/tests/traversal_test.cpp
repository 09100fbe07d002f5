/*
 * Runs a LinkTraversal over small sites written into a temporary directory and checks the outline
 * rows, link records and prompts it leaves behind. Each test writes its pages, queues the answers
 * the user would give, traverses, and then reads the results back through the rows, which lead to
 * records in the link table. The order matters: a prompt is answered from the script, so its reply
 * has to be queued before the traversal that asks. Remote documents come from a map, so no test
 * needs a network. Several tests repeat the same site with one job and with four, because both
 * must give the same tree.
 */
#include "webtrail/engine/traversal/traversal.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <map>

#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"
#include "webtrail/engine/remote/temp_directory.h"
#include "webtrail/engine/traversal/questions.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;

// Serves remote documents from a map instead of the network, and records calls.
class MapFetcher : public RemoteFetcher {
 public:
  std::map<std::string, std::string> documents;  // "host path" -> body
  // Holds requests in the same "host path" form, in the order they came, so a test can also prove
  // that nothing was fetched.
  std::vector<std::string> calls;
  // Returns 1 when the body was written to localPath and 0 when the document is unknown; the last
  // string argument is left untouched in both cases.
  int GetRemoteFile(const std::string& host, const std::string& remotePath,
                    const std::string& localPath, std::string&) override {
    // Recorded before the lookup, so a fetch that fails is counted too.
    calls.push_back(host + " " + remotePath);
    auto found = documents.find(host + " " + remotePath);
    if (found == documents.end()) return 0;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before success is returned.
    std::ofstream(localPath, std::ios::binary) << found->second;
    return 1;
  }
};

// GoogleTest builds a new fixture for each test, so rows, prompts, answers and kept queries do not
// pass from one test to the next. Within a test they do: a second traversal uses the same table,
// and the prompts add up unless the test clears them.
class TraversalTest : public ::testing::Test {
 protected:
  TraversalTest() : traversal_(ui_, table_, rows_, fetcher_) {
    // The path ends with a slash, which is why the tests append file names to it directly.
    traversal_.SetDataDirectory(site_.Path());
  }
  // The destructor body runs before the members are destroyed, so the folder for fetched copies
  // goes while the traversal still exists.
  ~TraversalTest() override { RemoveTempDirectory(); }

  // The root is named relative to the data directory. The rows of an earlier traversal are
  // replaced, so row numbers have to be looked up again after each call.
  TraversalOutcome Traverse(const std::string& root, TraversalMode mode = TraversalMode::Local) {
    return traversal_.TraverseLinks(root, mode);
  }
  // "indent:text" of every row, in row order.
  std::vector<std::string> Tree() const {
    // One string per row checks text, order and depth at once: "2:a1.htm" is a row two levels
    // below the root.
    std::vector<std::string> lines;
    for (int32_t row = 0; row < rows_.RowCount(); ++row)
      lines.push_back(std::to_string(rows_.Indent(row)) + ":" + rows_.Text(row));
    return lines;
  }
  // Row and node numbers differ, because rows follow the tree and nodes follow discovery. In the
  // level-by-level test below, row 2 is a1.htm but node 3.
  const LinkRecord& NodeOfRow(int32_t row) const { return table_[rows_.Node(row)]; }
  // Finds the first row with exactly this text, brackets included, or returns -1. Repeated links
  // share a text, so later ones cannot be found this way.
  int32_t RowOf(const std::string& text) const {
    for (int32_t row = 0; row < rows_.RowCount(); ++row)
      if (rows_.Text(row) == text) return row;
    return -1;
  }

  // Members are built in this order and destroyed in reverse. The traversal is given the four
  // objects before it, so it has to stay last to be built after them and go first.
  TempDir site_;
  ScriptedInteraction ui_;
  LinkTable table_;
  OutlineRows rows_;
  MapFetcher fetcher_;
  LinkTraversal traversal_;
};

using Lines = std::vector<std::string>;

// A root that cannot be found still gets node 0 and a row, so the user sees what was asked for,
// and the traversal counts as complete.
TEST_F(TraversalTest, MissingRootIsOneBrokenRow) {
  EXPECT_EQ(TraversalOutcome::Complete, Traverse("nothere.htm"));
  EXPECT_EQ(Lines{"0:nothere.htm"}, Tree());
  EXPECT_EQ(Validation::Broken, table_[0].Validated);
  // The location is the folder part alone; the name is stored apart from it.
  EXPECT_EQ(site_.Path(), table_[0].Location);
  EXPECT_EQ(0, table_.HighestNode());
  EXPECT_EQ("Traversing links...", ui_.statuses.front());
}

TEST_F(TraversalTest, ReadsLevelByLevelInTreeOrder) {
  // The pages mix double quotes, single quotes and, in a1.htm, no quotes at all; each form has to
  // yield a link.
  site_.Write("index.htm", "<a href=\"a.htm\">a</a><a href='b.htm'>b</a>");
  site_.Write("a.htm", "<a href=\"a1.htm\"></a><a href=\"a2.htm\"></a>");
  site_.Write("b.htm", "<a href=\"b1.htm\"></a>");
  site_.Write("a1.htm", "<img src=deep.gif>");
  site_.Write("a2.htm", "");
  site_.Write("b1.htm", "");
  site_.Write("deep.gif", "GIF");
  EXPECT_EQ(TraversalOutcome::Complete, Traverse("index.htm"));
  // Rows run depth first: the children of a.htm stand before b.htm, although b.htm was found
  // earlier than they were.
  EXPECT_EQ((Lines{"0:index.htm", "1:a.htm", "2:a1.htm", "3:deep.gif", "2:a2.htm", "1:b.htm",
                   "2:b1.htm"}),
            Tree());
  // Node numbers follow discovery: level by level, each level in tree order.
  std::vector<std::string> byNode;
  for (int32_t n = 0; n <= table_.HighestNode(); ++n) byNode.push_back(table_[n].Name);
  EXPECT_EQ((Lines{"index.htm", "a.htm", "b.htm", "a1.htm", "a2.htm", "b1.htm", "deep.gif"}),
            byNode);
  // Row 3 is deep.gif, the last node found (6) but the fourth row.
  const LinkRecord& deep = NodeOfRow(3);
  EXPECT_EQ(3, deep.Level);
  EXPECT_EQ(Validation::Valid, deep.Validated);
  EXPECT_FALSE(deep.Parsed) << "an image is valid but not read";
  // The size is in bytes: the file holds the three letters "GIF".
  EXPECT_EQ(3, deep.Size);
  EXPECT_TRUE(table_[1].Parsed);
  EXPECT_EQ(0, rows_.SelectedRow()) << "row 0 is selected at the end";
  EXPECT_TRUE(rows_.Expanded(0));
  EXPECT_TRUE(ui_.prompts.empty());
}

TEST_F(TraversalTest, SelfLinksAreRepeatedTargetsAndNotReadAgain) {
  // The second link differs only by "./", which has to be folded away before the two can be seen
  // as the same document.
  site_.Write("index.htm", "<a href=\"index.htm\">1</a> <a href=\"./index.htm\">2</a>");
  Traverse("index.htm");
  EXPECT_EQ((Lines{"0:index.htm", "1:index.htm", "1:index.htm"}), Tree());
  for (int32_t row : {1, 2}) {
    // Reference holds the node number of the first record for the same document, here the root's
    // 0; a link that repeats nothing has -1.
    EXPECT_EQ(0, NodeOfRow(row).Reference) << row;
    EXPECT_EQ(Validation::Valid, NodeOfRow(row).Validated);
    EXPECT_TRUE(NodeOfRow(row).Parsed);
    // A repeated target takes over what is known of the first one, so its row shows the same state
    // and size without another read.
    EXPECT_EQ(table_[0].Size, NodeOfRow(row).Size);
  }
}

// A page that names itself in a way the file system cannot follow: the
// lookup folds the path by its text, and so must the duplicate search, or the
// page is read again and again until MaxLinks.
TEST_F(TraversalTest, ASelfLinkThatOnlyTheLookupCanFollowIsReadOnce) {
  // One way of writing the self link, with the state its row must end in and the messages its
  // lookup brings up.
  struct Case {
    const char* what;
    std::string href;
    Validation child;
    std::vector<std::string> messages;
  };
  // Linux takes paths of up to 4096 bytes, so 4100 slashes are just too many and 1 << 20 (1048576)
  // are far beyond. The first three paths are short and fold to index.htm as text, though the
  // folders they pass through are missing or are no folders.
  const Case cases[] = {
      {"through a missing folder", "nosuchdir/../index.htm", Validation::Valid, {}},
      {"through a file taken for a folder", "index.htm/../index.htm", Validation::Valid, {}},
      {"through a missing folder, escaped", "no%20such/%2E%2E/index.htm", Validation::Valid, {}},
      {"4100 slashes: too long for the system",
       std::string(4100, '/'),
       Validation::Broken,
       {"ERROR 52 occurred trying to get Mappings."}},
      {"1 MB of slashes",
       std::string(1 << 20, '/'),
       Validation::Broken,
       {"ERROR 52 occurred trying to get Mappings."}},
      {"a relative path too long for the system",
       "a/" + std::string(4100, '/') + "index.htm",
       Validation::Broken,
       {"ERROR 52 occurred trying to get Mappings."}},
  };
  bool askedForAbsolutePaths = false;  // asked once for the data directory
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    site_.Write("index.htm", "<a href=\"" + c.href + "\">self</a>");
    // Only an href that starts with a slash brings up the question about absolute paths. Two cases
    // do, but the answer to the first is kept, so a second scripted answer would be left over.
    if (c.href.front() == '/' && !askedForAbsolutePaths) {
      ui_.AnswerInput("");  // the data directory
      askedForAbsolutePaths = true;
    }
    for (const std::string& message : c.messages) ui_.Acknowledge(message);
    ASSERT_EQ(TraversalOutcome::Complete, Traverse("index.htm"));
    ASSERT_EQ(2, rows_.RowCount());
    // The root and one child. If the self link were read as a new page, each reading would add
    // another node.
    EXPECT_EQ(1, table_.HighestNode());
    const LinkRecord& child = NodeOfRow(1);
    EXPECT_EQ(c.child, child.Validated);
    // A valid child repeats node 0. A broken one was never matched to a document, so it keeps -1.
    EXPECT_EQ(c.child == Validation::Valid ? 0 : -1, child.Reference);
    // Checks one thing only: a broken child must not be marked as read. For a valid child the
    // condition holds whatever Parsed says.
    EXPECT_FALSE(c.child == Validation::Broken && child.Parsed);
  }
}

TEST_F(TraversalTest, NonFileSchemesAreValidAndNeverLookedUp) {
  // Five links with a scheme fill rows 1 to 5. The sixth, "c:x.htm", looks like a scheme but is
  // taken as a file name, and no such file exists.
  site_.Write("index.htm",
              "<a href=\"mailto:me@example.org\">m</a><a href=\"MAILTO:You@Example.org\">M</a>"
              "<a href=\"javascript:void(0)\">j</a><a href=\"tel:+4912345\">t</a>"
              "<img src=\"data:image/png;base64,AAAA\"><a href=\"c:x.htm\">drive-like</a>");
  Traverse("index.htm");
  ASSERT_EQ(7, rows_.RowCount());
  for (int32_t row = 1; row <= 5; ++row) {
    EXPECT_EQ(Validation::Valid, NodeOfRow(row).Validated) << rows_.Text(row);
    // Parsed is set although nothing was read: there is nothing further to read behind such a
    // link.
    EXPECT_TRUE(NodeOfRow(row).Parsed) << rows_.Text(row);
  }
  EXPECT_EQ("data:image/png;base64,AAAA", NodeOfRow(5).Name);
  EXPECT_EQ("", NodeOfRow(5).Location) << "stored whole, with no place";
  EXPECT_EQ(site_.Path(), NodeOfRow(1).Location) << "a mail link is placed as any link";
  EXPECT_EQ(Validation::Broken, NodeOfRow(6).Validated) << "a one-letter prefix is not a scheme";

  // The same reference again is a repeated target, mail links and others alike.
  site_.Write("index.htm",
              "<a href=\"tel:+4912345\">1</a><a href=\"tel:+4912345\">2</a>"
              "<a href=\"tel:+49999\">3</a><a href=\"mailto:a@b\">4</a>"
              "<a href=\"mailto:a@b\">5</a>");
  Traverse("index.htm");
  // Rows 1 and 3 share the scheme but not the number, so only row 2 repeats row 1. Row 5 repeats
  // row 4 in the same way.
  EXPECT_EQ(-1, NodeOfRow(1).Reference);
  EXPECT_EQ(rows_.Node(1), NodeOfRow(2).Reference);
  EXPECT_EQ(-1, NodeOfRow(3).Reference);
  EXPECT_EQ(rows_.Node(4), NodeOfRow(5).Reference);
}

TEST_F(TraversalTest, RemoteLinksStayUncheckedInSquareBrackets) {
  site_.Write("index.htm",
              "<a href=\"http://example.invalid/docs/page.htm\">r</a><a "
              "href=\"http://example.invalid\">s</a>"
              "<a href=\"http://example.invalid/wiki/Special:Search\">w</a>");
  Traverse("index.htm");
  // Brackets mark a remote row. A link without a file name, such as a bare host, is shown as
  // <default>.
  EXPECT_EQ((Lines{"0:index.htm", "1:[page.htm]", "1:[<default>]", "1:[Special:Search]"}), Tree());
  EXPECT_EQ(Validation::Unchecked, NodeOfRow(3).Validated)
      << "a colon in a remote name is no scheme";
  const LinkRecord& remote = NodeOfRow(1);
  EXPECT_EQ("http", remote.Protocol);
  EXPECT_EQ("example.invalid", remote.Host);
  // A remote location is the folder on the host, with a slash at both ends. A bare host has no
  // path, so its location below is empty rather than "/".
  EXPECT_EQ("/docs/", remote.Location);
  EXPECT_EQ(Validation::Unchecked, remote.Validated);
  EXPECT_EQ("", NodeOfRow(2).Location);
  // A local traversal must never reach for the network, whatever the page links to.
  EXPECT_TRUE(fetcher_.calls.empty());
}

// The node's Name is cut at "?" as the tree shows it; the query stays beside
// the node for a remote check, also for the links of a fetched document.
TEST_F(TraversalTest, ARemoteLinksQueryIsKeptBesideItsNode) {
  // The first link carries a character reference, an escape and a fragment, to show which part
  // each step takes away; the second names the same page without a query.
  site_.Write("index.htm",
              "<a href=\"http://example.invalid/page.php?id=3&amp;x=%20#top\">q</a>"
              "<a href=\"http://example.invalid/page.php\">p</a>"
              "<a href=\"local.htm?id=4\">l</a>"
              "<a href=\"http://example.invalid/docs/\">d</a>");
  site_.Write("local.htm", "");
  fetcher_.documents["example.invalid /docs/"] = "<a href=\"next.htm?page=2\">n</a>";
  Traverse("index.htm");
  ASSERT_EQ((Lines{"0:index.htm", "1:[page.php]", "1:[page.php]", "1:local.htm", "1:[<default>]"}),
            Tree());
  EXPECT_EQ("page.php", NodeOfRow(1).Name);
  // "&amp;" has become "&" and "#top" is cut off, but "%20" stays, since the query goes back to a
  // server in its escaped form.
  EXPECT_EQ("?id=3&x=%20", traversal_.RemoteQuery(rows_.Node(1)));
  EXPECT_EQ("", traversal_.RemoteQuery(rows_.Node(2)));
  EXPECT_EQ("", traversal_.RemoteQuery(rows_.Node(3))) << "a local lookup takes the file alone";
  // Row 4 is the link to /docs/. Its one child is inserted right below it, as row 5.
  traversal_.ExpandNode(4, TraversalMode::Remote);
  ASSERT_EQ("[next.htm]", rows_.Text(5));
  EXPECT_EQ("?page=2", traversal_.RemoteQuery(rows_.Node(5)));
  // A new traversal forgets them.
  site_.Write("index.htm", "<a href=\"http://example.invalid/page.php\">p</a>");
  Traverse("index.htm");
  // Node 1 carried "?id=3&x=%20" before. Node numbers are used again, so a query left over from
  // the last traversal would show up here.
  EXPECT_EQ("", traversal_.RemoteQuery(1));
}

TEST_F(TraversalTest, AbsoluteLinksAskOnceAndAnEmptyAnswerTakesTheDataDirectory) {
  site_.Write("index.htm", "<a href=\"/top.htm\">1</a><a href=\"/sub/x.htm\">2</a>");
  site_.Write("top.htm", "");
  site_.Write("sub/x.htm", "");
  // The second argument is the prompt expected. It names /top.htm, the first absolute link met;
  // /sub/x.htm uses the same answer without asking.
  ui_.AnswerInput("",
                  "Link Reference \"/top.htm\" is an Absolute Path Name.  \n Enter the Logical "
                  "Default Data Directory from which to Apply the Link Reference.  \n The answer "
                  "is kept for this data directory until Webtrail is closed.");
  Traverse("index.htm");
  ASSERT_EQ(1u, ui_.prompts.size());
  EXPECT_EQ("        Absolute Path Detected        ", ui_.prompts[0].title);
  EXPECT_EQ(site_.Path(), ui_.prompts[0].defaultText);
  EXPECT_EQ(site_.Path(), NodeOfRow(1).Location);
  // The link's own folders are added to the answer: "/sub/x.htm" gives the data directory followed
  // by "sub/".
  EXPECT_EQ(site_.Path() + "sub/", NodeOfRow(2).Location);
  EXPECT_EQ(Validation::Valid, NodeOfRow(1).Validated);
  EXPECT_EQ(Validation::Valid, NodeOfRow(2).Validated);
}

// The answer holds for its data directory for the rest of the run: a reload
// and a traversal after another data directory ask nothing again.
TEST_F(TraversalTest, AbsolutePathAnswerIsKeptForItsDataDirectory) {
  site_.Write("index.htm", "<a href=\"/top.htm\">1</a><a href=\"/sub/x.htm\">2</a>");
  site_.Write("top.htm", "");
  site_.Write("sub/x.htm", "");
  TempDir other;
  other.Write("home.htm", "<a href=\"/top.htm\">1</a>");
  // The root directory differs from the data directory offered, so a kept answer can be told from
  // the default. Only locations are checked, as the files under "/" belong to the machine.
  ui_.AnswerInput("/");
  Traverse("index.htm");
  // The answer "/" stays as it is, although one trailing slash is dropped from longer answers.
  EXPECT_EQ("/", traversal_.LogicalDataDirectory());
  EXPECT_EQ("/", NodeOfRow(1).Location);
  EXPECT_EQ("/sub/", NodeOfRow(2).Location);

  Traverse("index.htm");
  EXPECT_EQ(1u, ui_.prompts.size()) << "a reload asks nothing";
  EXPECT_EQ("/sub/", NodeOfRow(2).Location);

  // Another data directory has an answer of its own.
  traversal_.SetDataDirectory(other.Path());
  ui_.AnswerInput(other.Path());
  Traverse("home.htm");
  // The prompts of all traversals are counted together: one for the first directory and one for
  // this.
  ASSERT_EQ(2u, ui_.prompts.size());
  EXPECT_EQ(other.Path(), ui_.prompts[1].defaultText);
  EXPECT_EQ(other.Path(), NodeOfRow(1).Location);

  // Back to the first: its answer stands.
  traversal_.SetDataDirectory(site_.Path());
  Traverse("index.htm");
  EXPECT_EQ(2u, ui_.prompts.size());
  EXPECT_EQ("/", traversal_.LogicalDataDirectory());
  EXPECT_EQ("/sub/", NodeOfRow(2).Location);
}

TEST_F(TraversalTest, OneTrailingSlashIsRemovedFromTheAnswer) {
  site_.Write("index.htm", "<a href=\"/top.htm\">1</a><a href=\"/sub/x.htm\">2</a>");
  site_.Write("top.htm", "");
  site_.Write("sub/x.htm", "");
  // Path() ends with a slash; cutting it off gives the bare form from which the three answers are
  // built.
  const std::string dir = site_.Path().substr(0, site_.Path().size() - 1);
  struct Case {
    std::string answer, logical, top, sub;
  };
  // With two slashes one is left: dir + "//" becomes dir + "/", and "/sub/x.htm" then gives dir +
  // "//sub/". The system reads repeated slashes as one, so the file is still found.
  for (const Case& c :
       {Case{dir, dir, dir + "/", dir + "/sub/"}, Case{dir + "/", dir, dir + "/", dir + "/sub/"},
        Case{dir + "//", dir + "/", dir + "//", dir + "//sub/"}}) {
    // A traversal of its own for each answer: one keeps its first answer.
    LinkTraversal fresh(ui_, table_, rows_, fetcher_);
    fresh.SetDataDirectory(site_.Path());
    ui_.AnswerInput(c.answer);
    fresh.TraverseLinks("index.htm", TraversalMode::Local);
    EXPECT_EQ(c.logical, fresh.LogicalDataDirectory()) << c.answer;
    EXPECT_EQ(c.top, NodeOfRow(1).Location) << c.answer;
    EXPECT_EQ(c.sub, NodeOfRow(2).Location) << c.answer;
    EXPECT_EQ(Validation::Valid, NodeOfRow(2).Validated) << c.answer;
  }
}

TEST_F(TraversalTest, LookupsDecodeEscapesFoldDotStepsAndUseDefaultDocuments) {
  site_.Write("index.htm",
              "<a href=\"my%20page.htm\">1</a><a href=\"gone/../a.htm\">2</a>"
              "<a href=\"docs/\">3</a><a href=\"empty/\">4</a><a href=\"folder.htm\">5</a>"
              "<a href=\"a&amp;b.htm\">6</a>");
  site_.Write("my page.htm", "");
  site_.Write("a.htm", "");
  site_.Write("a&b.htm", "");
  site_.Write("docs/index.html", "<img src=\"logo.gif\">");
  site_.Write("docs/logo.gif", "");
  // A folder without a default document, so "empty/" leads to nothing that could be sent.
  ASSERT_EQ(0, mkdir((site_.Path() + "empty").c_str(), 0755));
  // A folder with a file's name, so that the lookup cannot decide by the ending.
  ASSERT_EQ(0, mkdir((site_.Path() + "folder.htm").c_str(), 0755));
  Traverse("index.htm");
  // Escapes are decoded for the lookup only, so the row still says my%20page.htm. Character
  // references belong to the HTML and are gone by then, so a&amp;b.htm is shown as a&b.htm.
  EXPECT_EQ((Lines{"0:index.htm", "1:my%20page.htm", "1:a.htm", "1:<default>", "2:logo.gif",
                   "1:<default>", "1:folder.htm", "1:a&b.htm"}),
            Tree());
  EXPECT_EQ(Validation::Valid, NodeOfRow(1).Validated);
  EXPECT_EQ(site_.Path(), NodeOfRow(2).Location) << "its dot steps folded";
  // The folder "gone" does not exist. The link is valid because "gone/../" is folded as text
  // before the file system is asked.
  EXPECT_EQ(Validation::Valid, NodeOfRow(2).Validated);
  EXPECT_EQ(Validation::Valid, NodeOfRow(3).Validated);
  EXPECT_TRUE(NodeOfRow(3).Parsed);
  EXPECT_EQ(Validation::Valid, NodeOfRow(4).Validated);
  EXPECT_EQ(Validation::Broken, NodeOfRow(5).Validated) << "no default document";
  EXPECT_EQ(Validation::Broken, NodeOfRow(6).Validated) << "a directory is not a document";
  EXPECT_EQ(Validation::Valid, NodeOfRow(7).Validated);
}

TEST_F(TraversalTest, CharacterReferencesAreDecodedBeforeTheLinkIsSplit) {
  // The references stand for ".", "/" and "#". Decoding first makes the second link folder "d/"
  // and name t.html, and the third t.html with the fragment "sec".
  site_.Write("index.htm",
              "<a href=\"page&#46;html\">1</a><a href=\"d&#47;t.html\">2</a>"
              "<a href=\"t.html&#35;sec\">3</a>");
  site_.Write("page.html", "");
  site_.Write("d/t.html", "");
  site_.Write("t.html", "<p id=\"sec\">");
  std::vector<std::string> fragments;
  // The view is copied into a string at once, so the list does not depend on how long the
  // traversal keeps its text.
  traversal_.SetFragmentObserver(
      [&](int32_t, std::string_view fragment) { fragments.emplace_back(fragment); });
  for (int jobs : {1, 4}) {
    // The observer stays set for both passes, so what the first one collected has to be cleared.
    fragments.clear();
    traversal_.SetJobs(jobs);
    Traverse("index.htm");
    EXPECT_EQ((Lines{"0:index.htm", "1:page.html", "1:t.html", "1:t.html"}), Tree()) << jobs;
    EXPECT_EQ(site_.Path() + "d/", NodeOfRow(2).Location) << jobs;
    for (int32_t row = 1; row <= 3; ++row) {
      EXPECT_EQ(Validation::Valid, NodeOfRow(row).Validated) << row << " " << jobs;
    }
    EXPECT_EQ(Lines{"sec"}, fragments) << jobs;
  }
}

TEST_F(TraversalTest, ALinkAboveTheDataDirectoryIsBrokenAndNothingThereIsLookedUp) {
  // The data directory is a subfolder, so that there is a place above it which the test still owns
  // and can fill.
  const std::string www = site_.Path() + "www/";
  traversal_.SetDataDirectory(www);
  // This file exists, so a link to it can only come out broken because of where it lies, not
  // because it is missing.
  site_.Write("outside.htm", "<a href=\"www/in.htm\">");
  // A name too long for the file system would fail its lookup with a message.
  const std::string tooLong(300, 'a');
  // Each of the first seven leaves www in another way: directly, after going down first, from an
  // absolute path, with an escaped slash, far up the tree, with an unusable name, and as a bare
  // folder. Only in.htm stays inside.
  site_.Write("www/index.htm",
              "<a href=\"../outside.htm\">1</a><a href=\"sub/../../outside.htm\">2</a>"
              "<a href=\"/../outside.htm\">3</a><a href=\"..%2Foutside.htm\">4</a>"
              "<a href=\"../../../../../../../../etc/passwd\">5</a>"
              "<a href=\"../" +
                  tooLong + "/x.htm\">6</a><a href=\"../\">7</a><a href=\"in.htm\">8</a>");
  site_.Write("www/in.htm", "<a href=\"../outside.htm\">");
  for (int jobs : {1, 4}) {
    traversal_.SetJobs(jobs);
    // The third link is absolute and brings up the question. One answer serves both passes.
    if (jobs == 1) ui_.AnswerInput("");  // kept for the second traversal
    Traverse("index.htm");
    // The root, its eight links, and the one link inside in.htm, which is row 9 and leaves the
    // data directory as well.
    ASSERT_EQ(10, rows_.RowCount()) << jobs;
    for (int32_t row : {1, 2, 3, 4, 5, 6, 7, 9}) {
      const int32_t node = rows_.Node(row);
      EXPECT_EQ(Validation::Broken, table_[node].Validated) << row << " " << jobs;
      EXPECT_EQ("outside the data directory", traversal_.BrokenReason(node)) << row << " " << jobs;
      // Size, date and error all keep their empty values, which shows that the file system was not
      // asked about these paths.
      EXPECT_EQ(0, table_[node].Size) << row << " " << jobs;
      EXPECT_EQ("", table_[node].Created) << row << " " << jobs;
      EXPECT_EQ(0, traversal_.UnreadableError(node)) << row << " " << jobs;
    }
    EXPECT_EQ(Validation::Valid, NodeOfRow(8).Validated) << jobs;
    EXPECT_EQ("", traversal_.BrokenReason(rows_.Node(8))) << jobs;
  }
}

TEST_F(TraversalTest, ALinkAboveTheDataDirectoryIntoAServedDirectoryIsFollowed) {
  const std::string www = site_.Path() + "www/";
  traversal_.SetDataDirectory(www);
  // The link goes back into the data directory, so the two areas must work in both directions.
  site_.Write("shared/style.htm", "<a href=\"../www/index.htm\">");
  site_.Write("www/index.htm",
              "<a href=\"../shared/style.htm\">1</a><a href=\"/x.htm\">2</a>"
              "<a href=\"../top.htm\">3</a>");
  site_.Write("top.htm", "");
  // Served beside the data directory, or as the logical data directory of
  // absolute links, which the answer makes the site's parent.
  traversal_.SetOtherServedDirectories({site_.Path() + "shared"});
  ui_.AnswerInput(site_.Path());
  Traverse("index.htm");
  EXPECT_EQ((Lines{"0:index.htm", "1:style.htm", "2:index.htm", "1:x.htm", "1:top.htm"}), Tree());
  EXPECT_EQ(Validation::Valid, NodeOfRow(1).Validated);
  EXPECT_EQ(Validation::Valid, NodeOfRow(2).Validated);
  EXPECT_EQ(Validation::Broken, NodeOfRow(3).Validated);
  EXPECT_EQ("", traversal_.BrokenReason(rows_.Node(3))) << "missing, and in the served area";
  EXPECT_EQ(Validation::Valid, NodeOfRow(4).Validated);
}

// A web server follows a symbolic link in its document root wherever it
// points, and takes a link's ".." by the link's own path, not by where the
// link leads: so does the traversal. Only what a link names above the data
// directory is outside.
TEST_F(TraversalTest, ASymbolicLinkInTheDataDirectoryIsFollowedAsAWebServerFollowsIt) {
  const std::string www = site_.Path() + "www/";
  traversal_.SetDataDirectory(www);
  // Seen through the link, this page lies in www/shared/, so "../index.htm" is www/index.htm.
  // Taken from its real folder it would be an index.htm beside www, which is not there.
  site_.Write("elsewhere/page.htm",
              "<a href=\"../index.htm\">up</a><a href=\"../../x.htm\">out</a>");
  site_.Write("secret.htm", "");
  // The third link folds to "../secret.htm" as text, whatever "shared" points to, and so leaves
  // the data directory.
  site_.Write("www/index.htm",
              "<a href=\"shared/page.htm\">1</a><a href=\"linked.htm\">2</a>"
              "<a href=\"shared/../../secret.htm\">3</a>");
  ASSERT_EQ(0, symlink((site_.Path() + "elsewhere").c_str(), (www + "shared").c_str()));
  ASSERT_EQ(0, symlink("../secret.htm", (www + "linked.htm").c_str()));
  for (int jobs : {1, 4}) {
    traversal_.SetJobs(jobs);
    Traverse("index.htm");
    EXPECT_EQ((Lines{"0:index.htm", "1:page.htm", "2:index.htm", "2:x.htm", "1:linked.htm",
                     "1:secret.htm"}),
              Tree())
        << jobs;
    EXPECT_EQ(Validation::Valid, NodeOfRow(1).Validated) << "read through the link";
    EXPECT_EQ(Validation::Valid, NodeOfRow(2).Validated) << "www/index.htm, as its path says";
    EXPECT_EQ(Validation::Broken, NodeOfRow(3).Validated) << jobs;
    EXPECT_EQ("outside the data directory", traversal_.BrokenReason(rows_.Node(3))) << jobs;
    EXPECT_EQ(Validation::Valid, NodeOfRow(4).Validated) << jobs;
    EXPECT_EQ(Validation::Broken, NodeOfRow(5).Validated) << jobs;
    EXPECT_EQ("outside the data directory", traversal_.BrokenReason(rows_.Node(5))) << jobs;
  }
}

// Each page links the next by going up and down again: joined as text, the
// location grew by "../d0000/" a level and passed the longest path the
// system takes at a depth of about 450, where pages that are there came out
// broken with a message.
TEST_F(TraversalTest, ALocationKeepsTheLengthOfThePathItNamesHoweverDeep) {
  // Each step would add the nine characters of "../d0000/", so 450 steps come to 4050, close to
  // the 4096 bytes Linux allows. 600 pages go well past that point.
  constexpr int kPages = 600;
  for (int page = 0; page < kPages; ++page) {
    std::string body = "<a href=\"./p" + std::to_string(page) + ".htm\">self</a>";
    if (page + 1 < kPages)
      body += "<a href=\"../d0000/p" + std::to_string(page + 1) + ".htm\">next</a>";
    site_.Write("d0000/p" + std::to_string(page) + ".htm", body);
  }
  for (int jobs : {1, 4}) {
    traversal_.SetJobs(jobs);
    EXPECT_EQ(TraversalOutcome::Complete, Traverse("d0000/p0.htm")) << jobs;
    // Each page has one row as a page and one for its link to itself, so 600 pages make 1200 rows.
    ASSERT_EQ(2 * kPages, rows_.RowCount()) << jobs;
    for (int32_t n = 0; n <= table_.HighestNode(); ++n) {
      ASSERT_EQ(Validation::Valid, table_[n].Validated) << "node " << n << " jobs " << jobs;
      ASSERT_EQ(site_.Path() + "d0000/", table_[n].Location) << "node " << n << " jobs " << jobs;
    }
    // Page p lies on level p, and its self link one deeper. The last node is the self link of page
    // 599, on level 600.
    EXPECT_EQ(kPages, table_[table_.HighestNode()].Level) << jobs;
    EXPECT_TRUE(ui_.prompts.empty()) << jobs;
  }
}

// href="howto" where howto is a folder: a server redirects to howto/ and
// sends its default document, whose links are relative to the folder.
TEST_F(TraversalTest, ANameThatNamesAFolderWithADefaultDocumentGoesOnAsTheFolder) {
  // The same folder is named without and with a slash, next to a folder that has no default
  // document.
  site_.Write("es/index.html",
              "<a href=\"howto\">h</a><a href=\"empty\">e</a><a href=\"howto/\">/</a>");
  site_.Write("es/howto/index.html", "<a href=\"cgi.html\">c</a><a href=\"../index.html\">up</a>");
  site_.Write("es/howto/cgi.html", "");
  ASSERT_EQ(0, mkdir((site_.Path() + "es/empty").c_str(), 0755));
  for (int jobs : {1, 4}) {
    traversal_.SetJobs(jobs);
    Traverse("es/index.html");
    // Both "howto" and "howto/" show the links of the default document, so the missing slash
    // changes the row's text but not what is found.
    EXPECT_EQ((Lines{"0:index.html", "1:howto", "2:cgi.html", "2:index.html", "1:empty",
                     "1:<default>", "2:cgi.html", "2:index.html"}),
              Tree())
        << jobs;
    const LinkRecord& howto = NodeOfRow(1);
    EXPECT_EQ(Validation::Valid, howto.Validated) << jobs;
    EXPECT_TRUE(howto.Parsed) << jobs;
    EXPECT_EQ(site_.Path() + "es/", howto.Location) << "the node keeps its place";
    EXPECT_GT(howto.Size, 0) << "the size of the default document";
    EXPECT_EQ(Validation::Valid, NodeOfRow(2).Validated) << jobs;
    // The child is placed in the folder, although its parent's own location is still "es/".
    // Resolved against the parent's location, cgi.html would be missing.
    EXPECT_EQ(site_.Path() + "es/howto/", NodeOfRow(2).Location) << jobs;
    EXPECT_EQ(0, NodeOfRow(3).Reference) << "../index.html from the folder is the root";
    EXPECT_EQ(Validation::Broken, NodeOfRow(4).Validated) << "a folder without one";
    EXPECT_EQ(Validation::Valid, NodeOfRow(6).Validated) << jobs;
    EXPECT_EQ(site_.Path() + "es/howto/", NodeOfRow(6).Location) << jobs;
  }
}

TEST_F(TraversalTest, WhatIsReadIsBoundedByTheLimitsOfAReader) {
  // One character past the longest link accepted, to test the limit at its edge.
  const std::string over(kLongestLink + 1, 'x');
  site_.Write("index.htm", "<a href=\"" + over + "\">1</a><a href=\"big.htm\">2</a>" +
                               "<a href=\"pagemap.htm\">3</a><a href=\"zero.htm\">4</a>");
  // The link stands at the very start, so a reader that took only part of the file would still
  // find it and add a row.
  site_.Write("big.htm", "<a href=\"inside-big.htm\">" + std::string(kLongestLink + 2000, ' '));
  // The file system gives this file a size of 0 although reading it yields data, so size alone
  // cannot limit the read.
  ASSERT_EQ(0, symlink("/proc/self/pagemap", (site_.Path() + "pagemap.htm").c_str()));
  // The device never comes to an end; a reader without a check of the file type would not return.
  ASSERT_EQ(0, symlink("/dev/zero", (site_.Path() + "zero.htm").c_str()));
  // The limit lies between two pages: big.htm exceeds it by its 2000 spaces, while index.htm with
  // its one long link still fits.
  traversal_.SetMaxDocumentSize(kLongestLink + 1000);
  for (int jobs : {1, 4}) {
    traversal_.SetJobs(jobs);
    ui_.Acknowledge("ERROR 78 occurred trying to get Mappings.");
    Traverse("index.htm");
    // The row keeps the head and the tail of the link around three dots, so a very long link does
    // not fill the table with its text.
    const std::string shortened =
        std::string(kTooLongLinkHead, 'x') + "..." + std::string(kTooLongLinkTail, 'x');
    EXPECT_EQ((Lines{"0:index.htm", "1:" + shortened, "1:big.htm", "1:pagemap.htm", "1:zero.htm"}),
              Tree())
        << jobs;
    EXPECT_EQ(Validation::Broken, NodeOfRow(1).Validated) << jobs;
    EXPECT_EQ("link too long", traversal_.BrokenReason(rows_.Node(1))) << jobs;
    EXPECT_EQ("", NodeOfRow(1).Location) << jobs;
    // Larger than the most: there, but not read.
    EXPECT_EQ(Validation::Valid, NodeOfRow(2).Validated) << jobs;
    EXPECT_EQ(EFBIG, traversal_.UnreadableError(rows_.Node(2))) << jobs;
    // Read as a web server sends it: a file of /proc as empty, a device not at all.
    EXPECT_EQ(Validation::Valid, NodeOfRow(3).Validated) << jobs;
    EXPECT_TRUE(NodeOfRow(3).Parsed) << jobs;
    EXPECT_EQ(0, NodeOfRow(3).Size) << jobs;
    EXPECT_EQ(Validation::Broken, NodeOfRow(4).Validated) << jobs;
    // The empty reason tells this row from row 1: it is broken by its lookup, not by a rule of the
    // traversal.
    EXPECT_EQ("", traversal_.BrokenReason(rows_.Node(4))) << jobs;
  }
}

TEST_F(TraversalTest, MissingDirectoryMarksBrokenWithoutAMessage) {
  site_.Write("index.htm", "<a href=\"nodir/x.htm\">x</a>");
  Traverse("index.htm");
  EXPECT_EQ(Validation::Broken, NodeOfRow(1).Validated);
  EXPECT_TRUE(ui_.prompts.empty());
}

TEST_F(TraversalTest, ErrorsShowTheirMessageAndAFailingLookupMarksTheNodeBroken) {
  // The document goes away, or turns into a socket, between its lookup and
  // its reading; a name too long for the file system fails the lookup itself.
  struct Case {
    // One failure: what happens to the file, which link leads to it, and the message and state
    // expected. An empty change leaves the file alone, as the long name fails by itself.
    const char* what;
    std::function<void(const std::string&)> change;
    std::string link;
    const char* message;
    Validation validated;
  };
  // Only a document read on the traversal's own thread is read after the
  // change: a worker may have read it before.
  traversal_.SetJobs(1);
  // The old file has to go first, since bind fails on a path that exists. The socket's file stays
  // after close, so the path can still be found but not opened as a document.
  auto toSocket = [](const std::string& path) {
    ASSERT_EQ(0, ::unlink(path.c_str()));
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The size must be strictly less, because strcpy also writes the closing null into sun_path.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(0, ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address));
    ::close(fd);
  };
  for (const Case& c : {
           Case{"removed", [](const std::string& path) { ::unlink(path.c_str()); }, "v.htm",
                "ERROR 53: File doesn't exist.", Validation::Valid},
           Case{"socket", toSocket, "v.htm", "ERROR 68: Drive not available.", Validation::Valid},
           Case{"long name", nullptr, std::string(300, 'n') + ".htm",
                "ERROR 52 occurred trying to get Mappings.", Validation::Broken},
       }) {
    site_.Write("index.htm", "<a href=\"" + c.link + "\">x</a>");
    // Written anew for each case, since the case before removed or replaced it.
    site_.Write("v.htm", "<a href=\"w.htm\">w</a>");
    bool changed = false;
    // Row 1 turning valid means that its lookup is done but its reading is still to come, which is
    // the moment the change has to hit. The flag keeps later yields from changing the file twice.
    ui_.onYield = [&] {
      if (!changed && c.change && rows_.RowCount() > 1 &&
          NodeOfRow(1).Validated == Validation::Valid) {
        c.change(site_.Path() + "v.htm");
        changed = true;
      }
    };
    ui_.Acknowledge(c.message);
    Traverse("index.htm");
    // The callback refers to variables of this loop pass, so it must not outlive the pass.
    ui_.onYield = nullptr;
    // Only the root and the link. A third row, w.htm, would mean that v.htm was read after all.
    ASSERT_EQ(2, rows_.RowCount()) << c.what;
    EXPECT_EQ(c.validated, NodeOfRow(1).Validated) << c.what;
    EXPECT_FALSE(NodeOfRow(1).Parsed) << c.what;
    EXPECT_EQ("Webtrail", ui_.prompts.back().title) << c.what;
    EXPECT_EQ(MessageIcon::Stop, ui_.prompts.back().icon) << c.what;
    EXPECT_EQ(MessageButtons::Ok, ui_.prompts.back().buttons) << c.what;
    ::unlink((site_.Path() + "v.htm").c_str());
  }
}

TEST_F(TraversalTest, DuplicatesNeedTheSameDirectoryNotTheSameFirstFile) {
  // The third link folds to a/x.htm and so repeats the first; the second has the same name in
  // another folder.
  site_.Write("index.htm",
              "<a href=\"a/x.htm\">1</a><a href=\"b/x.htm\">2</a><a href=\"b/../a/x.htm\">3</a>");
  site_.Write("a/x.htm", "");
  site_.Write("b/x.htm", "");
  Traverse("index.htm");
  EXPECT_EQ(-1, NodeOfRow(2).Reference) << "another directory is another document";
  EXPECT_EQ(rows_.Node(1), NodeOfRow(3).Reference);
}

TEST_F(TraversalTest, StopEndsTheTraversalAtTheNextYieldAndKeepsTheRows) {
  std::string links;
  // Left alone, the site would give 2551 rows: the root, its 50 links, and 50 links on each of
  // those pages.
  for (int i = 0; i < 50; ++i) links += "<a href=\"p" + std::to_string(i) + ".htm\">x</a>";
  site_.Write("index.htm", links);
  for (int i = 0; i < 50; ++i) site_.Write("p" + std::to_string(i) + ".htm", links);
  // The root and its links make 51 rows, so the stop is asked for while the pages of the next
  // level are being read.
  ui_.onYield = [this] {
    if (rows_.RowCount() > 60) traversal_.RequestStop();
  };
  EXPECT_EQ(TraversalOutcome::Stopped, Traverse("index.htm"));
  EXPECT_GT(rows_.RowCount(), 60);
  // The bound is loose, as some rows may still be added before the next yield, but it is far below
  // the 2551 of a full run.
  EXPECT_LT(rows_.RowCount(), 200);
  // Stopping must not leave a row without its node or a node without its row.
  EXPECT_EQ(rows_.RowCount() - 1, table_.HighestNode());
}

TEST_F(TraversalTest, TheLinkLimitStopsWithoutAQuestion) {
  std::string links;
  for (int i = 0; i < 30; ++i) links += "<a href=\"p" + std::to_string(i) + ".htm\">x</a>";
  site_.Write("index.htm", links);
  // The root and 30 links need 31 nodes, so the limit is reached in the middle of the page.
  table_.SetMaxLinks(25);
  EXPECT_EQ(TraversalOutcome::Stopped, Traverse("index.htm"));
  EXPECT_TRUE(ui_.prompts.empty()) << "the host tells of the limit in its own words";
  EXPECT_TRUE(traversal_.LinkLimitReached());
  // Reaching the limit leaves the stop request set. It has to be cleared before the next
  // traversal, as is done below.
  EXPECT_TRUE(traversal_.StopRequested());
  EXPECT_EQ(24, table_.HighestNode()) << "25 nodes, the root among them";
  EXPECT_EQ(25, rows_.RowCount());
  // Without a limit the next traversal reads everything, and says nothing.
  table_.SetMaxLinks(0);
  traversal_.ClearStopRequest();
  EXPECT_EQ(TraversalOutcome::Complete, Traverse("index.htm"));
  EXPECT_FALSE(traversal_.LinkLimitReached());
  EXPECT_EQ(30, table_.HighestNode());
}

TEST_F(TraversalTest, TheLowMemoryQuestionComesWhenTheNextGrowthDoesNotFitAndSaysWhatIsLeft) {
  // More links than the table's first chunk holds: growing past it needs
  // memory, of which the reader says only 1.5 MB is left.
  std::string links;
  for (int i = 0; i < 33000; ++i) links += "<a href=\"p.htm\">";
  site_.Write("index.htm", links);
  // The reader answers in bytes; 1500000 is shown as 1.5 MB, counting a million bytes to the
  // megabyte.
  table_.SetMemoryReader([] { return int64_t{1500000}; });
  const std::string question =
      "WARNING! - Low in Virtual Memory (1.5 MB left). Quit Automatic Expansion Now?";
  // No goes on: every link is read.
  ui_.Reply(Answer::No, question);
  EXPECT_EQ(TraversalOutcome::Complete, Traverse("index.htm"));
  EXPECT_EQ(33000, table_.HighestNode());
  ASSERT_EQ(1u, ui_.prompts.size()) << "asked once, at the growth that needs the memory";
  EXPECT_EQ("Webtrail", ui_.prompts[0].title);
  EXPECT_EQ(MessageButtons::YesNo, ui_.prompts[0].buttons);
  EXPECT_TRUE(IsLowMemoryQuestion(ui_.prompts[0].text));
  // Yes stops reading there.
  ui_.prompts.clear();
  ui_.Reply(Answer::Yes, question);
  ui_.Acknowledge("No Memory Availible");
  EXPECT_EQ(TraversalOutcome::Stopped, Traverse("index.htm"));
  // Nodes 0 to 32760 had room before the table had to grow. They are kept, and the links after
  // them are dropped.
  EXPECT_EQ(32760, table_.HighestNode());
  EXPECT_EQ(MessageIcon::Stop, ui_.prompts[1].icon);
  EXPECT_FALSE(traversal_.LinkLimitReached());
  // Memory enough: no question at all.
  table_.SetMemoryReader([] { return int64_t{1} << 40; });
  ui_.prompts.clear();
  traversal_.ClearStopRequest();
  EXPECT_EQ(TraversalOutcome::Complete, Traverse("index.htm"));
  EXPECT_TRUE(ui_.prompts.empty());
}

TEST_F(TraversalTest, RemoteExpansionFetchesIntoThePrivateFolderAndReadsTheCopy) {
  // The scheme is in capitals, to show that it is compared without regard to case but kept as
  // written in the records of the children.
  site_.Write("index.htm", "<a href=\"HTTP://www.example.org/docs/\">r</a>");
  fetcher_.documents["www.example.org /docs/"] =
      "<a href=\"guide.htm\">g</a><a href=\"/top.htm\">t</a>";
  Traverse("index.htm");
  int32_t row = RowOf("[<default>]");
  ASSERT_EQ(1, row);
  EXPECT_EQ(Validation::Unchecked, NodeOfRow(row).Validated);
  traversal_.ExpandNode(row, TraversalMode::Remote);
  EXPECT_EQ((Lines{"www.example.org /docs/"}), fetcher_.calls);
  EXPECT_EQ(Validation::Valid, NodeOfRow(row).Validated);
  EXPECT_TRUE(NodeOfRow(row).Parsed);
  EXPECT_EQ((Lines{"0:index.htm", "1:[<default>]", "2:[guide.htm]", "2:[top.htm]"}), Tree());
  EXPECT_EQ("/docs/", NodeOfRow(2).Location) << "relative to the remote document";
  // An absolute link in a fetched document counts from the root of its host, not from the local
  // data directory.
  EXPECT_EQ("/", NodeOfRow(3).Location);
  EXPECT_EQ("HTTP", NodeOfRow(2).Protocol);
  EXPECT_EQ("www.example.org", NodeOfRow(2).Host);
  // Other status texts may follow this one, so the whole list is searched instead of its last
  // entry.
  EXPECT_NE(
      std::find(ui_.statuses.begin(), ui_.statuses.end(), "Remote File retrieved successfully"),
      ui_.statuses.end());
  EXPECT_GT(NodeOfRow(row).Size, 0);
}

TEST_F(TraversalTest, FailedFetchShowsTheMessageAndLeavesTheNodeUnchecked) {
  // The fetcher has no documents here, so the http link fails when it is fetched, and the ftp link
  // fails before that.
  site_.Write(
      "index.htm",
      "<a href=\"http://down.example/a.htm\">r</a><a href=\"ftp://files.example/b.htm\">f</a>");
  Traverse("index.htm");
  ui_.Acknowledge("Error Getting Remote File!");
  traversal_.ExpandNode(1, TraversalMode::Remote);
  EXPECT_EQ(Validation::Unchecked, NodeOfRow(1).Validated);
  EXPECT_EQ("Error Getting the Remote File.", ui_.LastStatus());
  ui_.Acknowledge("Error Getting Remote File!");
  // Row 2 is still the ftp link, because the failed expansion of row 1 added no children.
  traversal_.ExpandNode(2, TraversalMode::Remote);
  EXPECT_EQ((Lines{"down.example /a.htm"}), fetcher_.calls) << "only http is fetched";
  EXPECT_EQ(MessageIcon::Stop, ui_.prompts.back().icon);
  EXPECT_EQ("Webtrail", ui_.prompts.back().title);
}

TEST_F(TraversalTest, RemoteNodeInLocalModeIsLeftAlone) {
  site_.Write("index.htm", "<a href=\"http://www.example.org/a.htm\">r</a>");
  Traverse("index.htm");
  // The mode decides: in local mode even a direct request to expand a remote node neither fetches
  // it nor changes its state.
  traversal_.ExpandNode(1, TraversalMode::Local);
  EXPECT_EQ(Validation::Unchecked, NodeOfRow(1).Validated);
  EXPECT_TRUE(fetcher_.calls.empty());
}

}  // namespace
}  // namespace velquin::webtrail

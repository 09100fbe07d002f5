#include "webtrail/engine/references/reference_change_scope.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/testing/temp_dir.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::TempDir;

// A link table with one row per node, in node order.
struct Tree {
  LinkTable table;
  OutlineRows rows;
  Tree() { table.Reset(); }

  int32_t Add(const std::string& location, const std::string& name, int32_t parent,
              const std::string& host = "") {
    int32_t node = rows.RowCount() == 0 ? 0 : table.HighestNode() + 1;
    if (node > 0) {
      EXPECT_EQ(TableRoom::Free, table.EnsureCapacity(node));
      EXPECT_EQ(node, table.AddNode());
    }
    LinkRecord& record = table[node];
    record.Location = location;
    record.Name = name;
    record.Parent = parent;
    record.Host = host;
    record.Protocol = host.empty() ? "" : "http";
    rows.SetNode(rows.AddRow(name), node);
    return node;
  }
};

TEST(ChangeScope, LocationsOfTheNode) {
  Tree tree;
  tree.Add("/www/", "index.htm", -1);
  tree.Add("/www/sub/", "page.htm", 0);
  tree.Add("/www/sub/deeper/", "x.htm", 1);
  EXPECT_EQ("/www", OldLocationOf(tree.table, 0));
  EXPECT_EQ("/www/sub", OldLocationOf(tree.table, 1));
  // Traversal keeps the "../" of the link that reached a node.
  const int32_t upAndDown = tree.Add("/www/sub/deeper/../", "y.htm", 2);
  EXPECT_EQ("/www/sub", OldLocationOf(tree.table, upAndDown));
  // Escapes name the real folder, as the traversal looks it up.
  const int32_t escaped = tree.Add("/www/my%20dir/", "a%20b.htm", 1);
  const int32_t below = tree.Add("/www/my%20dir/deeper/", "c.htm", escaped);
  EXPECT_EQ("/www/my dir", OldLocationOf(tree.table, escaped));
  EXPECT_EQ("/www/my dir/", NewLocationStartOf(tree.table, below, "/data/"));
  // The root starts at the data directory, any other node at its parent's directory.
  EXPECT_EQ("/data/", NewLocationStartOf(tree.table, 0, "/data/"));
  EXPECT_EQ("/www/", NewLocationStartOf(tree.table, 1, "/data/"));
  EXPECT_EQ("/www/sub/", NewLocationStartOf(tree.table, 2, "/data/"));
}

TEST(ChangeScope, DescriptionUsesTheLocationsWithoutTrailingSlash) {
  EXPECT_EQ("Changing Reference: \n/www/OLD/page.htm To \n/www/NEW/page.htm",
            ChangeDescription("/www/OLD", WithoutTrailingSlash("/www/NEW/"), "page.htm"));
  EXPECT_EQ("/", WithoutTrailingSlash("/"));
}

TEST(ChangeScope, NewLocationMustBeAnExistingDirectoryUnderTheDataDirectory) {
  TempDir tmp;
  tmp.Write("www/sub/file.htm", "x");
  tmp.Write("www2/other.htm", "x");
  tmp.Write("outside/x.htm", "x");
  const std::string data = tmp.Path() + "www/";
  struct Case {
    std::string location;
    bool usable;
  };
  for (const Case& c : {
           Case{tmp.Path() + "www", true},
           Case{tmp.Path() + "www/", true},
           Case{tmp.Path() + "www/sub", true},
           Case{tmp.Path() + "www/sub/../sub/", true},
           Case{tmp.Path() + "www/missing", false},
           Case{tmp.Path() + "www/sub/file.htm", false},
           // As long as the data directory, but beside it.
           Case{tmp.Path() + "www2", false},
           Case{tmp.Path() + "www/../outside", false},
           Case{tmp.Path(), false},
           Case{"", false},
       }) {
    EXPECT_EQ(c.usable, IsUsableNewLocation(c.location, data)) << c.location;
  }
  EXPECT_TRUE(IsUsableNewLocation(tmp.Path() + "outside", "/"));
  EXPECT_FALSE(IsUsableNewLocation(".", "/")) << "a relative place lies under no directory";
}

TEST(ChangeScope, CurrentTreeListsEachLocalHtmlDocumentOnce) {
  TempDir tmp;
  const std::string www = tmp.Path() + "www/";
  for (const char* name :
       {"index.htm", "a.htm", "index.HTM", "x.html", "Y.HtMl", "r.htm", "notes.txt", "p.shtml"})
    tmp.Write(std::string("www/") + name, "x");
  Tree tree;
  tree.Add(www, "index.htm", -1);
  tree.Add(www, "a.htm", 0);
  // ".html" is taken as the file lists take it, letter case aside.
  tree.Add(www, "x.html", 0);
  tree.Add(www, "Y.HtMl", 0);
  tree.Add(www, "notes.txt", 0);
  tree.Add(www, "p.shtml", 0);
  tree.Add(www, "<default>", 0);
  tree.Add(www, "missing.htm", 0);
  tree.Add(www, "r.htm", 0, "elsewhere");  // the same path, but on another server
  tree.Add(www, "a.htm", 1);
  tree.Add(tmp.Path() + "www", "index.HTM", 1);
  // Reached again through "../": the same document, listed by its plain path.
  tree.Add(www + "sub/../", "a.htm", 1);
  tree.Add(www + "./", "index.htm", 1);
  tree.Add(www + "sub/../", "x.html", 1);
  // Escapes decoded: the file the traversal read.
  tmp.Write("www/my dir/a b.htm", "x");
  tree.Add(www + "my%20dir/", "a%20b.htm", 1);
  EXPECT_EQ((std::vector<std::string>{www + "index.htm", www + "a.htm", www + "x.html",
                                      www + "Y.HtMl", www + "index.HTM", www + "my dir/a b.htm"}),
            CurrentTreeDocuments(tree.rows, tree.table));
}

// A folder's default document that the traversal read, for a row named
// "<default>" ("docs/") or a folder named without its "/" ("more"), is a
// document of the tree; a folder that was not read as one is not.
TEST(ChangeScope, CurrentTreeListsTheDefaultDocumentsItRead) {
  TempDir tmp;
  const std::string www = tmp.Path() + "www/";
  for (const char* name : {"index.htm", "docs/index.html", "more/index.htm", "bare/x.gif"})
    tmp.Write(std::string("www/") + name, "x");
  Tree tree;
  tree.Add(www, "index.htm", -1);
  auto read = [&](int32_t node) {
    tree.table[node].Validated = Validation::Valid;
    tree.table[node].Parsed = true;
  };
  read(tree.Add(www + "docs/", "<default>", 0));
  read(tree.Add(www, "more", 0));
  tree.Add(www + "bare/", "<default>", 0);  // no default document: broken, unread
  EXPECT_EQ((std::vector<std::string>{www + "index.htm", www + "docs/index.html",
                                      www + "more/index.htm"}),
            CurrentTreeDocuments(tree.rows, tree.table));
}

TEST(ChangeScope, DirectoryListsHtmlDocumentsWhateverTheirCase) {
  TempDir tmp;
  for (const char* name : {"b.htm", "A.HTML", "c.Htm", "d.txt", "e.htm/inner.htm", "sub/f.htm"})
    tmp.Write(name, "x");
  EXPECT_EQ(
      (std::vector<std::string>{tmp.Path() + "A.HTML", tmp.Path() + "b.htm", tmp.Path() + "c.Htm"}),
      DirectoryDocuments(tmp.Path()));
  EXPECT_TRUE(DirectoryDocuments(tmp.Path() + "sub/none/").empty());
  EXPECT_TRUE(DirectoryDocuments(tmp.Path() + "e.htm/").size() == 1);
}

}  // namespace
}  // namespace velquin::webtrail

#include "webtrail/engine/tree/node_detail.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <string>

#include "platform/date_text.h"

namespace velquin::webtrail {
namespace {

LinkRecord LocalPage(std::string name, std::string location) {
  LinkRecord node;
  node.Name = std::move(name);
  node.Location = std::move(location);
  node.Validated = Validation::Valid;
  return node;
}

ExtensionMap HtmlMappedToAnEditor() {
  ExtensionMap map;
  map.AddRow({"htm", "/usr/bin/page-editor", "/icons/page.png"});
  map.AddRow({"gif", "/usr/bin/picture-viewer", ""});
  return map;
}

TEST(NodeDetail, NameLineWithTheRepeatedTargetPrefix) {
  const ExtensionMap map = HtmlMappedToAnEditor();
  LinkRecord node = LocalPage("index.htm", "/srv/site/");
  EXPECT_EQ("Name: index.htm", NodeDetail(node, map, {}).name);
  node.Reference = 0;  // repeats node 0
  const NodeDetailText detail = NodeDetail(node, map, {});
  EXPECT_EQ("Name: (R) index.htm", detail.name);
  // The editor is looked up from the whole name line, prefix included.
  EXPECT_EQ("/usr/bin/page-editor", detail.editor);
  EXPECT_EQ("/icons/page.png", detail.iconFile);
}

TEST(NodeDetail, ChoicesLeaveTheirLinesEmpty) {
  const ExtensionMap map = HtmlMappedToAnEditor();
  LinkRecord node = LocalPage("index.htm", "/srv/site/");
  node.Size = 2048;
  node.Created = "12/22/25 01:02:03";

  const NodeDetailText reset = NodeDetail(node, map, DetailChoices{});
  EXPECT_EQ("Name: index.htm", reset.name);
  EXPECT_EQ("", reset.size);
  EXPECT_EQ("", reset.created);
  EXPECT_NE("", reset.location);

  DetailChoices none;
  none.name = false;
  none.location = false;
  const NodeDetailText empty = NodeDetail(node, map, none);
  EXPECT_EQ("", empty.name);
  // With the name line off the editor stays empty although "htm" is mapped.
  EXPECT_EQ("", empty.editor);
  EXPECT_EQ("", empty.location);
  // The picture does not depend on the name line.
  EXPECT_EQ("/icons/page.png", empty.iconFile);
}

TEST(NodeDetail, SizeOnlyWhenKnownAndCreatedAsShortDate) {
  setenv("TZ", "UTC", 1);
  tzset();
  const ExtensionMap map;
  DetailChoices all;
  all.fileSize = true;
  all.fileCreated = true;
  LinkRecord node = LocalPage("a.gif", "/srv/site/img/");
  EXPECT_EQ("Size: ", NodeDetail(node, map, all).size);
  EXPECT_EQ("Created: ", NodeDetail(node, map, all).created);
  node.Size = 1234567;
  const std::time_t when = 1766361600 + 3723;  // 2025-12-22 01:02:03 UTC
  node.Created = GeneralDateText(when);
  const NodeDetailText detail = NodeDetail(node, map, all);
  EXPECT_EQ("Size: 1234567", detail.size);
  EXPECT_EQ("Created: " + ShortDateText(when), detail.created);
  node.Size = -5;  // never shown when not positive
  EXPECT_EQ("Size: ", NodeDetail(node, map, all).size);
}

TEST(NodeDetail, TheIconFollowsTheNameNotTheLocation) {
  ExtensionMap map;
  map.AddRow({"htm", "/usr/bin/editor", "/icons/page.ico"});
  map.AddRow({"GIF", "/usr/bin/paint", "/icons/picture.ico"});
  EXPECT_EQ("/icons/picture.ico",
            NodeDetail(LocalPage("logo.gif", "/srv/www.htm/"), map, {}).iconFile);
}

TEST(NodeDetail, NothingMappedGivesNoEditorAndNoIcon) {
  const NodeDetailText detail =
      NodeDetail(LocalPage("notes.txt", "/srv/"), HtmlMappedToAnEditor(), {});
  EXPECT_EQ("", detail.editor);
  EXPECT_EQ("", detail.iconFile);
}

TEST(LocationDetail, TheLocationIsOneLineHoweverLong) {
  // The window breaks it after a "/" where its column needs; no name is cut.
  const std::string deep = "/home/webmaster/public_html/documents/2024/annual-report/";
  EXPECT_EQ("Protocol: \nHost: \nLocation: " + deep + "\n",
            LocationDetail(LocalPage("x.htm", deep)));
  EXPECT_EQ("Protocol: \nHost: \nLocation: \n", LocationDetail(LocalPage("x.htm", "")));
}

TEST(LocationDetail, RemoteAndBrokenNodes) {
  LinkRecord remote;
  remote.Name = "page.htm";
  remote.Protocol = "http";
  remote.Host = "www.example.org";
  remote.Location = "/docs/";
  EXPECT_EQ("Protocol: http\nHost: www.example.org\nLocation: /docs/\n", LocationDetail(remote));

  LinkRecord broken = LocalPage("gone.htm", "/srv/site/");
  broken.Validated = Validation::Broken;
  EXPECT_EQ("Protocol: \nHost: \nLocation: /srv/site/\n  *BROKEN*", LocationDetail(broken));
}

TEST(LinkTreePosition, LevelAndItemWithLeadingBlanks) {
  EXPECT_EQ("Link Tree [Level: 2 Item: 5/40]", LinkTreePosition(2, 4, 40));
  EXPECT_EQ("Link Tree [Level: 0 Item: 1/1]", LinkTreePosition(0, 0, 1));
  // No selection: item 0.
  EXPECT_EQ("Link Tree [Level: 0 Item: 0/3]", LinkTreePosition(0, -1, 3));
  EXPECT_EQ("Link Tree [Level:-1 Item: 1000000/1000000]", LinkTreePosition(-1, 999999, 1000000));
}

}  // namespace
}  // namespace velquin::webtrail

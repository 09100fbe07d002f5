// The check's report as a script or a CI job reads it: one block per broken
// target with the documents that link to it, in text, JSON and CSV, and
// the options that add checks.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/directories.h"
#include "platform/testing/program_run.h"
#include "platform/testing/temp_dir.h"
#include "webtrail/check/headless_check.h"
#include "webtrail/check/tests/check_run.h"
#include "webtrail/engine/html/reading_limits.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::ProgramRun;
using velquin::testing::RunAs;
using velquin::testing::RunProgram;
using velquin::testing::TempDir;

// Prints the counts and each group of a JSON report, one target a line.
constexpr const char* kJsonDigest = R"(
import json, sys
d = json.load(open(sys.argv[1]))
print(" ".join("%s=%s" % (k, v) for k, v in d["counts"].items()))
for group in ("broken", "broken_anchors", "remote", "excluded"):
    for t in d[group]:
        print(group, t["target"], t["level"], t["links"], ",".join(t["linked_from"]))
print("complete" if d["complete"] else "stopped at %d" % d["stopped_at_links"])
)";

// Prints each record of a CSV file with its fields between bars.
constexpr const char* kCsvDigest = R"(
import csv, sys
for row in csv.reader(open(sys.argv[1], newline="")):
    print("|".join(row))
)";

// Each test writes a small site into a directory of its own, runs the check on it and compares the
// report, the summary and the exit status. The node counts expected throughout are one for the
// root plus one for each link in each reading of a document, so a change in what is read or
// followed shows up as a different number even when the report stays the same.
class CheckReportTest : public ::testing::Test {
 protected:
  // A site where one target is missing from three pages, spelled three ways.
  void WriteSiteWithOneMissingPage() {
    // Gives nine nodes: the root, its four links, one link each in a.htm and b.htm and two in
    // sub/c.htm. Links are resolved against the folder of their document, so the three spellings
    // meet at gone.htm and the picture is sub/pic.gif.
    site_.Write("index.htm",
                "<a href=\"a.htm\">a</a><a href=\"b.htm\">b</a><a href=\"sub/c.htm\">c</a>"
                "<a href=\"http://example.invalid/x.htm\">remote</a>");
    site_.Write("a.htm", "<a href=\"gone.htm\">");
    site_.Write("b.htm", "<a href=\"./gone.htm\">");
    site_.Write("sub/c.htm", "<a href=\"../gone.htm\"><img src=\"pic.gif\">");
  }
  std::string Saved(const std::string& name, const std::string& bytes) {
    return site_.Write(name, bytes);
  }
  TempDir site_;
};

TEST_F(CheckReportTest, OneBlockPerMissingTargetWithEachLinkingDocumentOnce) {
  WriteSiteWithOneMissingPage();
  CheckRun run = RunCheck({site_.Path(), "index.htm"});
  EXPECT_EQ(kCheckBroken, run.status);
  // The blocks follow the order in which the targets are first met, and so do the pages within a
  // block. Three links to gone.htm and one to the picture make the 4 broken links of the summary,
  // against 2 targets.
  EXPECT_EQ(
      "BROKEN  gone.htm\n"
      "  linked from a.htm\n"
      "  linked from b.htm\n"
      "  linked from sub/c.htm\n"
      "BROKEN  sub/pic.gif\n"
      "  linked from sub/c.htm\n",
      run.out);
  EXPECT_EQ("9 nodes, 4 broken links to 2 targets, 1 remote, 0 unchecked\n", run.err);
}

// A folder's default document is the file read: "docs/", "docs" and
// "docs/index.htm" are one linking document, and its links count once
// however many names it was read under; so is the root reached again as "./".
TEST_F(CheckReportTest, ADocumentReadUnderTwoNamesIsOneLinkingDocument) {
  // The 25 nodes add up as the root, 4 links in index.htm, 5 in x.htm, 3 for each of the three
  // readings of docs/index.htm, 4 for the root read again as "./", and 1 for each of the two
  // spellings of "my page.htm".
  site_.Write("index.htm",
              "<a href=\"docs/\">1</a><a href=\"x.htm\">2</a><a href=\"gone.htm\">3</a>"
              "<a href=\"http://example.invalid/\">r</a>");
  site_.Write("x.htm",
              "<a href=\"docs/index.htm\">4</a><a href=\"./\">5</a>"
              "<a href=\"my%20page.htm\">6</a><a href=\"my page.htm\">7</a>"
              "<a href=\"docs\">8</a>");
  site_.Write("docs/index.htm",
              "<a href=\"../gone.htm\"><a href=\"../gone.htm#top\"><img src=missing.gif>");
  site_.Write("my page.htm", "<a href=\"gone.htm\">");
  CheckRun run = RunCheck({site_.Path(), "index.htm"});
  EXPECT_EQ(
      "BROKEN  gone.htm\n"
      "  linked from index.htm\n"
      "  linked from docs/index.htm\n"
      "  linked from my page.htm\n"
      "BROKEN  docs/missing.gif\n"
      "  linked from docs/index.htm\n",
      run.out);
  // Each reading is a node of the tree; the links of a second one are not
  // counted again.
  EXPECT_EQ("25 nodes, 5 broken links to 2 targets, 1 remote, 0 unchecked\n", run.err);

  CheckRun json = RunCheck({site_.Path(), "index.htm", "--format", "json"});
  const std::string digest = RunPython(kJsonDigest, site_.Write("report.json", json.out));
  // Level 1 and 4 links: one from index.htm, two from docs/index.htm, where the fragment makes no
  // other target, and one from "my page.htm". The repeated readings add nothing, or the number
  // would be higher.
  EXPECT_NE(std::string::npos,
            digest.find("broken gone.htm 1 4 index.htm,docs/index.htm,my page.htm\n"))
      << digest;
  EXPECT_NE(std::string::npos, digest.find("broken docs/missing.gif 2 1 docs/index.htm\n"))
      << digest;
  // index.htm was read twice, yet its remote link counts once and names one document.
  EXPECT_NE(std::string::npos, digest.find("remote http://example.invalid/ 1 1 index.htm\n"))
      << digest;
}

// A folder named by a "." or ".." step is read as its default document too,
// and that document is the same one as named any other way.
TEST_F(CheckReportTest, AFolderLinkedAsADotStepIsTheDocumentItServes) {
  // The 8 nodes are the root and its 2 links, the 2 links of sub/p.htm, the root's 2 links again
  // through "..", and the link of sub/index.htm through ".". The link to gone.htm in the second
  // reading of the root is not counted, which leaves 2 broken links.
  site_.Write("index.htm", "<a href=\"gone.htm\">1</a><a href=\"sub/p.htm\">2</a>");
  site_.Write("sub/p.htm", "<a href=\"..\">3</a><a href=\".\">4</a>");
  site_.Write("sub/index.htm", "<a href=\"../gone.htm\">5</a>");
  CheckRun run = RunCheck({site_.Path(), "index.htm"});
  EXPECT_EQ(
      "BROKEN  gone.htm\n"
      "  linked from index.htm\n"
      "  linked from sub/index.htm\n",
      run.out);
  EXPECT_EQ("8 nodes, 2 broken links to 1 targets, 0 remote, 0 unchecked\n", run.err);
}

TEST_F(CheckReportTest, ALongListOfPagesIsCutAfterTwenty) {
  std::string index;
  // Makes 23 pages with the same broken link, three more than the text report lists for one
  // target.
  for (int i = 0; i < 23; ++i) {
    const std::string page = "p" + std::to_string(i) + ".htm";
    index += "<a href=\"" + page + "\">";
    site_.Write(page, "<a href=\"gone.htm\">");
  }
  site_.Write("index.htm", index);
  CheckRun run = RunCheck({site_.Path(), "index.htm"});
  std::string expected = "BROKEN  gone.htm\n";
  for (int i = 0; i < 20; ++i) expected += "  linked from p" + std::to_string(i) + ".htm\n";
  expected += "  ... and 3 more pages\n";
  EXPECT_EQ(expected, run.out);

  // The JSON report keeps them all.
  run = RunCheck({site_.Path(), "index.htm", "--format", "json"});
  const std::string json = site_.Write("report.json", run.out);
  std::string pages;
  // Builds "p0.htm,p1.htm" and so on up to p22.htm, the comma going before every page but the
  // first. The target's level is 2, as the link stands in a page that the root links to.
  for (int i = 0; i < 23; ++i) pages += (i ? ",p" : "p") + std::to_string(i) + ".htm";
  EXPECT_NE(std::string::npos,
            RunPython(kJsonDigest, json).find("broken gone.htm 2 23 " + pages + "\n"));
}

TEST_F(CheckReportTest, EachFormatReadsBackWithAStandardReader) {
  WriteSiteWithOneMissingPage();
  CheckRun json = RunCheck({site_.Path(), "index.htm", "--format", "json"});
  EXPECT_EQ(kCheckBroken, json.status);
  EXPECT_EQ("9 nodes, 4 broken links to 2 targets, 1 remote, 0 unchecked\n", json.err);
  // Without --remote the three outcome counts are null in the JSON, which Python prints as None,
  // while the number of remote targets is known all the same.
  EXPECT_EQ(
      "nodes=9 broken_links=4 broken_targets=2 broken_anchors=0 remote=1 unchecked=0 "
      "excluded=0 unreadable_links=0 unreadable_targets=0 "
      "remote_targets=1 remote_good=None remote_broken=None remote_unchecked=None\n"
      "broken gone.htm 2 3 a.htm,b.htm,sub/c.htm\n"
      "broken sub/pic.gif 2 1 sub/c.htm\n"
      "remote http://example.invalid/x.htm 1 1 index.htm\n"
      "complete\n",
      RunPython(kJsonDigest, site_.Write("report.json", json.out)));
  // Python's own tool accepts the file only if it is valid JSON. It indents by four spaces and
  // keeps the order of the keys, so data_directory must be the first one written.
  velquin::testing::ProgramRun tool = velquin::testing::RunProgram(
      {"/usr/bin/python3", "-m", "json.tool", site_.Path() + "report.json"});
  EXPECT_EQ(0, tool.status) << tool.err;
  EXPECT_EQ(0u, tool.out.find("{\n    \"data_directory\": \"" + site_.Path() + "\",\n"));

  CheckRun csv = RunCheck({site_.Path(), "index.htm", "--format", "csv"});
  EXPECT_EQ(kCheckBroken, csv.status);
  // The bar at the end of each row stands before an empty reason; a plain missing file has none.
  EXPECT_EQ(
      "kind|target|linked_from|reason\n"
      "broken|gone.htm|a.htm|\n"
      "broken|gone.htm|b.htm|\n"
      "broken|gone.htm|sub/c.htm|\n"
      "broken|sub/pic.gif|sub/c.htm|\n",
      RunPython(kCsvDigest, site_.Write("report.csv", csv.out)));
}

TEST_F(CheckReportTest, CsvQuotesFieldsWithCommasQuotesAndLineBreaks) {
  // The first href is in single quotes so that its name can hold a double quote; the second
  // document writes the quote as an entity, which has to be decoded before the name is looked up.
  site_.Write("index.htm", "<a href='we,ird\"name.htm'><a href=\"sub,dir/page.htm\">");
  site_.Write("sub,dir/page.htm", "<a href=\"x&quot;.htm\">");
  CheckRun run = RunCheck({site_.Path(), "index.htm", "--format", "csv"});
  // The raw bytes are compared first: a field with a comma or a quote is enclosed in quotes, and a
  // quote inside it is doubled. The CSV reader below must then give back the names as they were.
  EXPECT_EQ(
      "kind,target,linked_from,reason\r\n"
      "broken,\"we,ird\"\"name.htm\",index.htm,\r\n"
      "broken,\"sub,dir/x\"\".htm\",\"sub,dir/page.htm\",\r\n",
      run.out);
  EXPECT_EQ(
      "kind|target|linked_from|reason\n"
      "broken|we,ird\"name.htm|index.htm|\n"
      "broken|sub,dir/x\".htm|sub,dir/page.htm|\n",
      RunPython(kCsvDigest, site_.Write("report.csv", run.out)));
}

TEST_F(CheckReportTest, CsvCellsThatASpreadsheetWouldRunGetAnApostrophe) {
  // Documents whose names begin with a tab and a carriage return link to
  // the others.
  site_.Write("\tindex.htm",
              "<a href=\"=1+1.html\"><a href=\"+x.htm\"><a href=\"-x.htm\"><a href=\"@x.htm\">"
              "<a href=\"=a,b.htm\"><a href=\"a=1.htm\"><a href=\"&#13;cr.htm\">"
              "<a href=\"%0Dcr.htm\">");
  site_.Write("\rcr.htm", "<a href=\"gone.htm\">");
  CheckRun run = RunCheck({site_.Path(), "\tindex.htm", "--format", "csv"});
  // The first character alone decides on the apostrophe, so "a=1.htm" gets none. In "=a,b.htm" the
  // comma also calls for quotes, and the apostrophe goes inside them, where a reader takes it as
  // part of the cell. A tab needs no quotes but a carriage return does, as the two linking
  // documents show. The return written as an entity is dropped from the start of the link, giving
  // a missing cr.htm, while %0D stays in the name and finds the file.
  EXPECT_EQ(
      "kind,target,linked_from,reason\r\n"
      "broken,'=1+1.html,'\tindex.htm,\r\n"
      "broken,'+x.htm,'\tindex.htm,\r\n"
      "broken,'-x.htm,'\tindex.htm,\r\n"
      "broken,'@x.htm,'\tindex.htm,\r\n"
      "broken,\"'=a,b.htm\",'\tindex.htm,\r\n"
      "broken,a=1.htm,'\tindex.htm,\r\n"
      "broken,cr.htm,'\tindex.htm,\r\n"
      "broken,gone.htm,\"'\rcr.htm\",\r\n",
      run.out);
}

TEST_F(CheckReportTest, ALinkTooLongForTheSystemIsShownAsWrittenShortened) {
  // Linux takes paths of less than 4096 bytes, so 4100 slashes are refused before any file is
  // looked for.
  const std::string slashes(4100, '/');
  site_.Write("index.htm", "<a href=\"" + slashes + "\"><a href=\"" + slashes + "index.htm\">" +
                               "<a href=\"index.htm\">");
  CheckRun run = RunCheck({site_.Path(), "index.htm"});
  EXPECT_EQ(kCheckBroken, run.status);
  const std::string head(kTooLongLinkHead, '/');
  // The link is shown as its first kTooLongLinkHead characters, three dots and its last
  // kTooLongLinkTail. In the second link "index.htm" takes nine characters of that tail, which
  // leaves kTooLongLinkTail - 9 slashes before it.
  EXPECT_EQ("BROKEN  " + head + "..." + std::string(kTooLongLinkTail, '/') +
                ": File name too long\n  linked from index.htm\n" + "BROKEN  " + head + "..." +
                std::string(kTooLongLinkTail - 9, '/') +
                "index.htm: File name too long\n  linked from index.htm\n",
            run.out);
}

TEST_F(CheckReportTest, NamesThatAreNoTextStayDistinctAndWhole) {
  // Two names that are no UTF-8, one with a "%" of its own, and a NUL.
  site_.Write("index.htm",
              "<a href=\"caf\xe9.htm\"><a href=\"caf\xe8.htm\"><a href=\"%\xff.htm\">"
              "<a href=\"caf\xc3\xa9.htm\"><a href=\"a" +
                  std::string(1, '\0') + "b.htm\">");
  // If the name were cut at the NUL, the link would find this file and not be reported at all.
  site_.Write("a", "a file the NUL would cut the name to");
  CheckRun json = RunCheck({site_.Path(), "index.htm", "--format", "json"});
  // Each target as Python's ascii() shows the text that json gives back.
  EXPECT_EQ(R"('caf%E9.htm'
'caf%E8.htm'
'%25%FF.htm'
'caf\xe9.htm'
'a\x00b.htm'
)",
            RunPython(R"(
import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
for t in d["broken"]:
    print(ascii(t["target"]))
)",
                      site_.Write("report.json", json.out)));
  // Text and CSV write the NUL as %00, since readers of either may stop at the byte.
  CheckRun text = RunCheck({site_.Path(), "index.htm"});
  EXPECT_NE(std::string::npos, text.out.find("BROKEN  a%00b.htm\n  linked from index.htm\n"))
      << text.out;
  EXPECT_EQ(std::string::npos, text.out.find('\0'));
  CheckRun csv = RunCheck({site_.Path(), "index.htm", "--format", "csv"});
  EXPECT_NE(std::string::npos, csv.out.find("\r\nbroken,a%00b.htm,index.htm,\r\n")) << csv.out;
  EXPECT_EQ(std::string::npos, csv.out.find('\0'));
}

TEST_F(CheckReportTest, ACleanSiteGivesOnlyTheSummaryInEveryFormat) {
  // The 4 nodes are the root, its two links and the link back from a.htm, which is a node although
  // the root is not read again through it.
  site_.Write("index.htm", "<a href=\"a.htm\"><img src=\"a.gif\">");
  site_.Write("a.htm", "<a href=\"index.htm\">");
  site_.Write("a.gif", "GIF");
  struct Case {
    std::vector<std::string> words;
    std::string out;
  };
  // A CSV report keeps its header row when there is nothing to list, so a reader still learns the
  // columns. With --quiet even the JSON document is left out.
  for (const Case& c : {
           Case{{}, ""},
           Case{{"--format", "text"}, ""},
           Case{{"--format", "csv"}, "kind,target,linked_from,reason\r\n"},
           Case{{"--quiet", "--format", "json"}, ""},
       }) {
    std::vector<std::string> words = {site_.Path(), "index.htm"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    CheckRun run = RunCheck(words);
    EXPECT_EQ(kCheckClean, run.status);
    EXPECT_EQ(c.out, run.out);
    EXPECT_EQ("4 nodes, 0 broken links to 0 targets, 0 remote, 0 unchecked\n", run.err);
  }
  // Without --quiet a clean site still gives a whole JSON document, with zero counts and empty
  // groups.
  CheckRun json = RunCheck({site_.Path(), "index.htm", "--format", "json"});
  EXPECT_EQ(
      "nodes=4 broken_links=0 broken_targets=0 broken_anchors=0 remote=0 unchecked=0 "
      "excluded=0 unreadable_links=0 unreadable_targets=0 "
      "remote_targets=0 remote_good=None remote_broken=None remote_unchecked=None\ncomplete\n",
      RunPython(kJsonDigest, site_.Write("report.json", json.out)));
}

TEST_F(CheckReportTest, QuietPrintsOnlyTheSummaryAndTheSnapshotGoesBesideAnyFormat) {
  WriteSiteWithOneMissingPage();
  CheckRun quiet = RunCheck({site_.Path(), "index.htm", "--quiet"});
  EXPECT_EQ(kCheckBroken, quiet.status);
  EXPECT_EQ("", quiet.out);
  EXPECT_EQ("9 nodes, 4 broken links to 2 targets, 1 remote, 0 unchecked\n", quiet.err);

  for (const char* format : {"text", "json", "csv"}) {
    SCOPED_TRACE(format);
    const std::string snapshot = site_.Path() + "tree-" + format + ".snp";
    CheckRun run =
        RunCheck({site_.Path(), "index.htm", "--format", format, "--snapshot", snapshot});
    EXPECT_EQ(kCheckBroken, run.status);
    EXPECT_NE(std::string::npos, run.out.find("gone.htm"));
    // The snapshot file must begin with the root's block, which shows that no report text went
    // into it, whichever format was asked for.
    EXPECT_EQ(0u,
              site_.Read("tree-" + std::string(format) + ".snp").find("Protocol=\r\nHost=\r\n"));
  }
  // Standard output holds the snapshot alone.
  CheckRun toOut = RunCheck({site_.Path(), "index.htm", "--snapshot", "-"});
  EXPECT_EQ(0u, toOut.out.find("Protocol=\r\nHost=\r\nLocation=" + site_.Path() + "\r\n"));
  EXPECT_EQ(std::string::npos, toOut.out.find("BROKEN"));
}

TEST_F(CheckReportTest, TheUsersOwnMistakesAreNamedWithExitStatusTwo) {
  site_.Write("index.htm", "<a href=\"a.htm\">");
  site_.Write("sub/page.htm", "");
  site_.Write("file.txt", "");
  const std::string dir = site_.Path();
  struct Case {
    std::vector<std::string> words;
    std::string err;
  };
  // Each case is refused before anything is checked, so the error line is the whole of the error
  // output and no summary follows. A path that goes through a file, such as file.txt/x.htm, counts
  // as not found. From "sub", ../index.htm does exist, but lying outside the data directory is
  // enough to refuse it. That directory is given without its final slash and named with one.
  for (const Case& c : {
           Case{{dir, "nosuch.html"}, "webtrail: root document nosuch.html not found in " + dir},
           Case{{dir, "sub/nosuch.html"},
                "webtrail: root document sub/nosuch.html not found in " + dir},
           Case{{dir, "file.txt/x.htm"},
                "webtrail: root document file.txt/x.htm not found in " + dir},
           Case{{dir, "sub"},
                "webtrail: root document sub is a directory in " + dir + ", not a document"},
           Case{{dir, "."},
                "webtrail: root document . is a directory in " + dir + ", not a document"},
           Case{{dir, "../index.htm"},
                "webtrail: root document ../index.htm lies outside the data directory " + dir},
           Case{{dir + "sub", "../index.htm"},
                "webtrail: root document ../index.htm lies "
                "outside the data directory " +
                    dir + "sub/"},
           Case{{dir, "/etc/passwd"},
                "webtrail: root document /etc/passwd lies outside the data directory " + dir},
           Case{{dir, "index.htm", "--logical-directory", dir + "none"},
                "webtrail: logical directory " + dir + "none does not exist"},
           Case{{dir, "index.htm", "--logical-directory", dir + "file.txt"},
                "webtrail: logical directory " + dir + "file.txt is not a directory"},
       }) {
    CheckRun run = RunCheck(c.words);
    EXPECT_EQ(kUsageStatus, run.status) << c.words[1];
    EXPECT_EQ(c.err + "\n", run.err);
    EXPECT_EQ("", run.out);
  }
}

TEST_F(CheckReportTest, ARootInsideTheDataDirectoryMayBeSpelledAnyWay) {
  site_.Write("index.htm", "<a href=\"sub/page.htm\">");
  site_.Write("sub/page.htm", "<a href=\"../index.htm\">");
  // All four roots give 3 nodes: the root, its link and the link back. If a spelling such as
  // "sub/../index.htm" were not recognized as index.htm, the link back would lead to a document
  // not yet read and the count would grow.
  for (const std::string& root : {std::string("./index.htm"), site_.Path() + "index.htm",
                                  std::string("sub/../index.htm"), std::string("sub/page.htm")}) {
    CheckRun run = RunCheck({site_.Path(), root});
    EXPECT_EQ(kCheckClean, run.status) << root << ": " << run.err;
    EXPECT_EQ("3 nodes, 0 broken links to 0 targets, 0 remote, 0 unchecked\n", run.err) << root;
  }
}

TEST_F(CheckReportTest, AnchorsArePlacesTheTargetDocumentHas) {
  // Twelve links and the root make the 13 nodes. A fragment is met by an id on any element or by
  // the name of an A element, which is why divname fails although a div has that name. Case
  // matters, so "Present" fails beside "present", and %C3%A9 is decoded before comparing. "#top"
  // and an empty fragment need no element, and the fragment on the picture is not reported.
  site_.Write("index.htm",
              "<p id=\"self\"><a href=\"t.htm#present\"><a href=\"t.htm#absent\">"
              "<a href=\"t.htm#named\"><a href=\"#self\"><a href=\"#nowhere\"><a href=\"#top\">"
              "<a href=\"t.htm#\"><a href=\"t.htm#caf%C3%A9\"><a href=\"t.htm#divname\">"
              "<a href=\"pic.gif#x\"><a href=\"t.htm?q=1#absent\"><a href=\"t.htm#Present\">");
  site_.Write("t.htm",
              "<h2 class=x id=\"present\">P</h2><A NAME=named></A><span id='caf\xC3\xA9'>"
              "<div name=\"divname\"><p data-id=\"absent\">");
  site_.Write("pic.gif", "GIF");
  const std::vector<std::string> words = {site_.Path(), "index.htm"};
  CheckRun plain = RunCheck(words);
  EXPECT_EQ(kCheckClean, plain.status) << "anchors are checked only on request";
  EXPECT_EQ("", plain.out);

  CheckRun run = RunCheck({site_.Path(), "index.htm", "--anchors"});
  EXPECT_EQ(kCheckBroken, run.status);
  // Four blocks stand for the 5 broken anchors in the summary: t.htm?q=1#absent has its query
  // dropped and joins t.htm#absent. A fragment without a path is reported under the document it
  // was found in.
  EXPECT_EQ(
      "BROKEN ANCHOR t.htm#absent\n"
      "  linked from index.htm\n"
      "BROKEN ANCHOR index.htm#nowhere\n"
      "  linked from index.htm\n"
      "BROKEN ANCHOR t.htm#divname\n"
      "  linked from index.htm\n"
      "BROKEN ANCHOR t.htm#Present\n"
      "  linked from index.htm\n",
      run.out);
  EXPECT_EQ("13 nodes, 0 broken links to 0 targets, 0 remote, 0 unchecked, 5 broken anchors\n",
            run.err);
}

// The links of a document read again under another name ("docs/" and
// "docs/index.htm") count once, their fragments too, and the broken anchors
// of the links after them are still found, in node order.
TEST_F(CheckReportTest, AFolderReadTwiceHasItsBrokenAnchorsOnce) {
  // The 11 nodes are the root and its 3 links, 3 links for each of the two readings of
  // docs/index.htm, and the one link of t.htm. Of the fragments, gone, absent and nothere have no
  // place, which makes 3; counting the second reading would make it 4.
  site_.Write("index.htm", "<a href=\"docs/\"><a href=\"docs/index.htm\"><a href=\"t.htm#gone\">");
  site_.Write("docs/index.htm",
              "<a href=\"../t.htm#absent\"><a href=\"../t.htm#here\"><a href=\"../t.htm#x\">");
  site_.Write("t.htm", "<p id=\"here\"><p id=\"x\"><a href=\"#nothere\">");
  CheckRun run = RunCheck({site_.Path(), "index.htm", "--anchors"});
  EXPECT_EQ(kCheckBroken, run.status);
  EXPECT_EQ(
      "BROKEN ANCHOR t.htm#gone\n"
      "  linked from index.htm\n"
      "BROKEN ANCHOR t.htm#absent\n"
      "  linked from docs/index.htm\n"
      "BROKEN ANCHOR t.htm#nothere\n"
      "  linked from t.htm\n",
      run.out);
  EXPECT_EQ("11 nodes, 0 broken links to 0 targets, 0 remote, 0 unchecked, 3 broken anchors\n",
            run.err);
}

// Enough fragments for the look-ups to be shared among threads: the broken
// anchors, their order and the counts are those of one thread.
TEST_F(CheckReportTest, ManyFragmentsGiveTheSameBrokenAnchorsOnOneThreadOrMany) {
  constexpr int kLinks = 40000;
  std::string links;
  std::string ids;
  std::string expected;
  for (int k = 0; k < kLinks; ++k) {
    const std::string name = "a" + std::to_string(k);
    links += "<a href=\"t.htm#" + name + "\">";
    // The multiples of 997 below 40000 run from 0 to 39880, which is 40 * 997, so 41 names are
    // left without an element. They are spread over the whole list, so the expected text also
    // depends on putting the results of several threads back in order.
    if (k % 997 == 0) {
      expected += "BROKEN ANCHOR t.htm#" + name + "\n  linked from index.htm\n";
    } else {
      ids += "<p id=\"" + name + "\">";
    }
  }
  site_.Write("index.htm", links);
  site_.Write("t.htm", ids);
  // The same expected text and summary serve both runs, which makes any dependence on the number
  // of threads a failure.
  for (const char* jobs : {"1", "4"}) {
    CheckRun run = RunCheck({site_.Path(), "index.htm", "--anchors", "--jobs", jobs});
    EXPECT_EQ(kCheckBroken, run.status) << jobs;
    EXPECT_EQ(expected, run.out) << jobs;
    EXPECT_EQ(
        "40001 nodes, 0 broken links to 0 targets, 0 remote, 0 unchecked, 41 broken anchors\n",
        run.err)
        << jobs;
  }
}

TEST_F(CheckReportTest, ABrokenLinkWithAFragmentIsABrokenTarget) {
  // A missing file is reported once, as a broken target without its fragment, and does not also
  // count as a broken anchor. The fragment of the remote link is not counted either, hence "0
  // broken anchors".
  site_.Write("index.htm", "<a href=\"gone.htm#sec\"><a href=\"http://example.invalid/#x\">");
  CheckRun run = RunCheck({site_.Path(), "index.htm", "--anchors"});
  EXPECT_EQ(kCheckBroken, run.status);
  EXPECT_EQ("BROKEN  gone.htm\n  linked from index.htm\n", run.out);
  EXPECT_EQ("3 nodes, 1 broken links to 1 targets, 1 remote, 0 unchecked, 0 broken anchors\n",
            run.err);
}

TEST_F(CheckReportTest, AllReferencesLooksUpEachResourceWithoutReadingIt) {
  // Covers attributes without a value before the one that matters, single quotes, no quotes, and a
  // line break inside a tag or a srcset. The srcset lists hold existing and missing pictures side
  // by side, so each candidate has to be taken apart from its width or density.
  site_.Write("index.htm",
              "<link rel=\"stylesheet\" href=\"gone.css\">"
              "<script async src=\"gone.js\"></script>"
              "<iframe allowfullscreen src=\"frame.htm\"></iframe>"
              "<frame\nsrc=gone-frame.htm>"
              "<video controls src=\"gone.mp4\">"
              "<source src=\"gone.webm\" srcset=\"a.png 1x, gone@2x.png 2x\"></video>"
              "<audio src='gone.ogg'></audio>"
              "<object type=\"image/svg+xml\" data=\"gone.svg\"></object>"
              "<img src=\"a.png\" srcset=\" a.png 300w,\n gone-wide.png 600w\">"
              "<map><area shape=rect href=\"area.htm\"></map>");
  site_.Write("frame.htm", "<a href=\"missing-in-frame.htm\">");
  site_.Write("area.htm", "<a href=\"missing-from-area.htm\">");
  site_.Write("a.png", "PNG");

  // The 2 nodes are the root and the src of the img, which is followed without the option. The
  // area's link is not, or area.htm would be a third.
  CheckRun plain = RunCheck({site_.Path(), "index.htm"});
  EXPECT_EQ(kCheckClean, plain.status) << "the other references are read only on request";
  EXPECT_EQ("2 nodes, 0 broken links to 0 targets, 0 remote, 0 unchecked\n", plain.err);

  CheckRun run = RunCheck({site_.Path(), "index.htm", "--all-references"});
  EXPECT_EQ(kCheckBroken, run.status);
  std::string expected;
  // These nine are missing resources. frame.htm exists and is looked up without being read, so its
  // missing-in-frame.htm is absent from the report, while area.htm is a link like any other and
  // its own missing link is listed last.
  for (const char* gone : {"gone.css", "gone.js", "gone-frame.htm", "gone.mp4", "gone.webm",
                           "gone@2x.png", "gone.ogg", "gone.svg", "gone-wide.png"}) {
    expected += std::string("BROKEN  ") + gone + "\n  linked from index.htm\n";
  }
  expected += "BROKEN  missing-from-area.htm\n  linked from area.htm\n";
  EXPECT_EQ(expected, run.out);
  // The 16 nodes include a.png three times, once for its src and once in each srcset, as every
  // candidate is a node of its own.
  EXPECT_EQ("16 nodes, 10 broken links to 10 targets, 0 remote, 0 unchecked\n", run.err);
}

// The images and fonts that style names: a linked style sheet is read for
// them (relative to the sheet, with the sheets it imports), and so are
// <style> elements and style attributes (relative to the page).
TEST_F(CheckReportTest, AllReferencesLooksUpWhatStyleSheetsNameByUrl) {
  // The url inside the comment must not be taken, and the data: address in the sheet names no
  // file. Neither appears among the nodes.
  site_.Write("index.htm",
              "<link rel=\"stylesheet\" href=\"css/site.css\">"
              "<style>h1{background:url(img/h1.png)} /* url(img/commented.png) */</style>"
              "<p style=\"background: url('img/gone-inline.png')\">p</p>");
  site_.Write("css/site.css",
              "@import \"print.css\";\nbody{background:url(../img/body.png)}\n"
              "@font-face{src:url(fonts/gone.woff2) format(\"woff2\")}\n"
              "i{background:url(data:image/png;base64,AAAA)}");
  site_.Write("css/print.css", "p{background:url(gone-print.png)}");
  site_.Write("img/h1.png", "PNG");
  site_.Write("img/body.png", "PNG");

  CheckRun plain = RunCheck({site_.Path(), "index.htm"});
  EXPECT_EQ(kCheckClean, plain.status);
  EXPECT_EQ("1 nodes, 0 broken links to 0 targets, 0 remote, 0 unchecked\n", plain.err);

  CheckRun run = RunCheck({site_.Path(), "index.htm", "--all-references"});
  EXPECT_EQ(kCheckBroken, run.status);
  // The font is looked for under css/ because its sheet lies there, while the inline style is
  // resolved from the page. The missing picture of print.css is found through the import, and is
  // listed under print.css and not under the sheet that imports it.
  EXPECT_EQ(
      "BROKEN  img/gone-inline.png\n  linked from index.htm\n"
      "BROKEN  css/fonts/gone.woff2\n  linked from css/site.css\n"
      "BROKEN  css/gone-print.png\n  linked from css/print.css\n",
      run.out);
  // The nodes are the root, site.css, the two pictures named in the page, print.css, body.png, the
  // font and the picture named in print.css.
  EXPECT_EQ("8 nodes, 3 broken links to 3 targets, 0 remote, 0 unchecked\n", run.err);
}

TEST_F(CheckReportTest, ADocumentAResourceOnlyLookedUpIsReadByTheFirstLinkToIt) {
  site_.Write("frame.htm", "<a href=\"missing.htm\">");
  site_.Write("only-frame.htm", "<iframe src=\"frame.htm\">");
  site_.Write("frame-then-link.htm",
              "<iframe src=\"frame.htm\"><a href=\"frame.htm\"><a href=\"frame.htm\">");
  struct Case {
    const char* root;
    int status;
    std::string out, err;
  };
  // In the first case the iframe is looked up and the reading ends there, with 2 nodes. In the
  // second the earlier look-up must not count as a reading: the first link reads frame.htm and
  // adds its missing link, the second link does not read it again, which gives the root, 3
  // references and 1 link, 5 nodes.
  for (const Case& c : {
           Case{"only-frame.htm", kCheckClean, "",
                "2 nodes, 0 broken links to 0 targets, 0 remote, 0 unchecked\n"},
           Case{"frame-then-link.htm", kCheckBroken,
                "BROKEN  missing.htm\n  linked from frame.htm\n",
                "5 nodes, 1 broken links to 1 targets, 0 remote, 0 unchecked\n"},
       }) {
    CheckRun run = RunCheck({site_.Path(), c.root, "--all-references"});
    EXPECT_EQ(c.status, run.status) << c.root;
    EXPECT_EQ(c.out, run.out) << c.root;
    EXPECT_EQ(c.err, run.err) << c.root;
  }
}

TEST_F(CheckReportTest, ExcludedTargetsAreListedAndNeitherLookedUpNorRead) {
  // The root and its five links are all the nodes there are: skip.htm exists, but its own broken
  // link is not found because an excluded document is not read.
  site_.Write("index.htm",
              "<a href=\"private/gone.htm\"><a href=\"skip.htm\"><a href=\"kept-gone.htm\">"
              "<a href=\"http://example.invalid/x\"><a href=\"http://other.invalid/\">");
  site_.Write("skip.htm", "<a href=\"missing-from-skip.htm\">");
  // Patterns are matched against the path relative to the data directory for local links and
  // against the whole address for remote ones. An excluded remote link is counted as excluded and
  // not as remote, so remote is 1.
  CheckRun run = RunCheck({site_.Path(), "index.htm", "--exclude", "^private/", "--exclude",
                           "skip\\.htm$", "--exclude", "^http://example", "--format", "json"});
  EXPECT_EQ(kCheckBroken, run.status);
  EXPECT_EQ("6 nodes, 1 broken links to 1 targets, 1 remote, 0 unchecked, 3 excluded\n", run.err);
  EXPECT_EQ(
      "nodes=6 broken_links=1 broken_targets=1 broken_anchors=0 remote=1 unchecked=0 "
      "excluded=3 unreadable_links=0 unreadable_targets=0 "
      "remote_targets=1 remote_good=None remote_broken=None remote_unchecked=None\n"
      "broken kept-gone.htm 1 1 index.htm\n"
      "remote http://other.invalid/ 1 1 index.htm\n"
      "excluded private/gone.htm 1 1 index.htm\n"
      "excluded skip.htm 1 1 index.htm\n"
      "excluded http://example.invalid/x 1 1 index.htm\n"
      "complete\n",
      RunPython(kJsonDigest, site_.Write("report.json", run.out)));
  // An expression that matches the root excludes only the links to it.
  site_.Write("skip.htm", "<a href=\"index.htm\"><a href=\"gone-from-skip.htm\">");
  // Both documents match the pattern. The root is read nevertheless, the link to index.htm is
  // excluded, and the other link is reported, which gives 3 nodes.
  CheckRun rootMatched = RunCheck({site_.Path(), "skip.htm", "--exclude", "^(skip|index)\\.htm$"});
  EXPECT_EQ(kCheckBroken, rootMatched.status);
  EXPECT_EQ("BROKEN  gone-from-skip.htm\n  linked from skip.htm\n", rootMatched.out);
  EXPECT_EQ("3 nodes, 1 broken links to 1 targets, 0 remote, 0 unchecked, 1 excluded\n",
            rootMatched.err);
  // Excluded nodes stay unchecked in the snapshot.
  CheckRun snapshot =
      RunCheck({site_.Path(), "index.htm", "--exclude", "^private/", "--snapshot", "-"});
  // Validated and Size stay 0 because the file was not looked up, so a snapshot does not record an
  // excluded link as a broken one.
  EXPECT_NE(std::string::npos,
            snapshot.out.find("Name=gone.htm\r\nParent= 0 \r\nLevel= 1 \r\nSize= 0 \r\n"
                              "Created=\r\nEditor=\r\nValidated= 0 \r\n"));
}

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// Patterns and links that make a backtracking matcher recurse through the
// stack or run for ever: RE2 answers each at once.
TEST_F(CheckReportTest, ExcludePatternsTakeLongLinksAndNestedRepeats) {
  struct Case {
    std::string pattern, excludedLink, keptLink;
  };
  // Each pattern comes with one link it must match and one that fails near the end, the costly
  // case for a matcher that backtracks: "^(a+)+$" on 200 letters and a "!" could be split in an
  // enormous number of ways. In the last case the literal stands for the two bytes of its UTF-8
  // form, so the single byte 0xE9 in the kept link does not match it.
  for (const Case& c : {
           Case{".*\\.pdf$", std::string(30000, 'a') + ".pdf", std::string(30000, 'a') + ".pdx"},
           Case{"(a|b)*z", Repeated("ab", 10000) + "z", Repeated("ab", 10000) + ".htm"},
           Case{"^(a+)+$", std::string(200, 'a'), std::string(200, 'a') + "!"},
           // Names are bytes: "." takes one that is no UTF-8, and a UTF-8
           // literal matches its own bytes.
           Case{"^x.y|caf\u00e9", "x\xffy.htm", "caf\xe9.htm"},
       }) {
    // The page is written again for each case, with the excluded link first. The root and two
    // links make 3 nodes, of which one is excluded and one broken.
    site_.Write("index.htm", "<a href=\"" + c.excludedLink + "\"><a href=\"" + c.keptLink + "\">");
    CheckRun run = RunCheck({site_.Path(), "index.htm", "--exclude", c.pattern});
    EXPECT_EQ(kCheckBroken, run.status) << c.pattern;
    // A name longer than a file's name may be says so.
    const std::string reason = c.keptLink.size() > 255 ? ": File name too long" : "";
    EXPECT_EQ("BROKEN  " + c.keptLink + reason + "\n  linked from index.htm\n", run.out)
        << c.pattern;
    EXPECT_NE(std::string::npos, run.err.find("3 nodes, 1 broken links to 1 targets, 0 remote, "
                                              "0 unchecked, 1 excluded\n"))
        << c.pattern << ": " << run.err.substr(0, 200);
  }
}

TEST_F(CheckReportTest, APatternRe2RefusesIsAMistakeOnTheCommandLine) {
  struct Case {
    const char* pattern;
    const char* reason;
  };
  // The text after the colon is RE2's own message with the part it objects to, so a change of
  // wording in the library shows up here.
  for (const Case& c : {
           Case{"(unclosed", "missing ): (unclosed"},
           Case{"(a)\\1", "invalid escape sequence: \\1"},   // no back-references
           Case{"(?=ahead)", "invalid perl operator: (?="},  // no look-around
       }) {
    ProgramRun run = RunProgram({ProgramDirectory() + "webtrail", "--check", site_.Path(),
                                 "index.htm", "--exclude", c.pattern});
    EXPECT_EQ(kUsageStatus, run.status) << c.pattern;
    EXPECT_EQ(std::string("webtrail: --exclude \"") + c.pattern +
                  "\" is not a pattern RE2 takes: " + c.reason,
              run.err.substr(0, run.err.find('\n')));
    EXPECT_EQ("", run.out);
  }
}

// Mode 000 does not stop root, so the program runs as an unprivileged user
// (nobody, when the test runs as root): the site is readable by anyone but
// for the pieces locked away.
class UnreadableSite : public ::testing::Test {
 protected:
  // Write gives back the path of the file, so a mode can be set at once. locked.htm holds a link
  // that would show up as another node if the document were read after all.
  void SetUp() override {
    ::chmod(site_.Path().c_str(), 0755);
    Readable("index.htm",
             "<a href=\"locked.htm\"><a href=\"closed/page.htm\"><a href=\"a.htm\">"
             "<a href=\"gone.htm\">");
    Readable("a.htm", "<a href=\"locked.htm\">");
    ::chmod(site_.Write("locked.htm", "<a href=\"never-read.htm\">").c_str(), 0);
    // The page has to be written before its folder is locked. It is the folder's mode that keeps
    // it from being reached, a different way to fail than locked.htm's own mode.
    site_.Write("closed/page.htm", "");
    ::chmod((site_.Path() + "closed").c_str(), 0);
  }
  // The locked folder's own files can go with it.
  void TearDown() override { ::chmod((site_.Path() + "closed").c_str(), 0755); }
  void Readable(const std::string& name, const std::string& bytes) {
    ::chmod(site_.Write(name, bytes).c_str(), 0644);
  }
  ProgramRun Check(std::vector<std::string> options, const std::string& root = "index.htm") {
    std::vector<std::string> argv{ProgramDirectory() + "webtrail", "--check", site_.Path(), root};
    argv.insert(argv.end(), options.begin(), options.end());
    return RunProgram(argv, RunAs::UnprivilegedUser);
  }
  TempDir site_;
};

TEST_F(UnreadableSite, DocumentsThatCannotBeReadAreReportedAndFailTheCheck) {
  ProgramRun text = Check({});
  // What cannot be read fails the check with the same status as a broken link. closed/page.htm is
  // listed as unreadable and not as broken, since a refused look-up does not show that the file is
  // missing.
  EXPECT_EQ(kCheckBroken, text.status);
  EXPECT_EQ(
      "BROKEN  gone.htm\n"
      "  linked from index.htm\n"
      "UNREADABLE locked.htm: Permission denied\n"
      "  linked from index.htm\n"
      "  linked from a.htm\n"
      "UNREADABLE closed/page.htm: Permission denied\n"
      "  linked from index.htm\n",
      text.out);
  const std::string summary =
      "6 nodes, 1 broken links to 1 targets, 0 remote, 0 unchecked, 2 unreadable\n";
  // Other messages may come before the summary, so the end of the output is compared. The length
  // is asserted first, because on shorter output the subtraction would wrap around and substr
  // would throw.
  ASSERT_GE(text.err.size(), summary.size()) << text.err;
  EXPECT_EQ(summary, text.err.substr(text.err.size() - summary.size()));

  ProgramRun json = Check({"--format", "json"});
  EXPECT_EQ(kCheckBroken, json.status);
  // locked.htm is linked from two pages and closed/page.htm from one, which makes 3 unreadable
  // links to 2 targets; they are not added to the broken ones.
  EXPECT_EQ(
      "broken_links=1 unreadable_links=3 unreadable_targets=2\n"
      "locked.htm 1 2 index.htm,a.htm Permission denied\n"
      "closed/page.htm 1 1 index.htm Permission denied\n",
      RunPython(R"(
import json, sys
d = json.load(open(sys.argv[1]))
c = d["counts"]
print("broken_links=%d unreadable_links=%d unreadable_targets=%d" % (
    c["broken_links"], c["unreadable_links"], c["unreadable_targets"]))
for t in d["unreadable"]:
    print(t["target"], t["level"], t["links"], ",".join(t["linked_from"]), t["reason"])
)",
                site_.Write("report.json", json.out)));

  ProgramRun csv = Check({"--format", "csv"});
  EXPECT_EQ(kCheckBroken, csv.status);
  // Each pair of target and linking document has a row of its own, so locked.htm takes two, and
  // the reason is repeated in both.
  EXPECT_EQ(
      "kind,target,linked_from,reason\r\n"
      "broken,gone.htm,index.htm,\r\n"
      "unreadable,locked.htm,index.htm,Permission denied\r\n"
      "unreadable,locked.htm,a.htm,Permission denied\r\n"
      "unreadable,closed/page.htm,index.htm,Permission denied\r\n",
      csv.out);
}

TEST_F(UnreadableSite, ARootThatCannotBeReadIsAMistakeWithItsPathAndReason) {
  // Tries a root that is locked itself and one in a locked folder. Neither is reported as not
  // found, and no JSON document is begun for a check that could not start.
  for (const std::string& root : {std::string("locked.htm"), std::string("closed/page.htm")}) {
    ProgramRun run = Check({"--format", "json"}, root);
    EXPECT_EQ(kUsageStatus, run.status) << root;
    EXPECT_EQ(
        "webtrail: root document " + site_.Path() + root + " cannot be read: Permission denied\n",
        run.err);
    EXPECT_EQ("", run.out);
  }
}

TEST_F(CheckReportTest, AStopAtMaxLinksIsSaidInTheJsonReport) {
  std::string links;
  for (int i = 0; i < 40; ++i) links += "<a href=\"gone.htm\">";
  site_.Write("index.htm", links);
  CheckRun run = RunCheck({site_.Path(), "index.htm", "--max-links", "25", "--format", "json"});
  EXPECT_EQ(kCheckStopped, run.status);
  // The root counts towards the 25, so 24 of the 40 links became nodes. They are unchecked and not
  // broken, although gone.htm does not exist, because the check stopped before looking them up;
  // "stopped at" shows the limit from stopped_at_links.
  EXPECT_EQ(
      "nodes=25 broken_links=0 broken_targets=0 broken_anchors=0 remote=0 unchecked=24 "
      "excluded=0 unreadable_links=0 unreadable_targets=0 "
      "remote_targets=0 remote_good=None remote_broken=None remote_unchecked=None\nstopped at 25\n",
      RunPython(kJsonDigest, site_.Write("report.json", run.out)));
}

}  // namespace
}  // namespace velquin::webtrail

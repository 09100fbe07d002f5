// --remote against the nginx sites of trailnet/testing on the private
// loopback: each distinct http and https target asked once, the results in
// the report's three forms and the summary, the exit status, the cache, the
// address policy, the progress line and a check without --remote that loads
// no library.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/directories.h"
#include "platform/testing/program_run.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"
#include "trailnet/testing/remote_sites.h"
#include "webtrail/check/check_options.h"
#include "webtrail/check/headless_check.h"
#include "webtrail/check/remote_links.h"
#include "webtrail/check/tests/check_run.h"
#include "webtrail/engine/remote/temp_directory.h"
#include "webtrail/engine/remote/trailnet_binding.h"
#include "webtrail/engine/remote/trailnet_link_checker.h"
#include "webtrail/engine/remotecheck/tree_remote_check.h"
#include "webtrail/engine/traversal/traversal.h"
#include "webtrail/usage.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::LoggedRequest;
using velquin::testing::ProgramRun;
using velquin::testing::RemoteSites;
using velquin::testing::Reply;
using velquin::testing::RunProgram;
using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;

// A page that links to one target of each kind, and a second page that
// links to the missing one again.
constexpr const char* kIndex =
    "<a href=\"http://good.test/index.html\">"
    "<a href=\"https://good.test/missing.html\">"
    "<a href=\"http://good.test/chain/3\">"
    "<a href=\"https://expired.test/index.html\">"
    "<a href=\"https://wronghost.test/index.html\">"
    "<a href=\"http://nowhere.test/index.html\">"
    "<a href=\"https://good.test/nohead/page.html\">"
    "<a href=\"http://good.test/gone/page.html\">"
    "<a href=\"http://good.test/loop/a\">"
    "<a href=\"http://good.test/busy/page.html\">"
    "<a href=\"https://good.test/slow/page.html\">"
    "<a href=\"mailto:someone@good.test\">"
    "<a href=\"ftp://good.test/file.txt\">"
    "<a href=\"a.htm\">";

// The engine's tree with the library's fetch, as the window has it.
struct EngineTree {
  // The data directory is the local site's folder, so a name such as index.htm passed to
  // TraverseLinks is read from there.
  explicit EngineTree(const std::string& dataDirectory) {
    traversal.SetDataDirectory(dataDirectory);
  }
  // The order of the members matters twice. The fetcher and the traversal are built from
  // references to the members above them, and the tests unpack the struct with a structured
  // binding that names the five members in this order. A member added or moved here changes each
  // of those lines too.
  ScriptedInteraction ui;
  LinkTable table;
  OutlineRows rows;
  // The 5 is the link time-out in seconds; a whole transfer may take ten times that, here 50 s.
  TrailnetFetcher fetcher{ui, 5};
  LinkTraversal traversal{ui, table, rows, fetcher};
};

// The nginx sites are shared by the tests while the local site folder is new for each one. The
// request log therefore also holds what earlier tests asked, and a test counts from a mark it took
// itself, not from the log's start.
class RemoteCheck : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so sites that did not start show as
  // their own error text and not as wrong reports. The page a.htm gives kIndex its second link to
  // the missing target, and gone.htm is never written, which makes one local broken link.
  void SetUp() override {
    ASSERT_EQ("", sites_.Error());
    site_.Write("a.htm", "<a href=\"https://good.test/missing.html\"><a href=\"gone.htm\">");
  }
  // The words of a check of site with --remote, trusting the test
  // authority, with a short time-out and one retry.
  std::vector<std::string> Words(const std::vector<std::string>& more = {}) {
    // The one-second time-out is what the expected reason "timed out after 1 s" quotes, so the two
    // change together. The path ends in a separator, as the tests append file names straight to
    // it.
    std::vector<std::string> words{
        site_.Path(), "index.htm", "--remote",  "--ca-file", sites_.CertificateAuthorityFile(),
        "--timeout",  "1",         "--retries", "1"};
    words.insert(words.end(), more.begin(), more.end());
    return words;
  }
  // The result holds the exit status, the report in out and the summary or error text in err,
  // which the tests compare separately.
  CheckRun Check(const std::vector<std::string>& more = {}) { return RunCheck(Words(more)); }
  // The requests with that method nginx answered since the mark for the
  // target on host.
  size_t Asked(size_t since, const std::string& method, const std::string& host,
               const std::string& target) {
    // The mark is an index into the log, so counting starts at the first request logged after it.
    // Method, host and target must match exactly, and the target includes its query: "/query/page"
    // does not count a request for "/query/page?id=3".
    size_t count = 0;
    std::vector<LoggedRequest> requests = sites_.SettledRequests();
    for (size_t i = since; i < requests.size(); ++i) {
      const LoggedRequest& r = requests[i];
      if (r.method == method && r.host == host && r.target == target) ++count;
    }
    return count;
  }
  // The size of the log is the index that the next request will get, which is why it serves as the
  // start for Asked.
  size_t Mark() { return sites_.SettledRequests().size(); }
  RemoteSites& sites_ = RemoteSites::Shared();
  TempDir site_;
};

// The page holds one target for each way a check can end. Three are good: the plain page, the
// redirect chain and the page under /nohead/. Two stay unchecked, the busy page and the ftp link,
// and these appear in the summary but not among the BROKEN lines.
TEST_F(RemoteCheck, EachTargetIsAskedOnceAndEveryBrokenOneReportedWithItsReason) {
  site_.Write("index.htm", kIndex);
  // Taken before the run, or the requests of this check would lie below the mark and not be
  // counted.
  const size_t mark = Mark();
  CheckRun run = Check();
  EXPECT_EQ(kCheckBroken, run.status);
  // Targets come in the order in which they were first linked, each with the pages that link to
  // it. So missing.html stands first with both its pages, and gone.htm, found on a.htm, comes
  // last. A local broken link has no reason after its name.
  EXPECT_EQ(
      "BROKEN  https://good.test/missing.html: 404 Not Found\n"
      "  linked from index.htm\n"
      "  linked from a.htm\n"
      "BROKEN  https://expired.test/index.html: certificate has expired\n"
      "  linked from index.htm\n"
      "BROKEN  https://wronghost.test/index.html: certificate is for another host\n"
      "  linked from index.htm\n"
      "BROKEN  http://nowhere.test/index.html: host not found\n"
      "  linked from index.htm\n"
      "BROKEN  http://good.test/gone/page.html: 410 Gone\n"
      "  linked from index.htm\n"
      "BROKEN  http://good.test/loop/a: redirect loop\n"
      "  linked from index.htm\n"
      "BROKEN  https://good.test/slow/page.html: timed out after 1 s\n"
      "  linked from index.htm\n"
      "BROKEN  gone.htm\n"
      "  linked from a.htm\n",
      run.out);
  // The 17 nodes are index.htm, its 14 links and the 2 links of a.htm. Remote counts 13 links: 11
  // http or https ones and the ftp one on index.htm, plus the repeat of missing.html on a.htm,
  // which makes 12 targets. The mailto link is a node but not a remote link. Nine broken links to
  // 8 targets are the 7 remote ones, missing.html twice, and gone.htm.
  EXPECT_EQ(
      "17 nodes, 9 broken links to 8 targets, 13 remote (12 targets: 3 good, 7 broken, "
      "2 unchecked), 0 unchecked\n",
      run.err);
  // The target linked twice is asked with one HEAD (and one GET, as HEAD
  // was not good); mail and ftp links never reach a server.
  EXPECT_EQ(1u, Asked(mark, "HEAD", "good.test", "/missing.html"));
  EXPECT_EQ(1u, Asked(mark, "GET", "good.test", "/missing.html"));
  EXPECT_EQ(0u, Asked(mark, "GET", "good.test", "/file.txt") +
                    Asked(mark, "HEAD", "good.test", "/file.txt"));
}

// A link's query decides what the server answers: each link is asked as
// written, and links that differ only by their queries are targets of their
// own. The tree and the snapshot keep the name without the query.
TEST_F(RemoteCheck, ARemoteLinkIsAskedWithItsQuery) {
  // Five links make four targets: id=3 is linked twice and merges, while id=4, the path without a
  // query and the /unless/ page stand alone. The two server paths react in opposite ways, so
  // dropping the query or sending a wrong one changes at least one outcome.
  site_.Write("index.htm",
              "<a href=\"http://good.test/query/page?id=3\">"      // good only with its query
              "<a href=\"http://good.test/query/page?id=4#top\">"  // the fragment is not sent
              "<a href=\"https://good.test/unless/page?gone=1\">"  // broken only with its query
              "<a href=\"http://good.test/query/page\">"           // broken without one
              "<a href=\"http://good.test/query/page?id=3\">");    // the first one again
  // The snapshot goes into the site's own folder, so it can be read back through site_ and
  // vanishes with the test.
  const std::string snapshot = site_.Path() + "tree.snp";
  const size_t mark = Mark();
  CheckRun run = Check({"--snapshot", snapshot});
  EXPECT_EQ(kCheckBroken, run.status);
  EXPECT_EQ(
      "BROKEN  https://good.test/unless/page?gone=1: 410 Gone\n"
      "  linked from index.htm\n"
      "BROKEN  http://good.test/query/page: 404 Not Found\n"
      "  linked from index.htm\n",
      run.out);
  // Six nodes are index.htm and its five links. The repeated id=3 counts among the 5 remote links
  // but not among the 4 targets.
  EXPECT_EQ(
      "6 nodes, 2 broken links to 2 targets, 5 remote (4 targets: 2 good, 2 broken, "
      "0 unchecked), 0 unchecked\n",
      run.err);
  // One HEAD for id=3 although two links name it. The next line expects id=4 without "#top", since
  // a fragment is for the client and has no place in a request.
  EXPECT_EQ(1u, Asked(mark, "HEAD", "good.test", "/query/page?id=3"));
  EXPECT_EQ(1u, Asked(mark, "HEAD", "good.test", "/query/page?id=4"));
  EXPECT_EQ(1u, Asked(mark, "HEAD", "good.test", "/unless/page?gone=1"));
  EXPECT_EQ(1u, Asked(mark, "HEAD", "good.test", "/query/page"));
  const std::string tree = site_.Read("tree.snp");
  // No question mark may occur anywhere in the snapshot, which covers all its fields and not just
  // the names.
  EXPECT_EQ(std::string::npos, tree.find('?')) << tree;
  size_t names = 0;
  // The line end is part of the search text, so a name that still carried its query, such as
  // "page?id=3", would not be counted. Each search starts one past the last hit, or the loop would
  // find the same place for ever.
  for (size_t at = tree.find("Name=page\r\n"); at != std::string::npos;
       at = tree.find("Name=page\r\n", at + 1))
    ++names;
  // Five, one for each link: the links keep separate nodes even where they share a target.
  EXPECT_EQ(5u, names) << tree;
  // --exclude sees the target with its query, as the report shows it.
  CheckRun excluded = Check({"--exclude", "[?]gone=", "--quiet"});
  // The brackets make the question mark literal, and the pattern matches inside the target, not
  // just the whole of it. It takes out the /unless/ link, which leaves 4 links to 3 targets and
  // one broken; the node count stays 6. The summary is printed under --quiet too.
  EXPECT_EQ(
      "6 nodes, 1 broken links to 1 targets, 4 remote (3 targets: 2 good, 1 broken, "
      "0 unchecked), 0 unchecked, 1 excluded\n",
      excluded.err);
}

// The same page as in the text report, read back through a real JSON parser so that the test
// depends on the fields and not on the layout or the order of keys.
TEST_F(RemoteCheck, JsonAndCsvCarryEachTargetsOutcomeStatusAndReason) {
  site_.Write("index.htm", kIndex);
  CheckRun json = Check({"--format", "json"});
  EXPECT_EQ(kCheckBroken, json.status);
  // The remote list holds all 12 targets, good and unchecked ones included, unlike the broken
  // list. A status of 0 means that no HTTP answer decided the outcome, as for a certificate or a
  // name that fails. The loop keeps its 301 though it is broken. The script prints "-" for an
  // empty final URL, so only the redirected target shows one.
  EXPECT_EQ(
      "good=3 broken=7 unchecked=2 targets=12\n"
      "http://good.test/index.html good 200 - 200 OK\n"
      "https://good.test/missing.html broken 404 - 404 Not Found\n"
      "http://good.test/chain/3 good 200 http://good.test/chain/0 "
      "redirected to http://good.test/chain/0\n"
      "https://expired.test/index.html broken 0 - certificate has expired\n"
      "https://wronghost.test/index.html broken 0 - certificate is for another host\n"
      "http://nowhere.test/index.html broken 0 - host not found\n"
      "https://good.test/nohead/page.html good 200 - 200 OK\n"
      "http://good.test/gone/page.html broken 410 - 410 Gone\n"
      "http://good.test/loop/a broken 301 - redirect loop\n"
      "http://good.test/busy/page.html unchecked 429 - 429 Too Many Requests\n"
      "https://good.test/slow/page.html broken 0 - timed out after 1 s\n"
      "ftp://good.test/file.txt unchecked 0 - not an http or https link\n"
      "broken https://good.test/missing.html index.htm,a.htm 404 Not Found\n",
      RunPython(R"(
import json, sys
d = json.load(open(sys.argv[1]))
c = d["counts"]
print("good=%d broken=%d unchecked=%d targets=%d" % (
    c["remote_good"], c["remote_broken"], c["remote_unchecked"], c["remote_targets"]))
for t in d["remote"]:
    k = t["check"]
    print(t["target"], k["outcome"], k["status"], k["final_url"] or "-", k["reason"])
t = d["broken"][0]
print("broken", t["target"], ",".join(t["linked_from"]), t["reason"])
)",
                site_.Write("report.json", json.out)));

  // CSV has a row for each link and not for each target: missing.html takes two rows, one for each
  // page that links to it, which makes 9 rows for 8 targets. A local broken link leaves its reason
  // empty but keeps the comma, so each row has four fields.
  CheckRun csv = Check({"--format", "csv"});
  EXPECT_EQ(kCheckBroken, csv.status);
  EXPECT_EQ(
      "kind,target,linked_from,reason\r\n"
      "broken,https://good.test/missing.html,index.htm,404 Not Found\r\n"
      "broken,https://good.test/missing.html,a.htm,404 Not Found\r\n"
      "broken,https://expired.test/index.html,index.htm,certificate has expired\r\n"
      "broken,https://wronghost.test/index.html,index.htm,certificate is for another host\r\n"
      "broken,http://nowhere.test/index.html,index.htm,host not found\r\n"
      "broken,http://good.test/gone/page.html,index.htm,410 Gone\r\n"
      "broken,http://good.test/loop/a,index.htm,redirect loop\r\n"
      "broken,https://good.test/slow/page.html,index.htm,timed out after 1 s\r\n"
      "broken,gone.htm,a.htm,\r\n",
      csv.out);
}

// The exit status follows the broken count alone. Good and unchecked targets both leave it clean,
// so a busy server does not fail a nightly run.
TEST_F(RemoteCheck, OnlyABrokenRemoteLinkFailsTheCheck) {
  // The a.htm from SetUp has broken links of its own. It is emptied so that nothing but the links
  // of the case can decide the status.
  site_.Write("a.htm", "");
  struct Case {
    std::string links;
    std::vector<std::string> options;
    int status;
    std::string summary;
  };
  // The last two cases use the same link: a 410 is broken by default and good once --accept lists
  // it. Each element spells out Case because a range-based for cannot deduce a type from bare
  // nested braces.
  for (const Case& c : {
           Case{"<a href=\"https://good.test/index.html\"><a href=\"http://good.test/chain/2\">",
                {},
                kCheckClean,
                "3 nodes, 0 broken links to 0 targets, 2 remote (2 targets: 2 good, 0 broken, "
                "0 unchecked), 0 unchecked\n"},
           // Still refused after its retry: not known, so not broken.
           Case{"<a href=\"http://good.test/busy/page.html\">",
                {},
                kCheckClean,
                "2 nodes, 0 broken links to 0 targets, 1 remote (1 targets: 0 good, 0 broken, "
                "1 unchecked), 0 unchecked\n"},
           Case{"<a href=\"http://good.test/gone/page.html\">",
                {},
                kCheckBroken,
                "2 nodes, 1 broken links to 1 targets, 1 remote (1 targets: 0 good, 1 broken, "
                "0 unchecked), 0 unchecked\n"},
           Case{"<a href=\"http://good.test/gone/page.html\">",
                {"--accept", "200-299,410"},
                kCheckClean,
                "2 nodes, 0 broken links to 0 targets, 1 remote (1 targets: 1 good, 0 broken, "
                "0 unchecked), 0 unchecked\n"},
       }) {
    // Each case overwrites the same page, and no cache is given, so no result carries over from
    // the case before.
    site_.Write("index.htm", c.links);
    CheckRun run = Check(c.options);
    EXPECT_EQ(c.status, run.status) << c.links;
    EXPECT_EQ(c.summary, run.err) << c.links;
  }
}

// Four runs share one site: the first fills the cache, the second uses it, the third finds it too
// old and the last is given a file of another kind.
TEST_F(RemoteCheck, TheCacheSparesTheGoodLinksWithinItsAge) {
  site_.Write("index.htm",
              "<a href=\"https://good.test/index.html\"><a href=\"http://good.test/gone/x.html\">");
  const std::string cache = site_.Path() + "links.cache";
  // Not const, as it is taken anew before each run whose requests are counted.
  size_t mark = Mark();
  CheckRun first = Check({"--cache", cache});
  EXPECT_EQ(kCheckBroken, first.status);
  EXPECT_EQ(1u, Asked(mark, "HEAD", "good.test", "/index.html"));
  const std::string kept = site_.Read("links.cache");
  // Position 0 and not merely present: the header must be the first line, because that is what
  // tells a cache from some other file, as the last part of this test shows.
  EXPECT_EQ(0u, kept.find("# webtrail link cache 1\n")) << kept;
  // The tabs and the line end around the fields pin the whole tail of the entry: the status, the
  // target and an empty last field for a page that was not redirected.
  EXPECT_NE(std::string::npos, kept.find("\t200\thttps://good.test/index.html\t\n")) << kept;
  EXPECT_EQ(std::string::npos, kept.find("gone")) << "a broken link is not kept";

  // Within the age the good link is not asked again; the broken one is.
  mark = Mark();
  // Out and err must equal those of the first run, so a result taken from the cache counts as good
  // in the summary just as a fresh one does.
  CheckRun second = Check({"--cache", cache, "--cache-age", "1d"});
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(first.err, second.err);
  EXPECT_EQ(0u, Asked(mark, "HEAD", "good.test", "/index.html"));
  EXPECT_EQ(1u, Asked(mark, "HEAD", "good.test", "/gone/x.html"));

  // An age of 0 asks everything again.
  mark = Mark();
  // Only the request log matters here, so the result of the run is dropped.
  Check({"--cache", cache, "--cache-age", "0"});
  EXPECT_EQ(1u, Asked(mark, "HEAD", "good.test", "/index.html"));

  // A file that is no cache is left alone and ends the check.
  const std::string notes = site_.Write("notes.txt", "my notes\n");
  // The path of an ordinary text file given by mistake must not cost the user that file, so its
  // first line is checked before anything is written, and the content is compared again below.
  CheckRun refused = Check({"--cache", notes});
  EXPECT_EQ(kUsageStatus, refused.status);
  EXPECT_EQ("webtrail: cannot use the cache " + notes +
                ": not a link cache (its first line is not \"# webtrail link cache 1\")\n",
            refused.err);
  EXPECT_EQ("my notes\n", site_.Read("notes.txt"));
}

TEST_F(RemoteCheck, ExcludePrivateSendsNothingToTheLoopback) {
  site_.Write("index.htm",
              "<a href=\"https://good.test/index.html\"><a href=\"http://127.0.0.1/index.html\">");
  const size_t mark = Mark();
  CheckRun run = Check({"--exclude-private", "--format", "json"});
  EXPECT_EQ(kCheckClean, run.status);
  // The log has not grown at all, so neither a HEAD nor a GET went out for either link. Being
  // unchecked, both leave the exit status clean.
  EXPECT_EQ(mark, Mark());
  EXPECT_EQ(
      "https://good.test/index.html unchecked private address, not requested\n"
      "http://127.0.0.1/index.html unchecked private address, not requested\n",
      RunPython(R"(
import json, sys
for t in json.load(open(sys.argv[1]))["remote"]:
    print(t["target"], t["check"]["outcome"], t["check"]["reason"])
)",
                site_.Write("report.json", run.out)));
}

// This uses the scripted server and not nginx, because the test needs the raw text of the request
// with its header lines.
TEST_F(RemoteCheck, TheUserAgentGoesWithEachRequest) {
  sites_.Scripted().Route("/agent.html", Reply::Page(200, "<html></html>"));
  site_.Write("index.htm", "<a href=\"http://scripted.test/agent.html\">");
  CheckRun run = Check({"--user-agent", "SiteCheck/2.0 (nightly)"});
  EXPECT_EQ(kCheckClean, run.status) << run.err;
  // The line ends on both sides make sure that the header holds exactly this value, with the space
  // and the brackets unchanged and nothing added before or after it.
  EXPECT_NE(std::string::npos,
            sites_.Scripted().LastRequest().find("\r\nUser-Agent: SiteCheck/2.0 (nightly)\r\n"))
      << sites_.Scripted().LastRequest();
}

// The table goes through the option parser alone, which is quick and covers each message. The
// program itself runs twice at the end, to show the exit status and that a refused value sends no
// request.
TEST_F(RemoteCheck, MistakesInTheRemoteOptionsEndTheCheckAtOnce) {
  const std::string controlBytesRefused =
      "--user-agent takes one line of text without control characters (CR, LF, tab and the "
      "like)";
  struct Case {
    std::vector<std::string> words;
    std::string error;
  };
  const std::string dir = site_.Path();
  // The cases lie just outside what is allowed: 99 is below the lowest status, 300-200 runs
  // backwards, 0 and 11 miss their ranges by one, and 1y has a unit that is not known. The user
  // agent with a NUL is built with its length of 8, as a plain literal would end at the NUL and
  // pass as "Check".
  for (const Case& c : {
           Case{{dir, "index.htm", "--timeout", "5"},
                "--timeout is an option of --remote, which checks remote links"},
           Case{{dir, "index.htm", "--remote", "--accept", "200-299,99"},
                "--accept takes statuses from 100 to 599 and ranges of them, such as "
                "200-299,403, not \"200-299,99\""},
           Case{{dir, "index.htm", "--remote", "--accept", "300-200"},
                "--accept takes statuses from 100 to 599 and ranges of them, such as "
                "200-299,403, not \"300-200\""},
           Case{{dir, "index.htm", "--remote", "--cache", "c", "--cache-age", "1y"},
                "--cache-age takes an age such as 3600, 90m, 12h, 1d or 2w, up to ten years, "
                "not \"1y\""},
           Case{{dir, "index.htm", "--remote", "--cache-age", "1d"},
                "--cache-age is the age of the results kept in --cache FILE; give that too"},
           Case{{dir, "index.htm", "--remote", "--host-concurrency", "0"},
                "--host-concurrency takes a whole number from 1 to 1024, not \"0\""},
           Case{{dir, "index.htm", "--remote", "--retries", "11"},
                "--retries takes a whole number from 0 to 10, not \"11\""},
           // A line break would end the header line and start another.
           Case{{dir, "index.htm", "--remote", "--user-agent", "Check/1\r\nX-Injected: 1"},
                controlBytesRefused},
           Case{{dir, "index.htm", "--remote", "--user-agent", "Check/1\nX-Injected: 1"},
                controlBytesRefused},
           Case{{dir, "index.htm", "--remote", "--user-agent", std::string("Check\0/1", 8)},
                controlBytesRefused},
           Case{{dir, "index.htm", "--remote", "--user-agent", "Check\t1"}, controlBytesRefused},
           Case{{dir, "index.htm", "--remote", "--user-agent", "Check\x7f"}, controlBytesRefused},
       }) {
    // Fresh for each case, so a message left by the case before cannot satisfy the comparison.
    std::string error;
    EXPECT_FALSE(ParseCheckOptions(c.words, error)) << c.error;
    EXPECT_EQ(c.error, error);
  }
  // Both pages hold a working link, so a check that went on in spite of the bad option would
  // really have something to request.
  site_.Write("index.htm", "<a href=\"https://good.test/index.html\">");
  sites_.Scripted().Route("/agent.html", Reply::Page(200, "<html></html>"));
  site_.Write("agent.htm", "<a href=\"http://scripted.test/agent.html\">");
  // The scripted server is shared by the tests, so its requests are compared with their number
  // before the run and not with zero.
  const size_t requestsBefore = sites_.Scripted().Requests().size();
  ProgramRun injected = RunProgram({ProgramDirectory() + "webtrail", "--check", dir, "agent.htm",
                                    "--remote", "--user-agent", "Check/1\r\nX-Injected: 1"});
  EXPECT_EQ(kUsageStatus, injected.status);
  // A mistake in the words prints the message, an empty line and the usage text. The certificate
  // file that cannot be read, further down, has the same exit status but prints its message alone,
  // since the words themselves were well formed.
  EXPECT_EQ("webtrail: " + controlBytesRefused + "\n\n" + WebtrailUsage(), injected.err);
  EXPECT_EQ(requestsBefore, sites_.Scripted().Requests().size()) << "nothing was sent";
  ProgramRun run = RunProgram({ProgramDirectory() + "webtrail", "--check", dir, "index.htm",
                               "--remote", "--ca-file", dir + "no-such.pem"});
  EXPECT_EQ(kUsageStatus, run.status);
  EXPECT_EQ("webtrail: cannot read the certificate file " + dir +
                "no-such.pem: No such file or directory\n",
            run.err);
}

// The dynamic loader names each library it loads under LD_DEBUG=files.
TEST_F(RemoteCheck, WithoutRemoteTheCheckLoadsNeitherTheLibraryNorLibcurl) {
  site_.Write("index.htm", "<a href=\"https://good.test/index.html\">");
  // Returns the error output, since the loader writes its trace there, mixed with the program's
  // own messages.
  auto loaded = [&](std::vector<std::string> more) {
    std::vector<std::string> argv{
        ProgramDirectory() + "webtrail",  "--check", site_.Path(), "index.htm", "--ca-file",
        sites_.CertificateAuthorityFile()};
    // Without further words the list is cut to the program, --check, the folder and the page,
    // which leaves --ca-file and its value out of the run without --remote.
    if (more.empty()) argv.resize(4);
    argv.insert(argv.end(), more.begin(), more.end());
    std::vector<std::string> environment{"LD_DEBUG=files", "PATH=/usr/bin:/bin"};
    return RunProgram(argv, velquin::testing::RunAs::ThisUser, environment).err;
  };
  // The trace is long, so a failure prints just its first 2000 characters.
  const std::string offline = loaded({});
  EXPECT_EQ(std::string::npos, offline.find("libtrailnet.so")) << offline.substr(0, 2000);
  EXPECT_EQ(std::string::npos, offline.find("libcurl")) << offline.substr(0, 2000);
  // This run is the counterpart that gives the two absences above their meaning: it shows that the
  // same search texts do turn up in the trace once the library is loaded. The path after "file="
  // also shows that the library comes from the program's own folder.
  const std::string remote = loaded({"--remote"});
  EXPECT_NE(std::string::npos, remote.find("file=" + ProgramDirectory() + "libtrailnet.so"));
  EXPECT_NE(std::string::npos, remote.find("libcurl"));
}

// Only the text is tested here, from plain numbers, so no clock, server or terminal is needed.
TEST(RemoteProgress, TheLineTellsTheTargetsDoneTheRateAndTheTimeLeft) {
  struct Case {
    size_t done, total;
    double seconds;
    std::string text;
  };
  // With nothing done there is no rate and so no time left, which also avoids a division by zero.
  // Ten in 2 s are 5/s, and the 30 left take 6 s. Three in 2 s are 1.5/s, shown as 2/s, but the
  // time comes from the exact rate: 997 / 1.5 is about 665 s, where the rounded rate would give
  // 499. A finished check shows its rate and no time left.
  for (const Case& c : {
           Case{0, 40, 0.0, "Checking remote links: 0 of 40"},
           Case{0, 40, 1.5, "Checking remote links: 0 of 40"},
           Case{10, 40, 2.0, "Checking remote links: 10 of 40, 5/s, about 6 s left"},
           Case{3, 1000, 2.0, "Checking remote links: 3 of 1000, 2/s, about 665 s left"},
           Case{40, 40, 4.0, "Checking remote links: 40 of 40, 10/s"},
       })
    EXPECT_EQ(c.text, RemoteProgressText(c.done, c.total, c.seconds)) << c.done << " " << c.seconds;
}

// On a terminal the check tells how far it has come; elsewhere it does not.
TEST_F(RemoteCheck, AProgressLineOnlyOnATerminal) {
  // The number in each name keeps the 40 targets distinct; equal links would merge into one
  // target. With the slow page they make the 41 looked for below, and that page holds the check
  // open until its time-out of one second.
  std::string links;
  for (int i = 0; i < 40; ++i)
    links += "<a href=\"https://good.test/missing" + std::to_string(i) + ".html\">";
  site_.Write("index.htm", links + "<a href=\"https://good.test/slow/page.html\">");
  const std::string command = ProgramDirectory() + "webtrail --check " + site_.Path() +
                              " index.htm --quiet --remote --timeout 1 --ca-file " +
                              sites_.CertificateAuthorityFile();
  // The script tool runs the command on a pseudo-terminal, so the program sees a terminal although
  // the test captures its output. What it writes there, on either stream, arrives in out.
  ProgramRun onTerminal = RunProgram({"/usr/bin/script", "-qec", command, "/dev/null"});
  // The carriage return and the escape sequence that clears to the end of the line redraw the
  // progress in place, so a shorter text leaves nothing of a longer one behind.
  EXPECT_NE(std::string::npos, onTerminal.out.find("\r\033[KChecking remote links: "))
      << onTerminal.out;
  EXPECT_NE(std::string::npos, onTerminal.out.find(" of 41")) << onTerminal.out;
  CheckRun elsewhere = Check({"--quiet"});
  EXPECT_EQ(std::string::npos, elsewhere.err.find("Checking")) << elsewhere.err;
}

// The window's way to a remote document: https goes through the whole-URL
// export, and a port reaches that port.
TEST_F(RemoteCheck, HttpsAndPortsAreFetchedAndExpandedInRemoteMode) {
  ::setenv("SSL_CERT_FILE", sites_.CertificateAuthorityFile().c_str(), 1);
  std::ofstream(sites_.SiteRoot() + "expand.html")
      << "<a href=\"index.html\">i</a> <img src=\"/p.gif\">";
  // The tree takes no certificate file among its settings, so the test authority is named through
  // the SSL_CERT_FILE variable for the length of this test.
  EngineTree tree(site_.Path());
  // The names bind by position to the members of EngineTree and are references to them, so the
  // tree must outlive their use.
  auto& [ui, table, rows, fetcher, traversal] = tree;
  struct Case {
    std::string url, host;
    bool fetched;
  };
  // The expired certificate is the one case that fails. The others differ in scheme and port, and
  // the host they expect includes a port that is written in the URL.
  for (const Case& c : {
           Case{"https://good.test/expand.html", "good.test", true},
           Case{"http://good.test:8080/expand.html", "good.test:8080", true},
           Case{"https://good.test:8443/expand.html", "good.test:8443", true},
           Case{"https://expired.test/expand.html", "expired.test", false},
       }) {
    site_.Write("index.htm", "<a href=\"" + c.url + "\">remote</a>");
    // The local traversal lists the remote link without fetching it: row 0 is the page and row 1
    // the link. ExpandNode then has a row to work on.
    traversal.TraverseLinks("index.htm", TraversalMode::Local);
    ASSERT_EQ(2, rows.RowCount()) << c.url;
    // The acknowledgement is scripted before the expansion, because the message comes up while
    // ExpandNode is still running.
    if (!c.fetched) ui.Acknowledge("Error Getting Remote File!");
    traversal.ExpandNode(1, TraversalMode::Remote);
    // Rows and nodes are numbered separately: the row gives the node number, and that indexes the
    // table.
    const LinkRecord& node = table[rows.Node(1)];
    if (!c.fetched) {
      // A failed fetch says nothing certain about the link, so the node stays unchecked and not
      // broken, and gets no children.
      EXPECT_EQ(Validation::Unchecked, node.Validated) << c.url;
      EXPECT_EQ(2, rows.RowCount()) << c.url;
      EXPECT_EQ("Error Getting the Remote File.", ui.LastStatus()) << c.url;
      continue;
    }
    EXPECT_EQ(Validation::Valid, node.Validated) << c.url;
    // The page, the remote node and its two children. It is an ASSERT because the lines below read
    // rows 2 and 3.
    ASSERT_EQ(4, rows.RowCount()) << c.url;
    EXPECT_EQ("[index.html]", rows.Text(2)) << c.url;
    EXPECT_EQ("[p.gif]", rows.Text(3)) << c.url;
    // The children keep the scheme and the host with its port.
    const LinkRecord& child = table[rows.Node(2)];
    EXPECT_EQ(c.url.substr(0, c.url.find(':')), child.Protocol) << c.url;
    EXPECT_EQ(c.host, child.Host) << c.url;
  }
  ::unsetenv("SSL_CERT_FILE");
  // This fixture has no TearDown, so a test that expands nodes in Remote mode removes the engine's
  // temp directory itself.
  RemoveTempDirectory();
}

// A URL the library does not take comes out unchecked with its reason, and
// the results of the URLs after it stay theirs.
TEST_F(RemoteCheck, EachResultStaysWithItsUrlWhenTheLibraryRefusesOne) {
  // Here the checker is called directly, without the sorting out of links that a whole check does
  // first, so URLs that are not http or https get as far as the library.
  TrailnetLinkChecker checker;
  LinkCheckSettings settings;
  settings.caFile = sites_.CertificateAuthorityFile();
  // The refused URLs stand at positions 1 and 3, between good and broken ones. If the checker left
  // them out of its results, the 404 would slide to position 1 and the 410 to position 2.
  const std::vector<LinkCheckResult> results = checker.CheckLinks(
      {"https://good.test/index.html", "mailto:someone@good.test", "https://good.test/missing.html",
       "ftp://good.test/file.txt", "http://good.test/gone/page.html"},
      settings, {});
  // An ASSERT, as the loop below indexes the results by the length of the expected list.
  ASSERT_EQ(5u, results.size());
  struct Expected {
    LinkOutcome outcome;
    int status;
    std::string reason;
  };
  // The reason for a refused URL is worded "URL" here and "link" in the report of a whole check,
  // where the ftp target carries a different text.
  const std::vector<Expected> expected = {
      {LinkOutcome::Good, 200, "200 OK"},
      {LinkOutcome::Unchecked, 0, "not an http or https URL"},
      {LinkOutcome::Broken, 404, "404 Not Found"},
      {LinkOutcome::Unchecked, 0, "not an http or https URL"},
      {LinkOutcome::Broken, 410, "410 Gone"},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(expected[i].outcome, results[i].outcome) << i;
    EXPECT_EQ(expected[i].status, results[i].status) << i;
    EXPECT_EQ(expected[i].reason, results[i].reason) << i;
  }
}

// The window's Check Remote Links over a tree that a traversal built.
TEST_F(RemoteCheck, TheTreesRemoteTargetsAreMarkedAndEachKeepsItsResult) {
  site_.Write("index.htm",
              "<a href=\"https://good.test/index.html\"><a href=\"http://good.test/gone/x.html\">"
              "<a href=\"http://good.test/chain/2\"><a href=\"https://expired.test/index.html\">"
              "<a href=\"http://good.test/busy/x.html\"><a href=\"b.htm\">");
  site_.Write("b.htm", "<a href=\"http://good.test/gone/x.html\">");
  EngineTree tree(site_.Path());
  auto& [ui, table, rows, fetcher, traversal] = tree;
  traversal.TraverseLinks("index.htm", TraversalMode::Local);
  // HighestNode is an index that starts at 0, so one is added for the count: the page, its six
  // links and the one link of b.htm.
  ASSERT_EQ(8, table.HighestNode() + 1);

  TrailnetLinkChecker checker;
  TreeRemoteCheck check(ui, checker);
  // The table keeps a link's name without its query, so the check asks the traversal for the query
  // by node number. The lambda captures tree and not traversal, because before C++20 a structured
  // binding cannot be captured.
  const RemoteQueryOf queries = [&tree](int32_t n) { return tree.traversal.RemoteQuery(n); };
  LinkCheckSettings settings;
  settings.caFile = sites_.CertificateAuthorityFile();
  // With no retry the busy page is left unchecked after its first refusal, which keeps the test
  // short.
  settings.retries = 0;
  // The traversal has already added statuses of its own, so this marks where those of the check
  // begin.
  const size_t statusesBefore = ui.statuses.size();
  std::optional<RemoteTally> tally = check.Run(table, settings, queries, [] { return false; });
  ASSERT_TRUE(tally);
  // Six remote links make five targets, as the gone page is linked from both pages and counts
  // once. Good are the plain page and the chain, broken the gone page and the expired certificate,
  // unchecked the busy one.
  EXPECT_EQ(2, tally->good);
  EXPECT_EQ(2, tally->broken);
  EXPECT_EQ(1, tally->unchecked);
  EXPECT_EQ("Checking remote links: 0 of 5...", ui.statuses[statusesBefore]);
  EXPECT_EQ("Remote links checked: 2 good, 2 broken, 1 unchecked", ui.LastStatus());
  // Finds the first node with these three parts, or -1. The init-capture gives the lambda a
  // reference to the table, since the structured binding itself cannot be captured before C++20.
  auto nodeOf = [&table = table](const std::string& host, const std::string& location,
                                 const std::string& name) {
    for (int32_t i = 0; i <= table.HighestNode(); ++i) {
      if (table[i].Host == host && table[i].Location == location && table[i].Name == name) return i;
    }
    return -1;
  };
  struct Expected {
    std::string host, location, name;
    Validation validated;
    std::string detail;
  };
  for (const Expected& e : {
           // Good and not read: unchecked, as Remote mode then reads it.
           Expected{"good.test", "/", "index.html", Validation::Unchecked, "200 OK"},
           Expected{"good.test", "/gone/", "x.html", Validation::Broken, "410 Gone"},
           Expected{"good.test", "/chain/", "2", Validation::Unchecked,
                    "redirected to http://good.test/chain/0"},
           Expected{"expired.test", "/", "index.html", Validation::Broken,
                    "certificate has expired"},
           Expected{"good.test", "/busy/", "x.html", Validation::Unchecked,
                    "429 Too Many Requests"},
       }) {
    const int32_t n = nodeOf(e.host, e.location, e.name);
    // Stops here on -1, which must not reach the table as an index.
    ASSERT_GE(n, 0) << e.location << e.name;
    EXPECT_EQ(e.validated, table[n].Validated) << e.location << e.name;
    EXPECT_EQ(e.detail, check.ResultText(n)) << e.location << e.name;
  }
  // The second link to the gone page, from b.htm, is broken too.
  int32_t gone = 0;
  // nodeOf stops at the first match, so the second node of the shared target is found by counting:
  // one result has to mark both nodes.
  for (int32_t i = 0; i <= table.HighestNode(); ++i) {
    if (table[i].Location == "/gone/" && table[i].Validated == Validation::Broken) ++gone;
  }
  EXPECT_EQ(2, gone);

  // A link that is never answered, and Stop once the other one is done: it
  // stays unchecked, "stopped".
  sites_.Scripted().Route("/never", Reply::Silent());
  site_.Write("index.htm",
              "<a href=\"http://scripted.test/never\"><a href=\"https://good.test/index.html\">");
  // A new traversal of the same tree replaces its nodes, and the silent link is now row 1 and the
  // good one row 2.
  traversal.TraverseLinks("index.htm", TraversalMode::Local);
  // Results are looked up by node number, and the new traversal gives those numbers to other
  // links, so the old results have to go first.
  check.Clear();
  // A whole day, so that the time-out cannot end the silent request and Stop is the one thing that
  // does.
  settings.timeoutSeconds = 24 * 3600;
  bool stop = false;
  std::optional<RemoteTally> stopped = check.Run(table, settings, queries, [&] {
    // The flag stays set once the status was seen, since the status text may have changed by the
    // next call. Waiting for "1 of 2" makes sure that the good link is done before the check is
    // stopped, as the silent one never can be.
    stop = stop || tree.ui.LastStatus() == "Checking remote links: 1 of 2...";
    return stop;
  });
  // A stopped check still returns its tally, with the finished link counted as good and the other
  // as unchecked.
  ASSERT_TRUE(stopped);
  EXPECT_EQ(kRemoteCheckInterrupted, ui.LastStatus());
  EXPECT_EQ(1, stopped->good);
  EXPECT_EQ(1, stopped->unchecked);
  EXPECT_EQ(Validation::Unchecked, table[rows.Node(1)].Validated);
  EXPECT_EQ("stopped", check.ResultText(rows.Node(1)));
  EXPECT_EQ("200 OK", check.ResultText(rows.Node(2)));
}

// A link broken at one check and good at the next loses its broken mark; one
// that was read keeps its valid one.
TEST_F(RemoteCheck, TheTreesMarksFollowTheLastCheck) {
  // The first check uses up both 404 replies, as a HEAD that is not good is followed by a GET. The
  // second check then gets the 200.
  sites_.Scripted().RouteSequence(
      "/flaky", {Reply::Page(404, "gone"), Reply::Page(404, "gone"), Reply::Page(200, "back")});
  site_.Write("index.htm", "<a href=\"http://scripted.test/flaky\">");
  EngineTree tree(site_.Path());
  auto& [ui, table, rows, fetcher, traversal] = tree;
  traversal.TraverseLinks("index.htm", TraversalMode::Local);
  TrailnetLinkChecker checker;
  TreeRemoteCheck check(ui, checker);
  LinkCheckSettings settings;
  const RemoteQueryOf queries = [&tree](int32_t n) { return tree.traversal.RemoteQuery(n); };
  ASSERT_TRUE(check.Run(table, settings, queries, [] { return false; }));  // HEAD and GET: 404
  // Node 0 is the page and node 1 its single link.
  EXPECT_EQ(Validation::Broken, table[1].Validated);
  ASSERT_TRUE(check.Run(table, settings, queries, [] { return false; }));
  // Back to unchecked and not valid: the server answered well, but the document has not been read,
  // and valid is kept for nodes that were.
  EXPECT_EQ(Validation::Unchecked, table[1].Validated);
  EXPECT_EQ("200 OK", check.ResultText(1));
  // The node is set by hand to the state that an expansion in Remote mode leaves, which spares the
  // test a fetch.
  table[1].Parsed = true;  // as a node read in Remote mode
  table[1].Validated = Validation::Valid;
  ASSERT_TRUE(check.Run(table, settings, queries, [] { return false; }));
  EXPECT_EQ(Validation::Valid, table[1].Validated);
}

}  // namespace
}  // namespace velquin::webtrail

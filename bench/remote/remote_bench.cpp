// webtrail --check --remote beside linkinator, broken-link-checker and a
// sample of LinkChecker, in one run, on the loopback sites of
// trailnet/testing: LINKS remote links over HOSTS host names, each request
// answered after DELAY ms, 5% of them missing (404), 5% redirected to a good
// page and 5% good only with the query they carry. For each tool: its time
// beside the politeness bound, the machine's load average as it began,
// whether it found exactly the planted broken set, and at the server its
// requests, its most requests at a time to one host and its connections per
// host. Usage:
//
//   remote_bench [--peers DIR] [--links N] [--hosts N] [--delay MS] [--sample N]
//                [--keep DIR]
//
// DIR holds the npm packages linkinator and broken-link-checker
// (npm install --prefix DIR linkinator broken-link-checker; default
// /work/peers); LinkChecker is Debian's linkchecker, run on a sample of N
// links (default 200) and its time scaled to all. A tool that is missing is
// left out. --keep DIR keeps there each tool's output and the server's log
// of its requests (start, end, connection, status, method, host, target),
// after a first line "# run START END" with the tool's start and end in the
// log's clock. With BENCH_WRAP set (BENCH_WRAP="/usr/bin/time -v") the
// webtrail runs go through that program.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/directories.h"
#include "trailnet/testing/private_network.h"
#include "trailnet/testing/remote_sites.h"

namespace {

using velquin::testing::LoggedRequest;
using velquin::testing::RemoteSites;

struct Shape {
  std::string peers = "/work/peers";
  std::string keep;  // a folder for each tool's output, or none
  int links = 10000, hosts = 50, delayMs = 20, sample = 200;
};

// Link k of the site: on host k % hosts; every 20th link of a host is
// missing, the one after it redirected and the next one good only with its
// query.
std::string LinkUrl(const Shape& shape, int k, bool& missing) {
  const int host = k % shape.hosts + 1;
  const int slot = k / shape.hosts;
  missing = slot % 20 == 0;
  const char* route = missing          ? "missing"
                      : slot % 20 == 1 ? "redirect"
                      : slot % 20 == 2 ? "query"
                                       : "ok";
  std::string url = "http://site" + std::to_string(host) + ".bench.test/" + route + "/p" +
                    std::to_string(k) + ".html";
  if (slot % 20 == 2) url += "?id=" + std::to_string(k);
  return url;
}

// Writes index.html linking to pages of 100 links each, and sample.html with
// the first count links, under dir; returns the planted broken URLs.
std::set<std::string> WriteSite(const Shape& shape, const std::string& dir) {
  ::mkdir(dir.c_str(), 0755);
  std::set<std::string> planted;
  std::string index = "<html><body>\n", sample = "<html><body>\n";
  constexpr int kPerPage = 100;
  for (int page = 0; page * kPerPage < shape.links; ++page) {
    const std::string name = "p" + std::to_string(page) + ".html";
    index += "<a href=\"" + name + "\">" + name + "</a>\n";
    std::string body = "<html><body>\n";
    for (int k = page * kPerPage; k < std::min(shape.links, (page + 1) * kPerPage); ++k) {
      bool missing = false;
      const std::string url = LinkUrl(shape, k, missing);
      if (missing) planted.insert(url);
      body += "<a href=\"" + url + "\">link</a>\n";
      if (k < shape.sample) sample += "<a href=\"" + url + "\">link</a>\n";
    }
    std::ofstream(dir + name) << body << "</body></html>\n";
  }
  std::ofstream(dir + "index.html") << index << "</body></html>\n";
  std::ofstream(dir + "sample.html") << sample << "</body></html>\n";
  return planted;
}

struct Run {
  int status = -1;
  double seconds = 0;
  std::string out, err;
};

// Runs argv with its standard output in outFile and its standard error
// beside it, and times it.
Run RunTool(const std::vector<std::string>& argv, const std::string& outFile) {
  Run run;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::fflush(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    if (!std::freopen(outFile.c_str(), "w", stdout) ||
        !std::freopen((outFile + ".err").c_str(), "w", stderr))
      ::_exit(126);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
    run.status = WEXITSTATUS(status);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::stringstream text, errors;
  text << std::ifstream(outFile).rdbuf();
  errors << std::ifstream(outFile + ".err").rdbuf();
  run.out = text.str();
  run.err = errors.str();
  return run;
}

// What the server saw of one tool's run: its requests to the bench hosts,
// the most at a time to one host and the most connections of one host.
struct ServerSide {
  size_t requests = 0;
  double span = 0;  // from the first request's start to the last one's end
  int mostAtOnce = 0;
  size_t mostConnections = 0;
};

ServerSide Observe(const std::vector<LoggedRequest>& log, size_t from) {
  ServerSide seen;
  std::map<std::string, std::vector<std::pair<double, int>>> events;
  std::map<std::string, std::set<long>> connections;
  double first = 0, last = 0;
  for (size_t i = from; i < log.size(); ++i) {
    const LoggedRequest& r = log[i];
    if (r.host.find(".bench.test") == std::string::npos) continue;
    first = seen.requests == 0 ? r.start : std::min(first, r.start);
    last = std::max(last, r.end);
    seen.span = last - first;
    ++seen.requests;
    // The log's times are whole milliseconds: two requests one after the
    // other on one connection may seem to share one; that is not counted
    // as overlapping.
    events[r.host].emplace_back(r.start + 0.001, +1);
    events[r.host].emplace_back(r.end, -1);
    connections[r.host].insert(r.connection);
  }
  for (auto& [host, list] : events) {
    std::sort(list.begin(), list.end());
    int open = 0;
    for (const auto& [time, change] : list) {
      open += change;
      seen.mostAtOnce = std::max(seen.mostAtOnce, open);
    }
    seen.mostConnections = std::max(seen.mostConnections, connections[host].size());
  }
  return seen;
}

// The load average of the last minute, as the kernel tells it.
double LoadAverage() {
  double load = 0;
  std::ifstream("/proc/loadavg") >> load;
  return load;
}

// The broken URLs each tool reported, from its own output.
std::set<std::string> WebtrailBroken(const std::string& out) {
  std::set<std::string> broken;
  auto report = nlohmann::json::parse(out, nullptr, false);
  if (report.is_discarded()) return broken;
  for (const auto& target : report["broken"]) broken.insert(target["target"].get<std::string>());
  return broken;
}

std::set<std::string> LinkinatorBroken(const std::string& out) {
  std::set<std::string> broken;
  auto report = nlohmann::json::parse(out, nullptr, false);
  if (report.is_discarded()) return broken;
  for (const auto& link : report["links"]) {
    if (link["state"] == "BROKEN") broken.insert(link["url"].get<std::string>());
  }
  return broken;
}

// "├─BROKEN─ http://... (HTTP_404)"
std::set<std::string> BlcBroken(const std::string& out) {
  std::set<std::string> broken;
  std::istringstream lines(out);
  const std::string mark = "BROKEN\xe2\x94\x80 ";
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(mark);
    if (at == std::string::npos) continue;
    std::string url = line.substr(at + mark.size());
    broken.insert(url.substr(0, url.find(' ')));
  }
  return broken;
}

// LinkChecker's CSV: ";"-separated, urlname first, valid seventh.
std::set<std::string> LinkCheckerBroken(const std::string& out) {
  std::set<std::string> broken;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ';');) fields.push_back(cell);
    if (fields.size() > 7 && fields[6] == "False") broken.insert(fields[7]);
  }
  return broken;
}

// Seconds since the epoch, as the server's log gives them.
double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool Exists(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

}  // namespace

int main(int argc, char** argv) {
  if (std::string error = velquin::testing::EnterPrivateNetwork(); !error.empty()) {
    std::fprintf(stderr, "cannot enter a private network: %s\n", error.c_str());
    return 1;
  }
  Shape shape;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    if (option == "--peers")
      shape.peers = value;
    else if (option == "--links")
      shape.links = std::atoi(value.c_str());
    else if (option == "--hosts")
      shape.hosts = std::atoi(value.c_str());
    else if (option == "--delay")
      shape.delayMs = std::atoi(value.c_str());
    else if (option == "--sample")
      shape.sample = std::atoi(value.c_str());
    else if (option == "--keep")
      shape.keep = value;
  }
  RemoteSites sites;
  if (!sites.Start({shape.hosts, shape.delayMs})) {
    std::fprintf(stderr, "sites: %s\n", sites.Error().c_str());
    return 1;
  }
  const std::string dir = sites.SiteRoot() + "bench/";
  const std::set<std::string> planted = WriteSite(shape, dir);
  std::set<std::string> sampled;
  for (int k = 0; k < shape.sample; ++k) {
    bool missing = false;
    std::string url = LinkUrl(shape, k, missing);
    if (missing) sampled.insert(url);
  }
  const int perHost = (shape.links + shape.hosts - 1) / shape.hosts;
  const double bound4 = perHost * shape.delayMs / 4.0 / 1000.0;
  // A HEAD answered 404 is asked again with GET, and a redirect is a second
  // request: the requests a host must answer, at 4 a time.
  const int requestsPerHost = perHost + 2 * ((perHost + 19) / 20);
  const double floor4 = requestsPerHost * shape.delayMs / 4.0 / 1000.0;
  std::printf(
      "%d links over %d hosts, %d ms a request, %zu planted broken (404), %zu redirected, "
      "%zu good only with their query\n",
      shape.links, shape.hosts, shape.delayMs, planted.size(), planted.size(), planted.size());
  std::printf(
      "politeness bound (links per host x delay / host concurrency): %.2f s at host "
      "concurrency 4, %.2f s at 16;\nthe %d requests a host answers (a GET after each HEAD "
      "that gets 404, two for a redirect) take %.2f s at 4\n",
      bound4, bound4 / 4, requestsPerHost, floor4);
  // With the default --max-concurrency of 32 the 50 hosts of this shape
  // could not all have their slots at once.
  const int slots4 = shape.hosts * 4, slots16 = shape.hosts * 16;
  std::printf(
      "The default --max-concurrency 32 is less than %d hosts x 4 slots: the host concurrency "
      "rows raise it to %d and %d, so that every host has its slots; the defaults row keeps "
      "32.\n\n",
      shape.hosts, slots4, slots16);
  std::printf("%-34s %8s %7s %8s %9s %8s %9s %6s %7s %s\n", "tool", "seconds", "x bound", "server",
              "requests", "at once", "conn/host", "load", "broken", "planted set");

  const std::string webtrail = velquin::ProgramDirectory() + "webtrail";
  const std::string page = "http://good.test/bench/index.html";
  struct Tool {
    std::string name;
    std::vector<std::string> argv;
    std::set<std::string> (*broken)(const std::string&);
    bool sample = false;
    int hostConcurrency = 0;  // of a webtrail row that sets its politeness bound
  };
  std::vector<Tool> tools = {
      {"webtrail --remote (host conc. 4)",
       {webtrail, "--check", dir, "index.html", "--remote", "--max-concurrency",
        std::to_string(slots4), "--format", "json"},
       WebtrailBroken,
       false,
       4},
      {"webtrail --remote --host-conc. 16",
       {webtrail, "--check", dir, "index.html", "--remote", "--host-concurrency", "16",
        "--max-concurrency", std::to_string(slots16), "--format", "json"},
       WebtrailBroken,
       false,
       16},
      {"webtrail --remote (defaults)",
       {webtrail, "--check", dir, "index.html", "--remote", "--format", "json"},
       WebtrailBroken},
  };
  const std::string node = "/usr/bin/node", modules = shape.peers + "/node_modules/";
  if (Exists(node) && Exists(modules + ".bin/linkinator")) {
    tools.push_back(
        {"linkinator",
         {node, modules + "linkinator/build/src/cli.js", dir, "--recurse", "--format", "json"},
         LinkinatorBroken});
  }
  if (Exists(node) && Exists(modules + ".bin/blc")) {
    tools.push_back({"broken-link-checker",
                     {node, modules + "broken-link-checker/bin/blc", page, "--recursive",
                      "--filter-level", "0"},
                     BlcBroken});
  }
  if (Exists("/usr/bin/linkchecker")) {
    // It drops root's privileges to nobody, which the private network's
    // user namespace does not map: it runs here as the user it is.
    tools.push_back({"linkchecker (sample, scaled)",
                     {"/usr/bin/python3", "-c",
                      "import sys; import linkcheck.command.linkchecker as m; "
                      "m.drop_privileges = lambda: None; sys.exit(m.linkchecker())",
                      "--check-extern", "--no-status", "--no-warnings", "-o", "csv",
                      "--recursion-level", "1", "http://good.test/bench/sample.html"},
                     LinkCheckerBroken,
                     true});
  }
  const std::string outFile = sites.SiteRoot() + "tool.out";
  double sixteen = 0, fastestPeer = 0;
  std::string fastestPeerName;
  for (const Tool& tool : tools) {
    const size_t from = sites.SettledRequests().size();
    const double load = LoadAverage();
    const double startedAt = WallSeconds();
    std::vector<std::string> argv = tool.argv;
    if (const char* wrap = std::getenv("BENCH_WRAP"); wrap && tool.name.rfind("webtrail", 0) == 0) {
      std::istringstream words(wrap);
      std::vector<std::string> front;
      for (std::string w; words >> w;) front.push_back(w);
      argv.insert(argv.begin(), front.begin(), front.end());
    }
    Run run = RunTool(argv, outFile);
    const double endedAt = WallSeconds();
    if (!shape.keep.empty()) {
      std::ofstream(shape.keep + "/" + tool.name + ".out") << run.out;
      std::ofstream(shape.keep + "/" + tool.name + ".err") << run.err;
    }
    const std::vector<LoggedRequest> log = sites.SettledRequests();
    if (!shape.keep.empty()) {
      std::ofstream lines(shape.keep + "/" + tool.name + ".log");
      char times[64];
      std::snprintf(times, sizeof times, "# run %.3f %.3f\n", startedAt, endedAt);
      lines << times;
      for (size_t i = from; i < log.size(); ++i) {
        const LoggedRequest& r = log[i];
        char line[64];
        std::snprintf(line, sizeof line, "%.3f %.3f ", r.start, r.end);
        lines << line << r.connection << ' ' << r.status << ' ' << r.method << ' ' << r.host << ' '
              << r.target << '\n';
      }
    }
    const ServerSide seen = Observe(log, from);
    const std::set<std::string> found = tool.broken(run.out);
    const std::set<std::string>& wanted = tool.sample ? sampled : planted;
    size_t missed = 0, wrong = 0;
    for (const std::string& url : wanted) missed += found.count(url) == 0;
    for (const std::string& url : found) wrong += wanted.count(url) == 0;
    const double scale = tool.sample ? static_cast<double>(shape.links) / shape.sample : 1.0;
    char verdict[96];
    std::snprintf(verdict, sizeof verdict, "%s (%zu missed, %zu good called broken)",
                  missed == 0 && wrong == 0 ? "right" : "WRONG", missed, wrong);
    const double seconds = run.seconds * scale;
    char ratio[16] = "-";
    if (tool.hostConcurrency > 0)
      std::snprintf(ratio, sizeof ratio, "%.2f", seconds / (bound4 * 4 / tool.hostConcurrency));
    std::printf(
        "%-34s %8.2f %7s %8.2f %9zu %8d %9zu %6.2f %7zu %s%s\n", tool.name.c_str(), seconds, ratio,
        seen.span * scale, seen.requests, seen.mostAtOnce, seen.mostConnections, load, found.size(),
        verdict,
        tool.sample ? ("  [sample of " + std::to_string(shape.sample) + " links]").c_str() : "");
    if (tool.hostConcurrency == 16) sixteen = seconds;
    if (tool.name.rfind("webtrail", 0) != 0 && (fastestPeer == 0 || seconds < fastestPeer)) {
      fastestPeer = seconds;
      fastestPeerName = tool.name;
    }
    if (found.empty()) {
      std::printf("  exit status %d, output begins: %.300s\n", run.status, run.out.c_str());
    }
    std::fflush(stdout);
  }
  if (sixteen > 0 && fastestPeer > 0)
    std::printf("\nhost concurrency 16: %.1fx as fast as the fastest peer, %s\n",
                fastestPeer / sixteen, fastestPeerName.c_str());
  return 0;
}

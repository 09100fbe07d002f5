// Speed of the snapshot comparison on two large snapshots of one site.
// Run by hand: compare_bench [ROWS [RUNS]] (default 1000000 rows, 3 runs)
//
// The older snapshot is a site of pages in folders of a thousand, each page
// with eight links: four to pages of its folder, a shared image, the
// folder's index, a page of the next folder and, on every tenth page, a
// missing page. The newer one repairs every tenth missing link, breaks a
// link on every 250th page, adds a page to every 500th and drops the missing
// link of every 700th, so that all four groups have members. The files are
// written to $TMPDIR/compare-bench/ and left there.

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/directories.h"
#include "webtrail/check/compare_command.h"
#include "webtrail/engine/snapshots/snapshot_compare.h"
#include "webtrail/engine/snapshots/snapshot_file.h"
#include "webtrail/engine/tree/link_record.h"

namespace {

using namespace velquin::webtrail;
using Clock = std::chrono::steady_clock;

constexpr int kLinksPerPage = 8;

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

LinkRecord Node(const std::string& location, const std::string& name, int level, int parent,
                bool broken) {
  LinkRecord node;
  node.Location = location;
  node.Name = name;
  node.Level = level;
  node.Parent = parent;
  node.Size = broken ? 0 : 2048;
  node.Created = broken ? "" : "12/22/2026 3:00:00 AM";
  node.Validated = broken ? Validation::Broken : Validation::Valid;
  node.Parsed = !broken;
  return node;
}

// Writes a snapshot of about `rows` rows; newer applies the changes above.
// Returns the number of rows written.
long WriteSite(const std::string& path, const std::string& root, long rows, bool newer) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  std::string out;
  long written = 0;
  auto add = [&](const LinkRecord& node) {
    AppendSnapshotBlock(out, node, "");
    ++written;
    if (out.size() > (1 << 20)) {
      file << out;
      out.clear();
    }
  };
  add(Node(root, "index.htm", 0, -1, false));
  for (long p = 0; written < rows; ++p) {
    const long folder = p / 1000;
    const std::string dir = root + "f" + std::to_string(folder) + "/";
    const std::string page = "p" + std::to_string(p) + ".htm";
    add(Node(dir, page, 1, 0, false));
    const int node = static_cast<int>(written - 1);
    for (int k = 1; k <= 4; ++k) {
      add(Node(dir, "p" + std::to_string(folder * 1000 + (p + k) % 1000) + ".htm", 2, node, false));
    }
    add(Node(root + "img/", "logo.gif", 2, node, false));
    add(Node(dir, "index.htm", 2, node, false));
    add(Node(root + "f" + std::to_string(folder + 1) + "/", "p" + std::to_string(p) + ".htm", 2,
             node, newer && p % 250 == 0));
    if (p % 10 == 0 && !(newer && p % 700 == 350)) {
      add(Node(dir, "missing" + std::to_string(p) + ".htm", 2, node, !(newer && p % 100 == 0)));
    } else if (newer && p % 500 == 1) {
      add(Node(dir, "added" + std::to_string(p) + ".htm", 2, node, false));
    }
  }
  file << out;
  file.close();
  if (!file) {
    std::fprintf(stderr, "compare_bench: cannot write %s\n", path.c_str());
    std::exit(1);
  }
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  std::string dir = velquin::EnvOr("TMPDIR", "/tmp");
  if (dir.back() != '/') dir += '/';
  dir += "compare-bench/";
  ::mkdir(dir.c_str(), 0755);
  const std::string older = dir + "older-" + std::to_string(rows) + ".snp";
  const std::string newer = dir + "newer-" + std::to_string(rows) + ".snp";
  const std::string root = "/srv/www/site/";
  Clock::time_point start = Clock::now();
  const long olderRows = WriteSite(older, root, rows, false);
  const long newerRows = WriteSite(newer, root, rows, true);
  std::printf("snapshots of %ld and %ld rows written in %.1f s: %s, %s\n", olderRows, newerRows,
              Seconds(start), older.c_str(), newer.c_str());

  for (int run = 1; run <= runs; ++run) {
    SnapshotComparison comparison;
    SnapshotFault fault;
    start = Clock::now();
    if (!CompareSnapshots(older, newer, comparison, fault)) {
      std::fprintf(stderr, "compare_bench: %s, line %lld: %s\n", fault.file.c_str(),
                   static_cast<long long>(fault.line), fault.text.c_str());
      return 1;
    }
    const double compared = Seconds(start);

    // The whole command, its text and JSON report written out.
    std::FILE* sink = std::fopen("/dev/null", "w");
    std::FILE* summary = std::tmpfile();
    CompareOptions options{older, newer, ReportFormat::Text};
    start = Clock::now();
    RunCompareCommand(options, sink, summary);
    const double text = Seconds(start);
    options.format = ReportFormat::Json;
    start = Clock::now();
    RunCompareCommand(options, sink, summary);
    const double json = Seconds(start);
    std::fclose(sink);
    std::fclose(summary);

    std::printf(
        "run %d: compared in %.3f s (%zu became broken, %zu repaired, %zu appeared, "
        "%zu disappeared); --compare %.3f s, --compare --format json %.3f s\n",
        run, compared, comparison.broken.size(), comparison.repaired.size(),
        comparison.appeared.size(), comparison.disappeared.size(), text, json);
  }
  return 0;
}

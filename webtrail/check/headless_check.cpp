#include "webtrail/check/headless_check.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/text_edges.h"
#include "webtrail/check/console_interaction.h"
#include "webtrail/engine/link_table.h"
#include "webtrail/engine/local_lookup.h"
#include "webtrail/engine/mappings.h"
#include "webtrail/engine/outline_rows.h"
#include "webtrail/engine/snapshot_file.h"
#include "webtrail/engine/trailnet_binding.h"
#include "webtrail/engine/traversal.h"

namespace velquin::webtrail {
namespace {

struct TreeCounts {
  int32_t nodes = 0, broken = 0, remote = 0, unchecked = 0;
};

TreeCounts CountTree(const OutlineRows& rows, const LinkTable& table) {
  TreeCounts counts;
  counts.nodes = rows.RowCount();
  for (int32_t row = 0; row < rows.RowCount(); ++row) {
    const LinkRecord& node = table[rows.Node(row)];
    if (node.Validated == Validation::Broken) ++counts.broken;
    if (node.Validated == Validation::Unchecked) ++counts.unchecked;
    if (!node.Protocol.empty()) ++counts.remote;
  }
  return counts;
}

// The data directory as an absolute path ending with "/", its letter case kept.
std::string AbsoluteDirectory(const std::string& dir) {
  std::string path = dir;
  if (path.empty() || path.front() != '/') {
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd) != nullptr) path = std::string(cwd) + "/" + path;
  }
  return WithSlash(RemoveDotSegments(path));
}

// Empty when dir is a directory that can be listed, else what is wrong.
std::string DirectoryProblem(const std::string& dir) {
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0) return "data directory " + dir + " does not exist";
  if (!S_ISDIR(st.st_mode)) return dir + " is not a directory";
  DIR* listing = ::opendir(dir.c_str());
  if (!listing) return "data directory " + dir + " cannot be read: " + std::strerror(errno);
  ::closedir(listing);
  return {};
}

}  // namespace

int RunHeadlessCheck(const CheckOptions& options, std::FILE* out, std::FILE* err) {
  if (std::string problem = DirectoryProblem(options.dataDirectory); !problem.empty()) {
    std::fprintf(err, "webtrail: %s\n", problem.c_str());
    return kCheckUsage;
  }
  ConsoleInteraction ui(err, options.logicalDirectory.value_or(""), ::isatty(::fileno(err)) == 1);

  ExtensionMap map;
  if (options.mappings) {
    MappingsRead read = ReadMappings(MappingsSection::Applications, map, ui, *options.mappings);
    if (read.outcome == MappingsOutcome::Unreadable) {
      std::fprintf(err, "webtrail: cannot read the mappings file %s\n", options.mappings->c_str());
      return kCheckUsage;
    }
  }

  LinkTable table;
  table.SetMaxLinks(options.maxLinks);
  OutlineRows rows;
  TrailnetFetcher fetcher(ui);
  LinkTraversal traversal(ui, table, rows, fetcher);
  traversal.SetDataDirectory(AbsoluteDirectory(options.dataDirectory));
  ui.progress = [&rows, &table] {
    return "Traversing links... " + std::to_string(rows.RowCount()) + " rows, " +
           std::to_string(table.HighestNode() + 1) + " nodes";
  };
  TraversalOutcome outcome = traversal.TraverseLinks(options.rootDocument, kLocalMode);
  ui.endProgress();

  int status = kCheckClean;
  if (options.snapshot) {
    bool toStdout = *options.snapshot == "-";
    int code = toStdout ? WriteSnapshotToStream(out, rows, table, map)
                        : WriteSnapshot(*options.snapshot, rows, table, map);
    if (code != 0) {
      std::fprintf(err, "webtrail: cannot write the snapshot %s: ERROR %d: %s\n",
                   options.snapshot->c_str(), code, SnapshotErrorText(code).c_str());
      status = kCheckUsage;
    }
  }
  TreeCounts counts = CountTree(rows, table);
  std::fprintf(err, "%d nodes, %d broken, %d remote, %d unchecked\n", counts.nodes, counts.broken,
               counts.remote, counts.unchecked);
  if (status != kCheckClean) return status;
  if (outcome == TraversalOutcome::Stopped) return kCheckStopped;
  return counts.broken > 0 ? kCheckBroken : kCheckClean;
}

}  // namespace velquin::webtrail

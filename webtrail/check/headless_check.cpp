/*
 * Runs a whole check without a window: it tests the inputs, reads the mappings, traverses the
 * local links, checks remote ones if asked, then writes snapshot and report. Problems with the
 * inputs end the run before the traversal starts. The link table and the outline rows are the
 * shared state: the traversal fills them, the remote results are applied to the table, and only
 * then do snapshot and report read them, side by side. Reports go to out, messages and the summary
 * to err, and the exit status sums up the run.
 */
#include "webtrail/check/headless_check.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <future>
#include <memory>
#include <system_error>

#include "platform/error_codes.h"
#include "platform/text_edges.h"
#include "webtrail/check/check_report.h"
#include "webtrail/check/console_interaction.h"
#include "webtrail/check/exclude_patterns.h"
#include "webtrail/check/remote_links.h"
#include "webtrail/check/report_formats.h"
#include "webtrail/engine/html/url_parts.h"
#include "webtrail/engine/mappings/mappings.h"
#include "webtrail/engine/remote/trailnet_binding.h"
#include "webtrail/engine/remote/trailnet_link_checker.h"
#include "webtrail/engine/remotecheck/remote_link_check.h"
#include "webtrail/engine/snapshots/snapshot_file.h"
#include "webtrail/engine/traversal/traversal.h"
#include "webtrail/engine/tree/link_table.h"
#include "webtrail/engine/tree/link_target.h"
#include "webtrail/engine/tree/outline_rows.h"

namespace velquin::webtrail {
namespace {

// The data directory as an absolute path ending with "/", its letter case kept.
std::string AbsoluteDirectory(const std::string& dir) {
  // A relative path is put behind the working directory: "site" in /srv becomes "/srv/site/". The
  // closing "/" matters to RootDocumentProblem, which compares path prefixes.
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
  // stat also succeeds on a directory whose entries may not be listed, so opening it is the real
  // test.
  DIR* listing = ::opendir(dir.c_str());
  if (!listing) return "data directory " + dir + " cannot be read: " + std::strerror(errno);
  ::closedir(listing);
  return {};
}

// Empty when root names a file inside dataDir, which then is set to its path
// relative to dataDir; else what is wrong.
std::string RootDocumentProblem(const std::string& dataDir, const std::string& root,
                                int64_t maxDocumentSize, std::string& relative) {
  // Dot segments go before the prefix test: with dataDir "/srv/site/", the root "../other/a.htm"
  // becomes "/srv/other/a.htm" and is refused. As dataDir ends with "/", a sibling such as
  // "/srv/site2/" does not pass for it either.
  const std::string path =
      RemoveDotSegments(!root.empty() && root.front() == '/' ? root : dataDir + root);
  if (path.compare(0, dataDir.size(), dataDir) != 0) {
    return "root document " + root + " lies outside the data directory " + dataDir;
  }
  // Set before the remaining tests, so the caller may use it only when the result is empty.
  relative = path.substr(dataDir.size());
  struct stat st;
  // An empty relative path means the root names the data directory itself.
  if (relative.empty() || (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
    return "root document " + root + " is a directory in " + dataDir + ", not a document";
  }
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      return "root document " + root + " not found in " + dataDir;
    }
    return "root document " + path + " cannot be read: " + std::strerror(errno);
  }
  // A root that cannot be read would leave a check of nothing that passes.
  // Not blocking, so that a FIFO does not wait for a writer here.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return "root document " + path + " cannot be read: " + std::strerror(errno);
  ::close(fd);
  // Only a regular file has a size to compare here; a file of exactly the limit passes.
  if (S_ISREG(st.st_mode) && st.st_size > maxDocumentSize) {
    return "root document " + path + " cannot be read: " + std::strerror(EFBIG) + " (" +
           std::to_string(st.st_size) + " bytes, more than --max-document-size " +
           std::to_string(maxDocumentSize) + ")";
  }
  return {};
}

std::string LogicalDirectoryProblem(const std::string& dir) {
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0) return "logical directory " + dir + " does not exist";
  if (!S_ISDIR(st.st_mode)) return "logical directory " + dir + " is not a directory";
  return {};
}

// The --exclude patterns, searched for in each target as the report shows it.
class ExcludedTargets {
 public:
  ExcludedTargets(const std::vector<std::string>& patterns, std::string base)
      : patterns_(std::make_shared<const ExcludePatterns>(patterns)), base_(std::move(base)) {}
  // The root is the check's own start, no link target: it is always read.
  bool operator()(const LinkRecord& node, std::string_view query) const {
    // The query is joined to the target before matching, so one pattern can span both.
    return node.Parent >= 0 && patterns_->Matches(TargetText(node, base_) + std::string(query));
  }

 private:
  std::shared_ptr<const ExcludePatterns> patterns_;  // shared: a filter is copied
  std::string base_;
};

// Besides the data directory, the site is served from the logical directory
// and the data directories of the mappings file.
std::vector<std::string> ServedDirectories(const std::string& logicalDirectory,
                                           const CheckOptions& options, UserInteraction& ui) {
  std::vector<std::string> served;
  if (!logicalDirectory.empty()) served.push_back(logicalDirectory);
  if (options.mappings) {
    ExtensionMap unused;
    // The outcome is not looked at here: RunHeadlessCheck has read the same file for its
    // applications before this call and refused the run if it was unreadable.
    const MappingsRead read =
        ReadMappings(MappingsSection::Directories, unused, ui, *options.mappings);
    for (const std::string& directory : read.directories) {
      served.push_back(AbsoluteDirectory(directory));
    }
  }
  return served;
}

// Writes bytes to out; false when they could not all be written.
bool WriteAll(std::FILE* out, const std::string& bytes) {
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // Flushed even after a short write, and a failed flush counts as a failed write, since fwrite
  // may have done no more than fill the buffer.
  return std::fflush(out) == 0 && written;
}

}  // namespace

int RunHeadlessCheck(const CheckOptions& options, std::FILE* out, std::FILE* err) {
  auto refuse = [err](const std::string& problem) {
    std::fprintf(err, "webtrail: %s\n", problem.c_str());
    return kUsageStatus;
  };
  if (std::string problem = DirectoryProblem(options.dataDirectory); !problem.empty()) {
    return refuse(problem);
  }
  const std::string dataDirectory = AbsoluteDirectory(options.dataDirectory);
  std::string root;
  if (std::string problem =
          RootDocumentProblem(dataDirectory, options.rootDocument,
                              options.maxDocumentSize.value_or(kDefaultMaxDocumentSize), root);
      !problem.empty()) {
    return refuse(problem);
  }
  if (const std::string& caFile = options.linkCheck.caFile; !caFile.empty()) {
    // Tested now so that a bad path is told at once and not after a long traversal.
    if (::access(caFile.c_str(), R_OK) != 0) {
      return refuse("cannot read the certificate file " + caFile + ": " + std::strerror(errno));
    }
  }
  if (options.logicalDirectory) {
    if (std::string problem = LogicalDirectoryProblem(*options.logicalDirectory);
        !problem.empty()) {
      return refuse(problem);
    }
  }
  // Made absolute like the data directory, so that the snapshot and the
  // report do not depend on the folder the check ran in.
  const std::string logicalDirectory =
      options.logicalDirectory ? AbsoluteDirectory(*options.logicalDirectory) : std::string();
  // The progress line uses terminal control sequences, which would litter a log file, so it is
  // shown only when err is a terminal.
  const bool showProgress = ::isatty(::fileno(err)) == 1;
  ConsoleInteraction ui(err, logicalDirectory, showProgress);

  ExtensionMap map;
  if (options.mappings) {
    MappingsRead read = ReadMappings(MappingsSection::Applications, map, ui, *options.mappings);
    if (read.outcome == MappingsOutcome::Unreadable) {
      std::string problem = "cannot read the mappings file " + *options.mappings;
      // Two causes get a closer explanation; any other is told by the plain message.
      if (read.errorCode == kErrLineTooLong) {
        problem += ": line " + std::to_string(read.errorLine) + " is longer than " +
                   std::to_string(kLongestMappingsLine) + " bytes";
      } else if (read.errorCode == kErrFileTooLarge) {
        problem += ": it is longer than " + std::to_string(kLongestMappingsFile) + " bytes";
      }
      return refuse(problem);
    }
    // Surplus mappings are a warning only: the run goes on with the rows that fitted.
    if (read.refusedRows > 0) {
      std::fprintf(err,
                   "webtrail: the mappings file %s holds %d mappings more than the %d a table "
                   "holds: they were left out\n",
                   options.mappings->c_str(), read.refusedRows, ExtensionMap::kRows);
    }
  }

  LinkTable table;
  // The limit and all the traversal settings below have to be in place before TraverseLinks runs.
  table.SetMaxLinks(options.maxLinks.value_or(kMostLinks));
  OutlineRows rows;
  TrailnetFetcher fetcher(ui);
  LinkTraversal traversal(ui, table, rows, fetcher);
  traversal.SetDataDirectory(dataDirectory);
  if (options.maxDocumentSize) traversal.SetMaxDocumentSize(*options.maxDocumentSize);
  traversal.SetOtherServedDirectories(ServedDirectories(logicalDirectory, options, ui));
  traversal.SetAllReferences(options.allReferences);
  if (options.jobs) traversal.SetJobs(*options.jobs);
  LinkFragments fragments;
  // The two settings belong together: the fragments gathered here are judged against the anchors
  // the traversal notes. The observer holds fragments by reference, and the report gets them only
  // under this same option.
  if (options.anchors) {
    traversal.SetAnchorsWanted(true);
    traversal.SetFragmentObserver(
        [&fragments](int32_t node, std::string_view fragment) { fragments.Add(node, fragment); });
  }
  if (!options.excludes.empty()) {
    traversal.SetExcludedTargets(ExcludedTargets(options.excludes, dataDirectory));
  }
  // The counts are taken afresh at each redraw. Node numbers start at 0, hence the + 1: a highest
  // node of 41 means 42 nodes.
  ui.progress = [&rows, &table] {
    return "Traversing links... " + std::to_string(rows.RowCount()) + " rows, " +
           std::to_string(table.HighestNode() + 1) + " nodes";
  };
  TraversalOutcome outcome = traversal.TraverseLinks(root, TraversalMode::Local);
  ui.EndProgress();

  // Stays unset when remote links were not asked for, which the report is told by a null pointer;
  // a check that found no remote targets is a different case.
  std::optional<std::vector<RemoteTarget>> remote;
  if (options.remote) {
    TrailnetLinkChecker checker;
    std::string problem;
    remote = CheckRemoteLinks(options, table, traversal, checker, err, showProgress, problem);
    if (!remote) return refuse(problem);
    // Must come before the snapshot and the report, as both read the table and should show the
    // remote results.
    ApplyRemoteResults(table, *remote);
  }

  int status = kCheckClean;
  // With "-" the snapshot takes out for itself, and the report below is left out so that the two
  // do not mix in one stream.
  const bool snapshotToOut = options.snapshot == "-";
  // The snapshot is written while the report is put together: both only
  // read the tree.
  auto writeSnapshot = [&] {
    return snapshotToOut ? WriteSnapshotToStream(out, rows, table, map)
                         : WriteSnapshot(*options.snapshot, rows, table, map);
  };
  std::future<int> snapshotWritten;
  int snapshotCode = 0;
  if (options.snapshot) {
    try {
      // The async policy forces a real thread; the default policy could put the work off until
      // get. From here to that get, nothing may change table, rows or map, which the other thread
      // is reading.
      snapshotWritten = std::async(std::launch::async, writeSnapshot);
    } catch (const std::system_error&) {
      snapshotCode = writeSnapshot();  // no thread to be had: it is written first
    }
  }
  const CheckReport report =
      BuildCheckReport(table, traversal, dataDirectory, options.anchors ? &fragments : nullptr,
                       remote ? &*remote : nullptr);
  // The future is valid only if a thread was started; otherwise snapshotCode already holds the
  // direct write's result, or 0 when no snapshot was wanted.
  if (snapshotWritten.valid()) snapshotCode = snapshotWritten.get();
  // A failed snapshot sets the status but does not hold back the report.
  if (snapshotCode != 0) {
    std::fprintf(err, "webtrail: cannot write the snapshot %s: ERROR %d: %s\n",
                 options.snapshot->c_str(), snapshotCode, SnapshotErrorText(snapshotCode).c_str());
    status = kUsageStatus;
  }
  CheckRunFacts facts{dataDirectory, root, std::nullopt};
  // A stopped check still reports what it read; stoppedAt carries the stop into the JSON report.
  if (outcome == TraversalOutcome::Stopped) {
    facts.stoppedAt = report.counts.nodes;
    std::fprintf(err,
                 "webtrail: the check stopped at %d links, the limit that --max-links %d "
                 "sets; links beyond them were not read\n",
                 report.counts.nodes, table.MaxLinks());
  }
  if (!options.quiet && !snapshotToOut) {
    std::string text;
    switch (options.format) {
      case ReportFormat::Text: text = TextReport(report); break;
      case ReportFormat::Json: text = JsonReport(report, options, facts); break;
      case ReportFormat::Csv: text = CsvReport(report); break;
    }
    if (!WriteAll(out, text)) {
      std::fprintf(err, "webtrail: cannot write the report: %s\n", std::strerror(errno));
      status = kUsageStatus;
    }
  }
  std::fprintf(err, "%s\n", SummaryLine(report, options).c_str());
  // The order ranks the statuses: a failed write comes before a stop, and a stop before broken
  // links. A run stopped by its limit with five broken links exits with 3, not 1.
  if (status != kCheckClean) return status;
  if (outcome == TraversalOutcome::Stopped) return kCheckStopped;
  const CheckCounts& counts = report.counts;
  // Links that could not be read count as broken for the status, just as missed anchors do.
  return counts.brokenLinks > 0 || counts.brokenAnchors > 0 || counts.unreadableLinks > 0
             ? kCheckBroken
             : kCheckClean;
}

}  // namespace velquin::webtrail

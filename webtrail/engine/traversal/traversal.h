#pragma once
// Builds the link table and the outline rows from a root document: checks
// each node, reads each valid HTML document for its links and goes on level
// by level. Remote documents are read only when a node is expanded in
// "Remote" mode.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/date_text.h"
#include "platform/flat_index.h"
#include "platform/user_interaction.h"
#include "webtrail/engine/html/stream_link_reader.h"
#include "webtrail/engine/remote/remote_fetch.h"
#include "webtrail/engine/traversal/document_prefetch.h"
#include "webtrail/engine/traversal/link_placement.h"
#include "webtrail/engine/traversal/location_joins.h"
#include "webtrail/engine/tree/date_texts.h"
#include "webtrail/engine/tree/link_table.h"
#include "webtrail/engine/tree/outline_rows.h"

namespace velquin::webtrail {

// Whether an expansion may fetch a remote node's document.
enum class TraversalMode { Local, Remote };
// "Local" or "Remote", as the mode panel and the view file write it.
constexpr const char* TraversalModeName(TraversalMode mode) {
  return mode == TraversalMode::Local ? "Local" : "Remote";
}

// Error codes of ExpandNode's own.
constexpr int kErrUserStop = 629;
constexpr int kErrRemoteFetch = 630;
constexpr int kErrNoMemory = 631;

enum class TraversalOutcome { Complete, Stopped };

class LinkTraversal {
 public:
  LinkTraversal(UserInteraction& ui, LinkTable& table, OutlineRows& rows, RemoteFetcher& fetcher);

  // The chosen data directory, ending with "/".
  const std::string& DataDirectory() const { return dataDirectory_; }
  void SetDataDirectory(std::string directory) { dataDirectory_ = std::move(directory); }
  // The directory in front of absolute local links: asked for at the first
  // such link, and kept for the data directory until the traversal goes.
  const std::string& LogicalDataDirectory() const { return logicalDataDirectory_; }
  // Polled between steps; a new traversal clears it.
  bool StopRequested() const { return stopRequested_; }
  void RequestStop() { stopRequested_ = true; }
  // Once the stop has been answered (the interrupted status shown), so that
  // the detail shows again before the next traversal.
  void ClearStopRequest() { stopRequested_ = false; }
  // The last traversal or expansion stopped at the table's link limit
  // (LinkTable::MaxLinks); the host tells the user so in its own words.
  bool LinkLimitReached() const { return linkLimitReached_; }
  // Tried in order for a "<default>" link.
  const std::vector<std::string>& DefaultDocuments() const { return defaultDocuments_; }

  // Also reads the references of style sheets, scripts, frames, media and
  // image sets (as resources: looked up, never read for links), <area>
  // links, and the url(...) and imports of style: of <style> elements,
  // style attributes and the linked style sheets, which are read for them.
  // Off by default.
  void SetAllReferences(bool on) {
    allReferences_ = on;
    reader_.SetAllReferences(on);
  }
  // Told of each link stored as a node that carries a "#" fragment, which
  // the node does not keep.
  using FragmentObserver = std::function<void(int32_t node, std::string_view fragment)>;
  void SetFragmentObserver(FragmentObserver observer) { fragmentObserver_ = std::move(observer); }
  // Also notes the anchors of each document read, in the same pass as its
  // links (see DocumentAnchors). Off by default.
  void SetAnchorsWanted(bool on) {
    anchorsWanted_ = on;
    reader_.SetCollectAnchors(on);
  }
  // The anchors of the document node read, or nullptr when it read none (or
  // anchors were not wanted).
  const DocumentAnchors* AnchorsRead(int32_t node) const {
    return node >= 0 && static_cast<size_t>(node) < anchors_.size()
               ? anchors_[static_cast<size_t>(node)].get()
               : nullptr;
  }
  // The query of a remote node's link ("?id=3"), which its Name was cut
  // before; empty when it had none. The tree and the snapshot show the node
  // without it; a remote check asks for the URL with it.
  std::string_view RemoteQuery(int32_t node) const {
    auto found = remoteQueries_.find(node);
    return found == remoteQueries_.end() ? std::string_view() : std::string_view(found->second);
  }
  // A node for which this answers true is neither looked up nor read: it
  // stays unchecked, and IsExcluded tells it apart. query is its
  // RemoteQuery.
  using TargetFilter = std::function<bool(const LinkRecord& node, std::string_view query)>;
  void SetExcludedTargets(TargetFilter excluded) { excluded_ = std::move(excluded); }
  bool IsExcluded(int32_t node) const { return HasMark(node, kExcludedMark); }
  // The node names a resource of its page (SetAllReferences).
  bool IsResource(int32_t node) const { return HasMark(node, kResourceMark); }
  // The system's errno when the node's target is there but could not be
  // read: its document would not open, or a folder on the way refused the
  // lookup (the node is then broken, as any failed lookup). 0 otherwise.
  int UnreadableError(int32_t node) const {
    auto found = unreadable_.find(node);
    return found == unreadable_.end() ? 0 : found->second;
  }
  // The file the node's document or style sheet was read from, a local
  // file or a fetched copy; empty when it read none. Valid until the node
  // reads again or the next traversal.
  std::string_view FileRead(int32_t node) const;

  // Why a broken node is broken when its target's being missing is not the
  // reason ("outside the data directory", "link too long", "File name too
  // long"); empty otherwise.
  std::string_view BrokenReason(int32_t node) const;

  // Directories the server also serves besides the data directory and the
  // logical data directory (see ServedArea). A local link outside all of
  // them is broken, and nothing there is read or looked up.
  void SetOtherServedDirectories(std::vector<std::string> directories) {
    otherServedDirectories_ = std::move(directories);
  }

  // A document larger than this is not read: it counts as unreadable (EFBIG).
  int64_t MaxDocumentSize() const { return maxDocumentSize_; }
  void SetMaxDocumentSize(int64_t bytes) {
    maxDocumentSize_ = bytes;
    reader_.SetMaxDocumentSize(bytes);
  }

  // Threads that look up and read documents, the calling thread among them:
  // 1 reads everything on it, more hand documents ahead of the traversal to
  // workers. The tree is the same whatever the number.
  int Jobs() const { return jobs_; }
  void SetJobs(int jobs) { jobs_ = jobs < 1 ? 1 : jobs; }

  // Resets the table and the rows, creates the root from rootName and expands
  // every level in "Local" mode after the root in levelMode. The rows are
  // expected to be cleared by the caller.
  TraversalOutcome TraverseLinks(const std::string& rootName, TraversalMode levelMode);

  // Examines and reads the node of one row.
  void ExpandNode(int32_t row, TraversalMode mode);

  // Fetches a remote node's document into the private temporary folder;
  // the local path, or "" when it could not be fetched.
  std::string FetchRemoteFile(int32_t node);

 private:
  // Hands a new local node to the workers, each target only the first time
  // it is met: a repeated one is most likely found to be a duplicate.
  void HandOut(int32_t node);
  // A Location's served directory (nullopt when it names none), and the
  // Identity of the directory's text, or of the Location's without one.
  struct ServedPlace {
    std::optional<std::string> directory;
    uintptr_t identity = 0;
    PooledText pooled;  // the directory, pooled
  };
  const ServedPlace& ServedDirectoryOf(const PooledText& location);
  void CheckExistence(int32_t node, TraversalMode mode, std::string& readPath);
  // Reads the document at path for its links; each becomes a child of node,
  // with its row below the rows of the children before it.
  void ReadDocument(int32_t node, int32_t row, std::string path);
  // Notes that node read path (FileRead).
  void NoteFileRead(int32_t node, std::string_view path);
  // Reads the style sheet at path (a resource, with every reference read) for
  // the images, fonts and sheets it names, each a resource child of node.
  void ReadStyleSheet(int32_t node, int32_t row, const std::string& path);
  // The size and time of a document about to be read, or why not.
  struct DocumentStatus {
    int statError = 0;  // errno: not even its size can be had
    int openError = 0;  // errno: it cannot be opened for reading
    int64_t size = 0;
    std::time_t modified = 0;
  };
  // Opens the document in reader_.
  DocumentStatus OpenDocument(const std::string& path);
  // Makes room in the table for the next child; false means stop reading:
  // the link limit is reached, or the memory is low and the user chose to
  // stop, or the memory could not be had ("No Memory Availible").
  bool RoomForAnotherNode();
  // Stores a link found in the document of parent as a new node, shown at
  // row; placedByWorker, when given, is the link placed by the worker that
  // read the document.
  void AddChild(int32_t parent, int32_t parentRow, int32_t row, const LinkPartViews& link,
                const PlacedLink* placedByWorker);
  // Where the links in node's document are placed: its own place, or the
  // folder its name names when that folder's default document was read.
  LinkParent PlaceOfLinksIn(int32_t node) const;
  // An absolute local path's Location: the logical data directory, asked
  // for at the first such link, joined with the link's location.
  PooledText InLogicalDirectory(const LinkPartViews& link);
  void ReportError(int code);
  // The first link to a document that a resource reference only looked up
  // is read itself; the links after it repeat that link.
  int32_t RepeatedTarget(int32_t node);

  // The data directory, the logical data directory once known and the
  // served directories, given to the table and the workers.
  void MakeServedArea();

  static constexpr uint8_t kExcludedMark = 1;
  static constexpr uint8_t kResourceMark = 2;
  static constexpr uint8_t kOutsideMark = 4;
  static constexpr uint8_t kTooLongMark = 8;
  static constexpr uint8_t kNameTooLongMark = 16;
  bool HasMark(int32_t node, uint8_t mark) const {
    return node >= 0 && static_cast<size_t>(node) < marks_.size() &&
           (marks_[static_cast<size_t>(node)] & mark) != 0;
  }
  void Mark(int32_t node, uint8_t mark);

  std::string dataDirectory_;
  std::string logicalDataDirectory_;
  // The answers to the absolute-path question by data directory, kept for
  // the life of the traversal (the program's run in the window).
  std::map<std::string, std::string> logicalDirectories_;
  std::vector<std::string> otherServedDirectories_;
  std::shared_ptr<const ServedArea> servedArea_;
  bool stopRequested_ = false;
  bool linkLimitReached_ = false;
  std::vector<std::string> defaultDocuments_;
  UserInteraction& ui_;
  LinkTable& table_;
  OutlineRows& rows_;
  RemoteFetcher& fetcher_;
  // One reader for every document: its read buffer is made once.
  StreamLinkReader reader_;
  FragmentObserver fragmentObserver_;
  TargetFilter excluded_;
  // Marks by node number; empty while no node has one.
  std::vector<uint8_t> marks_;
  // Node -> errno, for the targets that could not be read.
  std::unordered_map<int32_t, int> unreadable_;
  // A node -> the anchors of the document it read, when they are wanted.
  // By node number; empty while no document has been read.
  std::vector<std::unique_ptr<DocumentAnchors>> anchors_;
  bool anchorsWanted_ = false;
  // A remote node -> the query of its link.
  std::unordered_map<int32_t, std::string> remoteQueries_;
  // The files read, by node, ascending: one text of all their paths, and
  // each node's piece of it.
  struct FileReadPiece {
    int32_t node;
    uint32_t length;
    size_t offset;
  };
  std::vector<FileReadPiece> filesRead_;
  std::string filesReadText_;
  // A node whose name names a folder -> the folder's Location.
  std::unordered_map<int32_t, PooledText> folderPlaces_;
  // A resource node -> the node that read its document.
  std::unordered_map<int32_t, int32_t> readInsteadOf_;
  // Each Location's served directory by the Location's Identity, worked out
  // once per traversal.
  // A deque, so that a place stays where it is as more come; found by the
  // Location's Identity, a small number, as its index in servedPlaceOf_
  // (0 for none yet, else the place's index + 1).
  std::deque<ServedPlace> servedPlaces_;
  std::vector<uint32_t> servedPlaceOf_;
  int jobs_ = DefaultJobCount();
  int64_t maxDocumentSize_ = kDefaultMaxDocumentSize;
  bool allReferences_ = false;
  // While TraverseLinks runs with more than one job.
  std::unique_ptr<DocumentPrefetch> prefetch_;
  // Targets handed to the workers in this traversal: the Identity of the
  // served directory and of the Name.
  struct PrefetchedTarget {
    uintptr_t directory;
    uintptr_t name;
    bool operator==(const PrefetchedTarget& other) const {
      return directory == other.directory && name == other.name;
    }
  };
  struct PrefetchedTargetHash {
    size_t operator()(const PrefetchedTarget& target) const {
      return HashOfNumbers({target.directory, target.name});
    }
  };
  struct PrefetchedTargetName {
    size_t operator()(const PrefetchedTarget& target) const { return target.name; }
  };
  using PrefetchedTargets =
      LeadNumberIndex<PrefetchedTarget, PrefetchedTargetHash, PrefetchedTargetName>;
  PrefetchedTargets prefetchedTargets_;
  LocationJoins joins_;
  DateTexts shortDates_{ShortDateText};
  DateTexts generalDates_{GeneralDateText};
  // What a worker found for the node being expanded.
  PrefetchedResult prefetched_;
};

}  // namespace velquin::webtrail

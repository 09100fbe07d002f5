/*
 * Walks a web site's links from a root document, filling a link table and matching outline rows,
 * one level at a time. TraverseLinks resets the state of the run, expands the root and then the
 * rows below it through ExpandNode, which settles repeats, looks a target up and reads it if it
 * can hold links. The readers pass what they find to AddChild, which stores a node, inserts its
 * row and offers the target to worker threads that look up and read ahead. Table, rows and
 * questions to the user are handled on the calling thread, where a worker's result is taken if
 * there is one and the work is done on the spot if not. A stop is a shared flag, tested after the
 * yields and after steps that can set it, so long loops must keep testing it.
 */
#include "webtrail/engine/traversal/traversal.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/date_text.h"
#include "platform/error_codes.h"
#include "platform/text_case.h"
#include "platform/text_edges.h"
#include "webtrail/engine/html/document_tags.h"
#include "webtrail/engine/html/stream_link_reader.h"
#include "webtrail/engine/html/style_references.h"
#include "webtrail/engine/html/url_parts.h"
#include "webtrail/engine/local/local_lookup.h"
#include "webtrail/engine/mappings/mappings.h"
#include "webtrail/engine/remote/temp_directory.h"
#include "webtrail/engine/traversal/questions.h"

namespace velquin::webtrail {
namespace {

constexpr const char* kTitle = "Webtrail";

// A lookup that failed for another reason than a missing file, folder or a
// name too long: the target may well be there, it just cannot be read.
bool RefusesReading(int err) {
  // EACCES gives true, so the target counts as unreadable as well as broken; ENOENT gives false,
  // and the target is simply missing.
  return err != 0 && err != ENOENT && err != ENOTDIR && err != ENAMETOOLONG;
}

}  // namespace

// The reader is handed ui_ and stopRequested_, so both must stay declared before reader_ in the
// class: members are initialised in declaration order, not in the order written here.
LinkTraversal::LinkTraversal(UserInteraction& ui, LinkTable& table, OutlineRows& rows,
                             RemoteFetcher& fetcher)
    : defaultDocuments_(StandardDefaultDocuments()),
      ui_(ui),
      table_(table),
      rows_(rows),
      fetcher_(fetcher),
      reader_(ui, stopRequested_) {}

// Everything kept by node number is emptied along with the table, because the numbers start again
// at 0 and old entries would attach to new nodes. The answers in logicalDirectories_ are kept from
// run to run.
TraversalOutcome LinkTraversal::TraverseLinks(const std::string& rootName,
                                              TraversalMode levelMode) {
  ui_.setStatus("Traversing links...");
  linkLimitReached_ = false;
  table_.Reset();
  LinkRecord& root = table_[0];
  root = LinkRecord{};
  // A root given with a folder ("docs/index.htm") lives in that folder.
  size_t slash = rootName.rfind('/');
  // With the data directory "/srv/site/", the root "docs/index.htm" gets the Name "index.htm" and
  // the Location "/srv/site/docs/". Without a slash the whole text is the Name.
  root.Name = slash == std::string::npos ? rootName : rootName.substr(slash + 1);
  root.Location = WithSlash(dataDirectory_) +
                  (slash == std::string::npos ? std::string() : rootName.substr(0, slash + 1));
  rows_.Clear();
  rows_.AddRow(root.Name, 0);
  rows_.SetIndent(0, 0);
  rows_.SetSelectedRow(0);
  rows_.SetNode(0, 0);

  // The answer given for this data directory earlier in the run, if any.
  auto known = logicalDirectories_.find(dataDirectory_);
  logicalDataDirectory_ = known == logicalDirectories_.end() ? std::string() : known->second;
  // Comes after logicalDataDirectory_ is set, since the area is built from it.
  MakeServedArea();
  // These two go together: servedPlaceOf_ holds positions in servedPlaces_.
  servedPlaces_.clear();
  servedPlaceOf_.clear();
  marks_.clear();
  unreadable_.clear();
  remoteQueries_.clear();
  readInsteadOf_.clear();
  folderPlaces_.clear();
  filesRead_.clear();
  filesReadText_.clear();
  anchors_.clear();
  prefetchedTargets_.Clear();
  joins_.Clear();
  // Cleared before the first yield, so that a stop requested during that yield already counts for
  // this run.
  stopRequested_ = false;
  ui_.yield();
  // The root is expanded before there are workers, and it alone uses levelMode; the rows below it
  // are expanded in Local mode, so no remote document is fetched for them.
  ExpandNode(0, levelMode);
  if (stopRequested_) return TraversalOutcome::Stopped;
  rows_.SetExpanded(0, true);

  // The workers live as long as this traversal, whichever way it ends.
  struct PoolForThisRun {
    std::unique_ptr<DocumentPrefetch>& pool;
    PrefetchedResult& result;  // goes back to the pool, so it goes first
    ~PoolForThisRun() {
      result.reset();
      pool.reset();
    }
  } poolForThisRun{prefetch_, prefetched_};
  if (jobs_ > 1) {
    // This thread reads too: the workers are the other jobs. Without
    // threads to be had, every document is read here, as with one job.
    prefetch_ = std::make_unique<DocumentPrefetch>(
        jobs_ - 1, defaultDocuments_,
        ReadingSettings{allReferences_, maxDocumentSize_, anchorsWanted_});
    // The area has to be in place before the first job is handed out below.
    prefetch_->SetArea(servedArea_);
  }

  // Level by level, and within a level in tree order. The rows of the next
  // level are the children just inserted below each expanded row; their
  // positions are kept as the passes go, instead of walking every row again.
  // Within a level the nodes stand in node order, so that the targets the
  // workers are handed as nodes are added come in the order they are taken.
  // A level is kept as runs of consecutive rows, the children of one row.
  struct RowRun {
    int32_t first;
    int32_t count;
  };
  std::vector<RowRun> level;
  if (rows_.RowCount() > 1) level.push_back(RowRun{1, rows_.RowCount() - 1});
  // HandOut did nothing while the root was read, as there was no pool yet, so the root's children
  // are offered now. Later children are offered by AddChild.
  for (int32_t row = 1; row < rows_.RowCount(); ++row) HandOut(rows_.Node(row));
  if (prefetch_) prefetch_->Publish();
  // Each expansion pushes the rows after it down, and inserted holds by how many. Say the level is
  // rows 1 to 3: if row 1 gains two children, they take rows 2 and 3 and go into next as {2, 2};
  // the old row 2 is then found at 2 + 2 = 4. If that one gains a child, next gets {5, 1} and the
  // old row 3 is found at 6. The loop ends with a level that adds no rows.
  while (!level.empty()) {
    std::vector<RowRun> next;
    int32_t inserted = 0;
    for (const RowRun& run : level) {
      for (int32_t original = run.first; original < run.first + run.count; ++original) {
        ui_.yield();
        if (stopRequested_) return TraversalOutcome::Stopped;
        int32_t row = original + inserted;
        int32_t before = rows_.RowCount();
        ui_.yield();
        ExpandNode(row, TraversalMode::Local);
        if (stopRequested_) return TraversalOutcome::Stopped;
        // The children added by this expansion are released to the workers together, after the row
        // is done.
        if (prefetch_) prefetch_->Publish();
        rows_.SetExpanded(row, !rows_.Expanded(row));
        int32_t added = rows_.RowCount() - before;
        if (added > 0) next.push_back(RowRun{row + 1, added});
        inserted += added;
      }
    }
    level.swap(next);
  }

  rows_.SetSelectedRow(0);
  ui_.yield();
  if (stopRequested_) return TraversalOutcome::Stopped;
  return TraversalOutcome::Complete;
}

void LinkTraversal::HandOut(int32_t n) {
  if (!prefetch_) return;
  const LinkRecord& node = table_[n];
  // Workers get unchecked local targets. A node already found broken, one with a host, or one
  // without a Location (a reference stored whole) has nothing to look up on disk.
  if (node.Validated != Validation::Unchecked || !node.Host.empty() || node.Location.empty()) {
    return;
  }
  // One directory spelled two ways ("a/../b/", "b/") is served as one.
  const ServedPlace& served = ServedDirectoryOf(node.Location);
  const PrefetchedTarget target{served.identity, node.Name.Identity()};
  // Most nodes repeat a target handed out before: that is asked first.
  if (prefetchedTargets_.Find(target) != PrefetchedTargets::kNone || NamesMail(node.Name)) return;
  prefetchedTargets_.Add(target);
  prefetch_->Add(PrefetchJob{n, LinkParent{node.Protocol, node.Host, node.Location}, served.pooled,
                             !served.directory, node.Name, IsResource(n)});
}

// Works out a Location's directory once and remembers it. The stored number is the position plus
// one, so the first place is kept as 1 and 0 can mean "not worked out yet". The returned reference
// stays good while more places are added, because growing a deque at its end does not move its
// elements.
const LinkTraversal::ServedPlace& LinkTraversal::ServedDirectoryOf(const PooledText& location) {
  const uintptr_t key = location.Identity();
  if (key < servedPlaceOf_.size() && servedPlaceOf_[key] != 0) {
    return servedPlaces_[servedPlaceOf_[key] - 1];
  }
  // The identity starts as that of the Location itself and is replaced below when there is a
  // directory, so that two spellings of one directory compare equal.
  ServedPlace place{ServedDirectory(WithSlash(location)), key, {}};
  if (place.directory) {
    place.pooled = PooledText(*place.directory);
    place.identity = place.pooled.Identity();
  }
  servedPlaces_.push_back(std::move(place));
  if (key >= servedPlaceOf_.size()) servedPlaceOf_.resize(key + 1, 0);
  servedPlaceOf_[key] = static_cast<uint32_t>(servedPlaces_.size());
  return servedPlaces_.back();
}

void LinkTraversal::ExpandNode(int32_t row, TraversalMode mode) {
  // A worker's result belongs to one node. It is dropped here and again at the end, so that it
  // cannot be taken for the next node's.
  prefetched_.reset();
  linkLimitReached_ = false;
  ui_.yield();
  const int32_t i = rows_.Node(row);
  rows_.SetSelectedRow(row);
  // A node that has been judged is not examined again; one left or put back to Unchecked can be
  // expanded later.
  if (table_[i].Validated != Validation::Unchecked) return;
  // Tested before the search for repeats and before any lookup, so an excluded node costs no disk
  // access and keeps its Unchecked state.
  if (excluded_ && excluded_(table_[i], RemoteQuery(i))) {
    Mark(i, kExcludedMark);
    return;
  }

  int32_t d = RepeatedTarget(i);
  // A repeat is settled without lookup or reading: it points to the earlier node and copies its
  // size and date. As it gets no children, pages that link to each other do not make the tree
  // endless.
  if (d != -1) {
    LinkRecord& node = table_[i];
    node.Validated = Validation::Valid;
    node.Parsed = true;
    node.Reference = d;
    node.Size = table_[d].Size;
    node.Created = table_[d].Created;
    table_.NoteValidated(i);
    return;
  }
  // A reference such as "javascript:..." was stored whole, with no Location.
  const bool schemeOnly = table_[i].Location.empty() && IsSchemeOnlyReference(table_[i].Name);
  if (NamesMail(table_[i].Name) || schemeOnly) {
    table_[i].Validated = Validation::Valid;
    table_[i].Parsed = true;
    table_.NoteValidated(i);
    return;
  }

  ui_.yield();
  std::string readPath;
  // Fills readPath for a target that was found or is remote. A remote node in Local mode stays
  // Unchecked, which keeps it out of both readers below.
  CheckExistence(i, mode, readPath);
  if (table_[i].Validated == Validation::Valid) table_.NoteValidated(i);
  ui_.yield();
  const LinkRecord& node = table_[i];
  bool remoteDefault = !node.Protocol.empty() && node.Name == kDefaultDocument;
  if (!node.Parsed && node.Validated == Validation::Valid && !IsResource(i) &&
      (IsParsableFile(readPath) || remoteDefault)) {
    ReadDocument(i, row, std::move(readPath));
  } else if (allReferences_ && IsResource(i) && !node.Parsed &&
             node.Validated == Validation::Valid && node.Protocol.empty() &&
             IsStyleSheet(readPath)) {
    ReadStyleSheet(i, row, readPath);
  }
  prefetched_.reset();
}

// Gives the node that i repeats, or -1 when i must be examined itself. Suppose node 4 is a
// resource that was only looked up, and nodes 7 and 9 are ordinary links to the same file. Node 7
// gets -1, is read, and is noted as reading in place of 4; node 9 then gets 7, whose children are
// the document's links. A resource that was parsed, such as a style sheet, is returned as it is.
int32_t LinkTraversal::RepeatedTarget(int32_t i) {
  int32_t d = table_.FindDuplicate(i);
  if (d == -1 || !IsResource(d) || IsResource(i) || table_[d].Parsed) return d;
  auto read = readInsteadOf_.find(d);
  if (read != readInsteadOf_.end()) return read->second;
  readInsteadOf_.emplace(d, i);
  return -1;
}

// A binary search, which relies on filesRead_ staying sorted by node. The view points into the
// shared text, so it does not survive an append that moves that text.
std::string_view LinkTraversal::FileRead(int32_t node) const {
  auto at = std::lower_bound(filesRead_.begin(), filesRead_.end(), node,
                             [](const FileReadPiece& piece, int32_t n) { return piece.node < n; });
  if (at == filesRead_.end() || at->node != node) return {};
  return std::string_view(filesReadText_).substr(at->offset, at->length);
}

// Paths are appended to one string and found by offset and length: after a first path of 20
// characters, the second piece starts at offset 20. When a node is read again its piece is
// replaced, and the older path stays in the string unused until the next traversal.
void LinkTraversal::NoteFileRead(int32_t node, std::string_view path) {
  const FileReadPiece piece{node, static_cast<uint32_t>(path.size()), filesReadText_.size()};
  filesReadText_.append(path);
  // A traversal reads in node order; a node expanded later may come before.
  if (filesRead_.empty() || filesRead_.back().node < node) {
    filesRead_.push_back(piece);
    return;
  }
  auto at = std::lower_bound(filesRead_.begin(), filesRead_.end(), node,
                             [](const FileReadPiece& p, int32_t n) { return p.node < n; });
  if (at != filesRead_.end() && at->node == node) {
    *at = piece;
  } else {
    filesRead_.insert(at, piece);
  }
}

// The first mark that fits decides. A broken node without one of these marks gives an empty
// reason, as for a file that is just missing.
std::string_view LinkTraversal::BrokenReason(int32_t node) const {
  if (HasMark(node, kOutsideMark)) return "outside the data directory";
  if (HasMark(node, kTooLongMark)) return "link too long";
  if (HasMark(node, kNameTooLongMark)) return std::strerror(ENAMETOOLONG);
  return {};
}

// Builds a new area instead of changing the current one, which is shared as const with the table
// and the workers. It is passed to the table here; whoever calls this while a pool is running must
// also pass it to the pool.
void LinkTraversal::MakeServedArea() {
  auto area = std::make_shared<ServedArea>();
  area->Add(dataDirectory_);
  area->Add(logicalDataDirectory_);
  for (const std::string& directory : otherServedDirectories_) area->Add(directory);
  servedArea_ = std::move(area);
  table_.SetServedArea(servedArea_);
}

// Marks are bits that add up, so a node can be a resource and outside the area at once. The vector
// grows to the highest marked node, and HasMark takes nodes beyond its end as unmarked.
void LinkTraversal::Mark(int32_t node, uint8_t mark) {
  if (static_cast<size_t>(node) >= marks_.size()) marks_.resize(static_cast<size_t>(node) + 1, 0);
  marks_[static_cast<size_t>(node)] |= mark;
}

// Decides whether a node's target is there. Without a host it is looked up on disk, by a worker or
// here; with a host nothing is contacted yet, and Remote mode just takes it as valid until
// ReadDocument fetches it.
void LinkTraversal::CheckExistence(int32_t i, TraversalMode mode, std::string& readPath) {
  LinkRecord& node = table_[i];
  if (node.Host.empty()) {
    if (prefetch_) prefetched_ = prefetch_->Take(i);
    // Declared outside the choice below because found is a reference and needs the result to live
    // until the end of the switch.
    LocalLookup own;
    const LocalLookup& found =
        prefetched_ ? prefetched_->lookup
                    : (own = LookUpInServedDirectory(
                           ServedDirectoryOf(node.Location).directory, node.Name, defaultDocuments_,
                           /*tellMissingDirectory=*/false, servedArea_.get()));
    switch (found.result) {
      case LocalLookup::Result::Found:
        node.Validated = Validation::Valid;
        // Size has 32 bits, so a file of 3,000,000,000 bytes is recorded as 2,147,483,647 instead
        // of wrapping to a negative number.
        node.Size = static_cast<int32_t>(found.size > INT32_MAX ? INT32_MAX : found.size);
        node.Created = shortDates_.Of(found.modified);
        readPath = found.file;
        // The link named a folder and its default document was found. For "guide" in "/site/docs/"
        // the links in that document belong to "/site/docs/guide/", not to the node's own
        // Location; PlaceOfLinksIn uses this entry.
        if (found.folder) folderPlaces_[i] = joins_.Join(node.Location, node.Name + "/");
        break;
      case LocalLookup::Result::NotFound: node.Validated = Validation::Broken; break;
      case LocalLookup::Result::Outside:
        node.Validated = Validation::Broken;
        Mark(i, kOutsideMark);
        break;
      case LocalLookup::Result::Failed:
        node.Validated = Validation::Broken;
        // The node is broken either way; this also keeps the errno when the cause is something
        // other than a missing or overlong name, for UnreadableError.
        if (RefusesReading(found.systemError)) unreadable_[i] = found.systemError;
        if (found.systemError == ENAMETOOLONG) Mark(i, kNameTooLongMark);
        ReportError(found.errorCode);
        break;
    }
  } else {
    readPath = WithSlash(node.Location) + node.Name;
    // In Local mode nothing is set: the node stays Unchecked and can still be fetched by a later
    // expansion in Remote mode.
    if (mode == TraversalMode::Remote) node.Validated = Validation::Valid;
  }
}

// Reads a document and adds its links as children, from a worker's result if that fits and
// otherwise through reader_ as the file is read. Parsed is set at the very end, so a document cut
// short by a stop or a full table keeps the children it has but does not count as parsed.
void LinkTraversal::ReadDocument(int32_t i, int32_t row, std::string path) {
  ui_.yield();
  if (!table_[i].Protocol.empty()) path = FetchRemoteFile(i);
  if (stopRequested_) {
    // Back to Unchecked, so that a fetch that was stopped can be tried again by expanding the row;
    // the same goes for a failed fetch below.
    table_[i].Validated = Validation::Unchecked;
    return;
  }
  if (path.empty()) {
    ReportError(kErrRemoteFetch);
    table_[i].Validated = Validation::Unchecked;
    ui_.setStatus("Error Getting the Remote File.");
    return;
  }
  // What a worker read ahead, if it read this very document.
  PrefetchedResult prefetched = std::move(prefetched_);
  // A worker may have done the lookup without reading, and a fetched copy has a path of its own.
  // In both cases the document is opened here instead.
  if (prefetched && (!prefetched->read || prefetched->lookup.file != path)) prefetched.reset();
  const DocumentStatus status = prefetched
                                    ? DocumentStatus{prefetched->statError, prefetched->openError,
                                                     prefetched->size, prefetched->modified}
                                    : OpenDocument(path);
  // Size and date could not be had, so the ones from the lookup are left alone. When just the
  // opening fails, they are refreshed first and the error is reported after that.
  if (status.statError != 0) {
    unreadable_[i] = status.statError;
    ReportError(ErrorCodeFromErrno(status.statError));
    return;
  }
  table_[i].Size = static_cast<int32_t>(status.size > INT32_MAX ? INT32_MAX : status.size);
  table_[i].Created = generalDates_.Of(status.modified);

  ui_.setStatus("Parsing Link file...");
  if (status.openError != 0) {
    unreadable_[i] = status.openError;
    ReportError(ErrorCodeFromErrno(status.openError));
    return;
  }
  NoteFileRead(i, path);
  // Children go below the parent in document order: for a parent at row 4 they are inserted at
  // rows 5, 6, 7. This works because none of them is expanded while the document is being read.
  int32_t insertRow = row;
  size_t nextLink = 0;
  for (;;) {
    ui_.yield();
    LinkPartViews link;
    const PlacedLink* placed = nullptr;
    bool found = false;
    if (!prefetched) {
      found = reader_.FindNextLinkParts(path, link);
    } else if (nextLink < prefetched->LinkCount()) {
      placed = &prefetched->placed[nextLink];
      // A placed link needs its parts as written only for a fragment to
      // tell, a remote link's query to keep, or an absolute path to join to
      // the logical directory.
      if (fragmentObserver_ || placed->needsLogicalDirectory || !placed->protocol.empty()) {
        link = prefetched->Link(nextLink);
      } else {
        // The resource flag is needed for every link, since AddChild marks the node by it; the
        // other parts stay empty here.
        link.resource = prefetched->resources[nextLink];
      }
      ++nextLink;
      found = true;
    }
    if (stopRequested_) {
      reader_.Close();
      return;
    }
    if (!found) break;
    // Room is made before the row number moves on and before AddChild, which takes the next node
    // without testing for space itself.
    if (!RoomForAnotherNode()) {
      reader_.Close();
      return;
    }
    ++insertRow;
    AddChild(i, row, insertRow, link, placed);
  }
  // Must come before the reader is closed below, as the anchors may have to be taken from it.
  // Reached only when the whole document was gone through.
  if (anchorsWanted_) {
    if (static_cast<size_t>(i) >= anchors_.size()) anchors_.resize(static_cast<size_t>(i) + 1);
    anchors_[static_cast<size_t>(i)] =
        prefetched && prefetched->anchors
            ? std::move(prefetched->anchors)
            : std::make_unique<DocumentAnchors>(reader_.TakeAnchors());
  }
  reader_.Close();
  table_[i].Parsed = true;
}

// Unlike a document, a style sheet is read whole and on the calling thread. Its children are
// resources, so an imported sheet is in turn read for its own references, while images and fonts
// are looked up and no more.
void LinkTraversal::ReadStyleSheet(int32_t i, int32_t row, const std::string& path) {
  std::string css;
  if (const int err = ReadWholeFile(path, css, maxDocumentSize_); err != 0) {
    unreadable_[i] = err;
    ReportError(ErrorCodeFromErrno(err));
    return;
  }
  NoteFileRead(i, path);
  const std::string_view sheetName = SplitURLInPlace(path).name;
  std::string decoded;
  int32_t insertRow = row;
  for (const std::string& url : StyleReferences(css)) {
    ui_.yield();
    if (stopRequested_) return;
    if (!RoomForAnotherNode()) return;
    // The parts are views and may point into url or decoded, so the child has to be stored before
    // the next reference reuses them.
    LinkPartViews link = LinkPartsOfValue(url, sheetName, decoded);
    link.resource = true;
    AddChild(i, row, ++insertRow, link, nullptr);
  }
  table_[i].Parsed = true;
}

// Three outcomes: both errors 0 with the reader open; openError alone, with size and time from
// stat; or both errors, when stat failed too.
LinkTraversal::DocumentStatus LinkTraversal::OpenDocument(const std::string& path) {
  DocumentStatus status;
  reader_.Close();
  status.openError = reader_.Open(path);
  if (status.openError == 0) {
    status.size = reader_.Info().st_size;
    status.modified = reader_.Info().st_mtime;
    return status;
  }
  // Its size and time are still shown when it cannot be read.
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    status.statError = errno;
  } else {
    status.size = st.st_size;
    status.modified = st.st_mtime;
  }
  return status;
}

bool LinkTraversal::RoomForAnotherNode() {
  const int32_t n = table_.HighestNode() + 1;
  switch (table_.EnsureCapacity(n)) {
    case TableRoom::Free: return true;
    case TableRoom::LimitReached:
      // No message is shown here, as the host does that. ExpandNode clears this flag when it
      // starts, so the stop set with it also keeps it from being lost to another expansion in the
      // same run.
      linkLimitReached_ = true;
      stopRequested_ = true;
      return false;
    case TableRoom::MemoryLow:
      // No goes on while the memory can still be had.
      if (!ui_.ask(LowMemoryQuestion(table_.MemoryLeft()), kTitle) &&
          table_.GrowDespiteLowMemory(n))
        return true;
      ReportError(kErrNoMemory);
      return false;
  }
  return false;
}

// Needs the room made by RoomForAnotherNode, and a row directly below the children already added.
// A link not placed by a worker is placed here, relative to the parent's place.
void LinkTraversal::AddChild(int32_t parent, int32_t parentRow, int32_t row,
                             const LinkPartViews& link, const PlacedLink* placedByWorker) {
  PlacedLink placed =
      placedByWorker ? *placedByWorker : PlaceLink(PlaceOfLinksIn(parent), link, nullptr, joins_);
  // Workers cannot ask the user, so a link with an absolute path arrives flagged and gets its
  // location here. The change is made to a copy, not to the worker's result.
  if (placed.needsLogicalDirectory) placed.location = InLogicalDirectory(link);

  const int32_t n = table_.AddNode();
  LinkRecord& child = table_[n];
  child.Name = placed.name;
  child.Location = placed.location;
  child.Host = placed.host;
  child.Protocol = placed.protocol;
  child.Parent = parent;
  child.Level = table_[parent].Level + 1;

  rows_.AddRow(placed.rowText, row, n, rows_.Indent(parentRow) + 1);
  if (link.resource) Mark(n, kResourceMark);
  if (placed.tooLong) {
    // Nothing a server would take: never looked up.
    child.Validated = Validation::Broken;
    Mark(n, kTooLongMark);
  }
  // Comes after the resource mark and the too-long check, because HandOut passes on the one and
  // skips nodes already judged by the other.
  HandOut(n);
  // The node's Name does not hold the query, so it is copied now, while the view is still good.
  // For local links it is dropped.
  if (!link.query.empty() && !child.Protocol.empty()) remoteQueries_.emplace(n, link.query);
  if (fragmentObserver_ && !link.fragment.empty()) {
    fragmentObserver_(n, link.fragment);
  }
}

LinkParent LinkTraversal::PlaceOfLinksIn(int32_t node) const {
  const LinkRecord& from = table_[node];
  // Most sites link no folder by its name: the search is spared.
  auto folder = folderPlaces_.empty() ? folderPlaces_.end() : folderPlaces_.find(node);
  return LinkParent{from.Protocol, from.Host,
                    folder == folderPlaces_.end() ? from.Location : folder->second};
}

// With the answer "/srv/site/" the slash is cut, and a link in "/img/" gets "/srv/site/img/",
// since the link's location brings its own leading slash. The answer "/" gives "/img/". An empty
// or cancelled answer stands for the data directory. Steps such as ".." are folded last.
PooledText LinkTraversal::InLogicalDirectory(const LinkPartViews& link) {
  if (logicalDataDirectory_.empty()) {
    std::string prompt = "Link Reference \"" + std::string(link.location) + std::string(link.name) +
                         "\" is an Absolute Path Name.  \n"
                         " Enter the Logical Default Data Directory from which to Apply"
                         " the Link Reference.  \n" +
                         std::string(kAbsolutePathKept);
    std::optional<std::string> answer = ui_.inputBox(prompt, kAbsolutePathTitle, dataDirectory_);
    std::string dir = answer && !answer->empty() ? *answer : dataDirectory_;
    // "/" alone stays, so that the question is not asked again.
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    logicalDataDirectory_ = dir;
    logicalDirectories_[dataDirectory_] = dir;
    // The new directory widens what may be looked up, so the area is rebuilt after the answer is
    // stored.
    MakeServedArea();
    // What the workers looked up outside the area they had is done again.
    if (prefetch_) prefetch_->SetArea(servedArea_);
  }
  // The kept answer "/" joins as the top of the tree, not as "//".
  std::string base = logicalDataDirectory_ == "/" ? std::string() : logicalDataDirectory_;
  return PooledText(WithDotStepsFolded(base.append(link.location), link.location));
}

std::string LinkTraversal::FetchRemoteFile(int32_t i) {
  ui_.yield();
  const LinkRecord& node = table_[i];
  if (!IsFetchableScheme(node.Protocol)) return {};
  std::string remotePath = node.Location;
  // A default document is asked for by its folder: Location "docs/" gives "/docs/", while the Name
  // "a.htm" gives "/docs/a.htm".
  if (node.Name != kDefaultDocument) remotePath += node.Name;
  if (remotePath.empty() || remotePath.front() != '/') remotePath = "/" + remotePath;
  std::string localName = node.Name == kDefaultDocument ? "default.htm" : SafeLocalName(node.Name);
  std::string directory = GetTempDirectory();
  if (directory.empty()) return {};
  std::string localPath = directory + localName;
  std::string host = node.Host;

  ui_.setStatus("Attempting remote file access...");
  ui_.yield();
  std::string message;
  // http goes as it always went, over HTTP/1.0 to the host (with its port);
  // https needs the whole URL.
  const int result = EqualsIgnoringCase(node.Protocol, "http")
                         ? fetcher_.GetRemoteFile(host, remotePath, localPath, message)
                         : fetcher_.GetUrl(std::string(node.Protocol) + "://" + host + remotePath,
                                           localPath, message);
  // The user may stop while the fetcher works, so the flag is tested before the result. An empty
  // return covers both cases, and ReadDocument tells them apart by testing the flag first.
  if (stopRequested_) return {};
  if (result != 1) return {};
  ui_.setStatus("Remote File retrieved successfully");
  ::chmod(localPath.c_str(), 0600);
  return localPath;
}

// Shows an error to the user, and for kErrNoMemory also requests the stop, so callers there need
// not do it themselves.
void LinkTraversal::ReportError(int code) {
  std::string message;
  switch (code) {
    case kErrFileNotFound: message = "ERROR 53: File doesn't exist."; break;
    case kErrDeviceUnavailable: message = "ERROR 68: Drive not available."; break;
    // A missing path or a stop by the user shows nothing: the node's own state or the interrupted
    // run already tells it.
    case kErrPathNotFound:
    case kErrUserStop: return;
    case kErrRemoteFetch: message = "Error Getting Remote File!"; break;
    case kErrNoMemory:
      message = "No Memory Availible";
      stopRequested_ = true;
      break;
    default: message = "ERROR " + std::to_string(code) + " occurred trying to get Mappings.";
  }
  ui_.showMessage(message, kTitle, MessageIcon::Stop, MessageButtons::Ok);
}

}  // namespace velquin::webtrail

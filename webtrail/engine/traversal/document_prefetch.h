#pragma once
// Looks up local targets and reads their documents for links on worker
// threads, ahead of a traversal that takes the results in node order. The
// traversal still decides everything itself (duplicates, questions, stops,
// the order in which nodes and rows are added); it only takes what a worker
// found instead of asking the file system again. A node whose result is not
// taken is passed over.

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "webtrail/engine/html/stream_link_reader.h"
#include "webtrail/engine/local/local_lookup.h"
#include "webtrail/engine/traversal/link_placement.h"
#include "webtrail/engine/traversal/location_joins.h"
#include "webtrail/engine/tree/pooled_text.h"

namespace velquin::webtrail {

// The workers used unless told otherwise: the cores this process may use,
// at most 8.
int DefaultJobCount();

// One local node to look up: its Location as served, and its Name; an HTML
// document found is read for links unless lookUpOnly.
struct PrefetchJob {
  int32_t node = 0;
  LinkParent place;  // the node's Protocol, Host and Location, where its links are placed
  std::optional<std::string> servedDirectory;
  std::string name;
  bool lookUpOnly = false;
};

// What a worker found for one node, as the traversal would have found it.
struct PrefetchedDocument {
  LocalLookup lookup;
  // The lookup found an HTML document and it was read: its size and time
  // (unless statError, an errno, says they could not be had), the error of
  // opening it (an errno), else its links.
  bool read = false;
  int statError = 0;
  int openError = 0;
  int64_t size = 0;
  std::time_t modified = 0;
  // The links in document order, each as the lengths of its protocol, host,
  // location, name and fragment, consecutive pieces of bytes from its start.
  std::string bytes;
  std::vector<uint32_t> starts;
  std::vector<uint32_t> lengths;
  std::vector<bool> resources;
  // Each link placed as the traversal places it.
  std::vector<PlacedLink> placed;

  size_t LinkCount() const { return resources.size(); }
  LinkPartViews Link(size_t k) const;
  // Empties it for another document, keeping the room its lists took.
  void Clear();
};

class DocumentPrefetch;
// Gives a result the traversal is done with back to the pool that made it,
// whose workers fill it again: its lists keep their room, and the traversal
// spends no time freeing them.
struct GiveBackToPool {
  DocumentPrefetch* pool = nullptr;
  void operator()(PrefetchedDocument* document) const;
};
using PrefetchedResult = std::unique_ptr<PrefetchedDocument, GiveBackToPool>;

class DocumentPrefetch {
 public:
  // jobs is the number of worker threads, 1 or more; the documents are read
  // as a StreamLinkReader with SetAllReferences(allReferences) and
  // SetMaxDocumentSize(maxDocumentSize) reads them.
  // Throws std::system_error when the threads cannot be started.
  DocumentPrefetch(int jobs, std::vector<std::string> defaultDocuments, bool allReferences,
                   int64_t maxDocumentSize);
  ~DocumentPrefetch();
  DocumentPrefetch(const DocumentPrefetch&) = delete;
  DocumentPrefetch& operator=(const DocumentPrefetch&) = delete;

  // Starts on these nodes, in ascending node order; what was pending before
  // is dropped. Nothing outside area is looked up.
  void Start(std::vector<PrefetchJob> jobs, std::shared_ptr<const ServedArea> area);
  // The result for node, waited for when a worker is on it; nullptr when
  // node is not pending (not among the jobs, or passed over by a later
  // Take) or no worker has begun it yet: the caller then does the work.
  // Jobs before node are dropped.
  // The result goes back to this pool when it is dropped: drop it before
  // the pool.
  PrefetchedResult Take(int32_t node);
  // Drops every pending job and waits for the workers to let go of them.
  void Stop();

 private:
  friend struct GiveBackToPool;
  void GiveBack(std::unique_ptr<PrefetchedDocument> document);
  // A result to fill: a given-back one when there is one. Under the lock.
  std::unique_ptr<PrefetchedDocument> NewResult();
  struct Slot {
    std::unique_ptr<PrefetchedDocument> result;
    bool done = false;
    bool wanted = false;  // Take waits for it
  };
  // Called under the lock once Take has let openedJobs more jobs begin.
  void WakeWorkersFor(size_t openedJobs);
  void CloseAndJoin();
  void Work();
  void Fetch(const PrefetchJob& job, const ServedArea* area, StreamLinkReader& reader,
             LocationJoins& joins, PrefetchedDocument& document);

  const std::vector<std::string> defaultDocuments_;
  const bool allReferences_;
  const int64_t maxDocumentSize_;
  const size_t workerCount_;
  std::mutex mutex_;
  std::condition_variable workReady_;  // a job may be started
  std::condition_variable resultReady_;
  std::vector<PrefetchJob> jobs_;
  std::shared_ptr<const ServedArea> area_;  // of jobs_
  std::vector<Slot> slots_;
  std::vector<std::unique_ptr<PrefetchedDocument>> givenBack_;
  size_t nextJob_ = 0;              // the next job a worker starts
  size_t nextTaken_ = 0;            // jobs before it are taken or dropped
  int running_ = 0;                 // jobs being worked on
  int idle_ = 0;                    // workers waiting for a job
  std::atomic<uint64_t> round_{0};  // moves on with each Stop: work begun before is dropped
  bool closing_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace velquin::webtrail

#pragma once
// Looks up local targets and reads their documents for links on worker
// threads, ahead of a traversal that takes the results in node order; the
// traversal hands each target out as it adds its node, so that the workers
// read the next level while it still works on this one. The
// traversal still decides everything itself (duplicates, questions, stops,
// the order in which nodes and rows are added); it only takes what a worker
// found instead of asking the file system again. A node whose result is not
// taken is passed over.

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <deque>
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

// How the documents are read: StreamLinkReader's SetAllReferences,
// SetMaxDocumentSize and SetCollectAnchors.
struct ReadingSettings {
  bool allReferences = false;
  int64_t maxDocumentSize = 0;
  bool anchors = false;
};

// One local node to look up: its Location as served, and its Name; an HTML
// document found is read for links unless lookUpOnly.
// Pooled texts only, so that handing a job out costs no allocation.
struct PrefetchJob {
  int32_t node = 0;
  LinkParent place;  // the node's Protocol, Host and Location, where its links are placed
  PooledText servedDirectory;
  bool namesNoDirectory = false;  // the Location is too long to name one
  PooledText name;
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
  // location, name, fragment and query, consecutive pieces of bytes from its
  // start.
  std::string bytes;
  std::vector<uint32_t> starts;
  std::vector<uint32_t> lengths;
  std::vector<bool> resources;
  // Each link placed as the traversal places it.
  std::vector<PlacedLink> placed;
  // The anchors of the document, when they are collected.
  std::unique_ptr<DocumentAnchors> anchors;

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
  // workers is the number of worker threads, 1 or more; the documents are
  // read as a StreamLinkReader with those settings reads them. The threads
  // start only once jobs are published that are worth a wake-up: until
  // then the process stays single-threaded (a chain of pages never has
  // more than one to spare), and the caller does every job itself.
  DocumentPrefetch(int workers, std::vector<std::string> defaultDocuments,
                   ReadingSettings settings);
  ~DocumentPrefetch();
  DocumentPrefetch(const DocumentPrefetch&) = delete;
  DocumentPrefetch& operator=(const DocumentPrefetch&) = delete;

  // Adds a job after those added before, in ascending node order, looked up
  // in the area given last. The workers see it once it is published.
  void Add(PrefetchJob job);
  // Lets the workers see the jobs added since, waking as many as there are
  // jobs to spare beyond the next one the caller takes: a lone job is done
  // by the caller sooner than a worker wakes for it. Starts the workers the
  // first time there are enough to spare; when no threads can be had, the
  // caller goes on doing every job.
  void Publish();
  // Whether the worker threads run.
  bool Started() const { return started_; }
  // Nothing outside area is looked up from now on: the jobs pending are
  // dropped (their nodes are done by the caller), and later ones use it.
  void SetArea(std::shared_ptr<const ServedArea> area);
  // The result for node, once done; nullptr when node is not pending (not
  // among the jobs, or passed over by a later Take) or no worker has begun
  // it yet: the caller then does the work. Jobs before node are dropped.
  // While a worker is on node, the caller does the jobs after it that no
  // worker has begun, and waits only when there is none.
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
    std::atomic<bool> done{false};
    bool begun = false;   // by a worker, or by the caller for the pool
    bool wanted = false;  // Take waits for it
  };
  // The jobs a worker may begin now: after every job begun or taken, and
  // not too far ahead of the caller. Under the lock.
  size_t Spare() const;
  // Wakes idle workers for the spare jobs, keeping one for the caller.
  void WakeWorkers();
  // A thread's means of doing jobs: its reader, its joins, its view of drops.
  struct Doer;
  // Begins the next spare job under the lock and does it without: true
  // when there was one.
  bool DoNextJob(std::unique_lock<std::mutex>& lock, Doer& doer);
  // Looks at slot for a short while without the lock: true once it is done.
  bool SpinUntilDone(std::unique_lock<std::mutex>& lock, const Slot& slot);
  // Starts the worker threads; false when none could be had.
  bool StartWorkers();
  void CloseAndJoin();
  void Work();
  void Fetch(const PrefetchJob& job, const ServedArea* area, StreamLinkReader& reader,
             LocationJoins& joins, PrefetchedDocument& document);

  const std::vector<std::string> defaultDocuments_;
  const ReadingSettings settings_;
  const size_t workerCount_;
  std::mutex mutex_;
  std::condition_variable workReady_;  // a job may be begun
  std::condition_variable resultReady_;
  // Once the workers run, both grow at the end only, so that a slot stays
  // where it is; before, Take drops the jobs taken from the front.
  std::deque<PrefetchJob> jobs_;
  std::deque<Slot> slots_;
  std::vector<PrefetchJob> added_;  // not yet published; the caller's alone
  std::shared_ptr<const ServedArea> area_;
  std::vector<std::unique_ptr<PrefetchedDocument>> givenBack_;
  size_t nextJob_ = 0;              // the next job to begin
  size_t nextTaken_ = 0;            // jobs before it are taken or dropped
  int running_ = 0;                 // jobs being worked on
  int idle_ = 0;                    // workers waiting for a job
  int woken_ = 0;                   // of them, woken and not yet running
  int waiters_ = 0;                 // callers waiting for a result or for the workers
  std::atomic<uint64_t> round_{0};  // moves on with each drop: work begun before is dropped
  std::atomic<size_t> spare_{0};    // Spare() as last worked out, read without the lock
  bool spinning_ = false;           // a worker looks for work before it sleeps
  bool closing_ = false;
  // The threads run: until then no other thread touches the jobs, and no
  // lock is taken.
  bool started_ = false;
  bool cannotStart_ = false;
  std::vector<std::thread> workers_;
  // The caller's, for the jobs it does while a worker is on the one it takes.
  std::unique_ptr<Doer> callerDoer_;
};

}  // namespace velquin::webtrail

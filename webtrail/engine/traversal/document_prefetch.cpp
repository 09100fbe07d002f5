#include "webtrail/engine/traversal/document_prefetch.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/system_resources.h"
#include "webtrail/engine/mappings/mappings.h"

namespace velquin::webtrail {

namespace {

// How many jobs each worker may run ahead of the traversal: enough to keep
// them busy, few enough that waiting results stay small.
constexpr size_t kJobsAheadPerWorker = 8;
// Given-back results kept for reuse, per worker.
constexpr size_t kKeptPerWorker = 2;
constexpr int kMostDefaultJobs = 8;

// A worker's reader talks to nobody; its yield is where a dropped round is
// noticed, so that a long document is left off early.
class WorkerInteraction : public UserInteraction {
 public:
  WorkerInteraction(const std::atomic<uint64_t>& round, bool& stop) : round_(round), stop_(stop) {}
  void Begin() {
    mine_ = round_.load();
    stop_ = false;
  }
  // True when the round this worker's job belongs to was dropped.
  bool Dropped() const { return round_.load() != mine_; }

  void setStatus(const std::string&) override {}
  void yield() override {
    if (Dropped()) stop_ = true;
  }
  Answer showMessage(const std::string&, const std::string&, MessageIcon, MessageButtons,
                     int) override {
    return Answer::Cancel;
  }
  std::optional<std::string> inputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }

 private:
  const std::atomic<uint64_t>& round_;
  bool& stop_;
  uint64_t mine_ = 0;
};

void AppendPart(PrefetchedDocument& document, std::string_view part) {
  document.bytes.append(part);
  document.lengths.push_back(static_cast<uint32_t>(part.size()));
}

}  // namespace

int DefaultJobCount() { return std::min(UsableCores(), kMostDefaultJobs); }

constexpr size_t kPartsPerLink = 5;

LinkPartViews PrefetchedDocument::Link(size_t k) const {
  size_t offset = starts[k];
  std::string_view parts[kPartsPerLink];
  for (size_t p = 0; p < kPartsPerLink; ++p) {
    const uint32_t length = lengths[k * kPartsPerLink + p];
    parts[p] = std::string_view(bytes.data() + offset, length);
    offset += length;
  }
  return LinkPartViews{parts[0], parts[1], parts[2], parts[3], parts[4], resources[k]};
}

void PrefetchedDocument::Clear() {
  lookup = LocalLookup{};
  read = false;
  statError = openError = 0;
  size = 0;
  modified = 0;
  bytes.clear();
  starts.clear();
  lengths.clear();
  resources.clear();
  placed.clear();
}

void GiveBackToPool::operator()(PrefetchedDocument* document) const {
  std::unique_ptr<PrefetchedDocument> owned(document);
  if (pool != nullptr) pool->GiveBack(std::move(owned));
}

void DocumentPrefetch::GiveBack(std::unique_ptr<PrefetchedDocument> document) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Beyond the few kept, it is freed once the lock is let go.
  if (givenBack_.size() < kKeptPerWorker * workerCount_) givenBack_.push_back(std::move(document));
}

std::unique_ptr<PrefetchedDocument> DocumentPrefetch::NewResult() {
  if (givenBack_.empty()) return std::make_unique<PrefetchedDocument>();
  std::unique_ptr<PrefetchedDocument> document = std::move(givenBack_.back());
  givenBack_.pop_back();
  return document;
}

DocumentPrefetch::DocumentPrefetch(int jobs, std::vector<std::string> defaultDocuments,
                                   bool allReferences, int64_t maxDocumentSize)
    : defaultDocuments_(std::move(defaultDocuments)),
      allReferences_(allReferences),
      maxDocumentSize_(maxDocumentSize),
      workerCount_(static_cast<size_t>(std::max(jobs, 1))) {
  workers_.reserve(workerCount_);
  try {
    for (size_t k = 0; k < workerCount_; ++k) workers_.emplace_back([this] { Work(); });
  } catch (...) {
    // No more threads to be had: the ones started are let go.
    CloseAndJoin();
    throw;
  }
}

DocumentPrefetch::~DocumentPrefetch() { CloseAndJoin(); }

void DocumentPrefetch::CloseAndJoin() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
    ++round_;
  }
  workReady_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

void DocumentPrefetch::Start(std::vector<PrefetchJob> jobs,
                             std::shared_ptr<const ServedArea> area) {
  Stop();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_ = std::move(jobs);
    area_ = std::move(area);
    slots_.clear();
    slots_.resize(jobs_.size());
    nextJob_ = nextTaken_ = 0;
  }
  workReady_.notify_all();
}

void DocumentPrefetch::Stop() {
  std::unique_lock<std::mutex> lock(mutex_);
  ++round_;
  // Jobs started in the dropped round end at their next yield; none starts
  // again until the next Start.
  nextJob_ = nextTaken_ = jobs_.size();
  resultReady_.wait(lock, [this] { return running_ == 0; });
  jobs_.clear();
  slots_.clear();
  nextJob_ = nextTaken_ = 0;
}

PrefetchedResult DocumentPrefetch::Take(int32_t node) {
  std::unique_lock<std::mutex> lock(mutex_);
  const size_t taken = nextTaken_;
  while (nextTaken_ < jobs_.size() && jobs_[nextTaken_].node < node) {
    if (std::unique_ptr<PrefetchedDocument>& dropped = slots_[nextTaken_].result;
        dropped && givenBack_.size() < kKeptPerWorker * workerCount_) {
      givenBack_.push_back(std::move(dropped));
    }
    slots_[nextTaken_].result.reset();
    ++nextTaken_;
  }
  if (nextTaken_ == jobs_.size() || jobs_[nextTaken_].node != node) {
    WakeWorkersFor(nextTaken_ - taken);
    return nullptr;
  }
  const size_t k = nextTaken_++;
  WakeWorkersFor(nextTaken_ - taken);
  // A job no worker has begun is quicker done by the caller than waited for:
  // the workers now pass it over.
  if (k >= nextJob_) return nullptr;
  slots_[k].wanted = true;
  resultReady_.wait(lock, [&] { return slots_[k].done; });
  return PrefetchedResult(slots_[k].result.release(), GiveBackToPool{this});
}

void DocumentPrefetch::WakeWorkersFor(size_t openedJobs) {
  if (openedJobs == 0 || idle_ == 0) return;
  // Idle workers with every job begun have nothing to wake for.
  if (std::max(nextJob_, nextTaken_) >= jobs_.size()) return;
  if (openedJobs == 1) {
    workReady_.notify_one();
  } else {
    workReady_.notify_all();
  }
}

void DocumentPrefetch::Work() {
  bool stop = false;
  WorkerInteraction quiet(round_, stop);
  StreamLinkReader reader(quiet, stop);
  reader.SetAllReferences(allReferences_);
  reader.SetMaxDocumentSize(maxDocumentSize_);
  LocationJoins joins;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    const size_t ahead = kJobsAheadPerWorker * workerCount_;
    ++idle_;
    workReady_.wait(lock, [&] {
      // Jobs that Take passed over before they were begun are left out.
      while (nextJob_ < nextTaken_ && !slots_[nextJob_].wanted) slots_[nextJob_++].done = true;
      return closing_ || (nextJob_ < jobs_.size() && nextJob_ < nextTaken_ + ahead);
    });
    --idle_;
    if (closing_) return;
    const size_t k = nextJob_++;
    const PrefetchJob job = jobs_[k];
    const std::shared_ptr<const ServedArea> area = area_;
    quiet.Begin();
    ++running_;
    std::unique_ptr<PrefetchedDocument> result = NewResult();
    lock.unlock();
    result->Clear();
    Fetch(job, area.get(), reader, joins, *result);
    lock.lock();
    --running_;
    if (!quiet.Dropped()) {
      // A job that Take passed over meanwhile is not kept.
      if (k >= nextTaken_ || slots_[k].wanted) slots_[k].result = std::move(result);
      slots_[k].done = true;
    }
    resultReady_.notify_all();
  }
}

void DocumentPrefetch::Fetch(const PrefetchJob& job, const ServedArea* area,
                             StreamLinkReader& reader, LocationJoins& joins,
                             PrefetchedDocument& document) {
  document.lookup = LookUpInServedDirectory(job.servedDirectory, job.name, defaultDocuments_,
                                            /*tellMissingDirectory=*/false, area);
  const std::string& path = document.lookup.file;
  if (job.lookUpOnly || document.lookup.result != LocalLookup::Result::Found ||
      !IsParsableFile(path)) {
    return;
  }
  document.read = true;
  document.openError = reader.Open(path);
  if (document.openError == 0) {
    document.size = reader.Info().st_size;
    document.modified = reader.Info().st_mtime;
  } else {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
      document.statError = errno;
      return;
    }
    document.size = info.st_size;
    document.modified = info.st_mtime;
    return;
  }
  LinkParent place = job.place;
  // A name that names a folder: the links are relative to the folder.
  if (document.lookup.folder) place.location = joins.Join(place.location, job.name + "/");
  LinkPartViews link;
  while (reader.FindNextLinkParts(path, link)) {
    document.starts.push_back(static_cast<uint32_t>(document.bytes.size()));
    AppendPart(document, link.protocol);
    AppendPart(document, link.host);
    AppendPart(document, link.location);
    AppendPart(document, link.name);
    AppendPart(document, link.fragment);
    document.resources.push_back(link.resource);
    const PooledLinkParts pooled{link.location, link.name};
    document.placed.push_back(PlaceLink(place, link, &pooled, joins));
  }
  reader.Close();
}

}  // namespace velquin::webtrail

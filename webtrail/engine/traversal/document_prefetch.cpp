#include "webtrail/engine/traversal/document_prefetch.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/system_resources.h"
#include "webtrail/engine/mappings/mappings.h"

namespace velquin::webtrail {

namespace {

// How many jobs each worker may run ahead of the traversal: enough to keep
// them busy, few enough that waiting results stay small.
constexpr size_t kJobsAheadPerWorker = 32;
// A sleeping worker is woken only for this many jobs to spare, and never
// for the one the caller takes next: a wake-up costs about as much as
// reading a small document.
constexpr size_t kJobsWorthAWakeUp = 4;
// How long the caller looks again for a result a worker is about to finish
// before it sleeps until woken.
constexpr auto kSpinForResult = std::chrono::microseconds(50);
// How long a worker with nothing to do looks for more before it sleeps.
constexpr auto kSpinForWork = std::chrono::microseconds(50);

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}
// Given-back results kept for reuse, per worker.
constexpr size_t kKeptPerWorker = 2;
constexpr int kMostDefaultJobs = 8;

// A worker's reader talks to nobody; its yield is where a dropped round is
// noticed, so that a long document is left off early. The caller's jobs done
// for the pool are read the same way.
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

constexpr size_t kPartsPerLink = 6;

LinkPartViews PrefetchedDocument::Link(size_t k) const {
  size_t offset = starts[k];
  std::string_view parts[kPartsPerLink];
  for (size_t p = 0; p < kPartsPerLink; ++p) {
    const uint32_t length = lengths[k * kPartsPerLink + p];
    parts[p] = std::string_view(bytes.data() + offset, length);
    offset += length;
  }
  LinkPartViews link{parts[0], parts[1], parts[2], parts[3], parts[4], resources[k]};
  link.query = parts[5];
  return link;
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
  anchors.reset();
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

struct DocumentPrefetch::Doer {
  Doer(const std::atomic<uint64_t>& round, const ReadingSettings& settings)
      : quiet(round, stop), reader(quiet, stop) {
    reader.SetAllReferences(settings.allReferences);
    reader.SetMaxDocumentSize(settings.maxDocumentSize);
    reader.SetCollectAnchors(settings.anchors);
  }
  bool stop = false;
  WorkerInteraction quiet;
  StreamLinkReader reader;
  LocationJoins joins;
};

DocumentPrefetch::DocumentPrefetch(int workers, std::vector<std::string> defaultDocuments,
                                   ReadingSettings settings)
    : defaultDocuments_(std::move(defaultDocuments)),
      settings_(settings),
      workerCount_(static_cast<size_t>(std::max(workers, 1))),
      callerDoer_(std::make_unique<Doer>(round_, settings_)) {}

bool DocumentPrefetch::StartWorkers() {
  workers_.reserve(workerCount_);
  try {
    for (size_t k = 0; k < workerCount_; ++k) workers_.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // No more threads to be had: the ones started are let go, and the
    // caller does every job.
    CloseAndJoin();
    return false;
  }
  return true;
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

void DocumentPrefetch::Add(PrefetchJob job) { added_.push_back(std::move(job)); }

void DocumentPrefetch::Publish() {
  if (added_.empty()) return;
  std::unique_lock<std::mutex> lock(mutex_, std::defer_lock);
  if (started_) lock.lock();
  for (PrefetchJob& job : added_) {
    jobs_.push_back(std::move(job));
    slots_.emplace_back();
  }
  added_.clear();
  if (started_) {
    WakeWorkers();
  } else if (!cannotStart_ && Spare() >= kJobsWorthAWakeUp) {
    // The workers find the jobs to spare as they start.
    started_ = StartWorkers();
    cannotStart_ = !started_;
  }
}

void DocumentPrefetch::SetArea(std::shared_ptr<const ServedArea> area) {
  Stop();
  std::lock_guard<std::mutex> lock(mutex_);
  area_ = std::move(area);
}

void DocumentPrefetch::Stop() {
  std::unique_lock<std::mutex> lock(mutex_);
  ++round_;
  // Jobs begun in the dropped round end at their next yield; none begins
  // again until more are published.
  nextJob_ = nextTaken_ = jobs_.size();
  ++waiters_;
  resultReady_.wait(lock, [this] { return running_ == 0; });
  --waiters_;
  jobs_.clear();
  slots_.clear();
  nextJob_ = nextTaken_ = 0;
}

size_t DocumentPrefetch::Spare() const {
  // The next job to be taken is the caller's: it reaches it sooner than a
  // worker that begins it would finish.
  const size_t from = std::max(nextJob_, nextTaken_ + 1);
  const size_t until = std::min(jobs_.size(), nextTaken_ + kJobsAheadPerWorker * workerCount_);
  return until > from ? until - from : 0;
}

void DocumentPrefetch::WakeWorkers() {
  const int sleeping = idle_ - woken_;
  const size_t spare = Spare();
  spare_.store(spare, std::memory_order_relaxed);
  if (sleeping <= 0 || spare < kJobsWorthAWakeUp) return;
  const int wanted = std::min(sleeping, static_cast<int>(spare / kJobsWorthAWakeUp) - woken_);
  for (int k = 0; k < wanted; ++k) {
    ++woken_;
    workReady_.notify_one();
  }
}

bool DocumentPrefetch::DoNextJob(std::unique_lock<std::mutex>& lock, Doer& doer) {
  if (Spare() == 0) return false;
  // Jobs that Take passed over before they were begun are left out, and so
  // is the caller's next.
  const size_t k = std::max(nextJob_, nextTaken_ + 1);
  nextJob_ = k + 1;
  slots_[k].begun = true;
  spare_.store(Spare(), std::memory_order_relaxed);
  const PrefetchJob& job = jobs_[k];  // stays put: jobs_ only grows at its end
  const std::shared_ptr<const ServedArea> area = area_;
  doer.quiet.Begin();
  ++running_;
  std::unique_ptr<PrefetchedDocument> result = NewResult();
  lock.unlock();
  result->Clear();
  Fetch(job, area.get(), doer.reader, doer.joins, *result);
  lock.lock();
  --running_;
  if (!doer.quiet.Dropped()) {
    Slot& slot = slots_[k];
    // A job that Take passed over meanwhile is not kept.
    if (k >= nextTaken_ || slot.wanted) {
      slot.result = std::move(result);
    } else if (givenBack_.size() < kKeptPerWorker * workerCount_) {
      givenBack_.push_back(std::move(result));
    }
    slot.done.store(true, std::memory_order_release);
  }
  if (waiters_ > 0) resultReady_.notify_all();
  return true;
}

PrefetchedResult DocumentPrefetch::Take(int32_t node) {
  if (!started_) {
    // Nobody began a job: the caller does them all, and those taken go.
    while (!jobs_.empty() && jobs_.front().node <= node) {
      jobs_.pop_front();
      slots_.pop_front();
    }
    nextJob_ = nextTaken_ = 0;
    return nullptr;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  while (nextTaken_ < jobs_.size() && jobs_[nextTaken_].node < node) {
    if (std::unique_ptr<PrefetchedDocument>& dropped = slots_[nextTaken_].result;
        dropped && givenBack_.size() < kKeptPerWorker * workerCount_) {
      givenBack_.push_back(std::move(dropped));
    }
    slots_[nextTaken_].result.reset();
    ++nextTaken_;
  }
  if (nextTaken_ == jobs_.size() || jobs_[nextTaken_].node != node) {
    WakeWorkers();
    return nullptr;
  }
  const size_t k = nextTaken_++;
  WakeWorkers();
  // A job no worker has begun is quicker done by the caller than waited for:
  // the workers now pass it over.
  Slot& slot = slots_[k];
  if (!slot.begun) return nullptr;
  slot.wanted = true;
  while (!slot.done.load(std::memory_order_acquire)) {
    // Rather than wait, the caller does a later job that nobody has begun.
    if (DoNextJob(lock, *callerDoer_)) continue;
    if (SpinUntilDone(lock, slot)) break;
    ++waiters_;
    resultReady_.wait(lock, [&] { return slot.done.load(std::memory_order_acquire); });
    --waiters_;
  }
  return PrefetchedResult(slot.result.release(), GiveBackToPool{this});
}

bool DocumentPrefetch::SpinUntilDone(std::unique_lock<std::mutex>& lock, const Slot& slot) {
  lock.unlock();
  const auto until = std::chrono::steady_clock::now() + kSpinForResult;
  bool done = false;
  for (unsigned k = 0; !(done = slot.done.load(std::memory_order_acquire)); ++k) {
    if (k % 64 == 63 && std::chrono::steady_clock::now() >= until) break;
    Pause();
  }
  lock.lock();
  return done;
}

void DocumentPrefetch::Work() {
  Doer doer(round_, settings_);
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // The caller mostly takes or hands out more within moments: one worker
    // looks for that a while before it sleeps, the others sleep at once.
    if (!closing_ && Spare() == 0 && !spinning_) {
      spinning_ = true;
      lock.unlock();
      const auto until = std::chrono::steady_clock::now() + kSpinForWork;
      for (unsigned k = 0; spare_.load(std::memory_order_relaxed) == 0; ++k) {
        if (k % 64 == 63 && std::chrono::steady_clock::now() >= until) break;
        Pause();
      }
      lock.lock();
      spinning_ = false;
    }
    ++idle_;
    workReady_.wait(lock, [&] { return closing_ || Spare() > 0; });
    --idle_;
    if (woken_ > 0) --woken_;
    if (closing_) return;
    while (!closing_ && DoNextJob(lock, doer)) {
    }
  }
}

void DocumentPrefetch::Fetch(const PrefetchJob& job, const ServedArea* area,
                             StreamLinkReader& reader, LocationJoins& joins,
                             PrefetchedDocument& document) {
  const std::optional<std::string> served =
      job.namesNoDirectory ? std::nullopt : std::optional<std::string>(job.servedDirectory.str());
  document.lookup = LookUpInServedDirectory(served, job.name, defaultDocuments_,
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
    AppendPart(document, link.query);
    document.resources.push_back(link.resource);
    const PooledLinkParts pooled{link.location, link.name};
    document.placed.push_back(PlaceLink(place, link, &pooled, joins));
  }
  if (settings_.anchors) document.anchors = std::make_unique<DocumentAnchors>(reader.TakeAnchors());
  reader.Close();
}

}  // namespace velquin::webtrail

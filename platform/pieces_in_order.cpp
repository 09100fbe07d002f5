/*
 * Worker threads claim piece numbers in rising order under one mutex and fill a ring of slots with
 * the mutex released, while the caller's thread empties the slots in the same order. A worker
 * waits until the slot for its piece has been emptied, which bounds how many pieces are held. With
 * one thread, or when threads cannot be started, a plain loop on the caller's thread does the same
 * work with one reused buffer.
 */
#include "platform/pieces_in_order.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/system_resources.h"

namespace velquin {
namespace {

// Pieces made ahead of the one being taken, per worker.
constexpr size_t kAheadPerWorker = 2;

class PieceRun {
 public:
  // Throws std::system_error when the threads cannot be started.
  PieceRun(size_t count, size_t workers, const MakePiece& make)
      : count_(count), make_(make), slots_(workers * kAheadPerWorker) {
    workers_.reserve(workers);
    try {
      for (size_t k = 0; k < workers; ++k) workers_.emplace_back([this] { Work(); });
    } catch (...) {
      // The destructor does not run for an object whose constructor throws, and destroying a
      // thread that is still joinable ends the program, so the threads already started are joined
      // here.
      CloseAndJoin();
      throw;
    }
  }
  ~PieceRun() { CloseAndJoin(); }

  int TakeAll(const TakePiece& take) {
    for (size_t index = 0; index < count_; ++index) {
      Slot& slot = slots_[index % slots_.size()];
      {
        std::unique_lock<std::mutex> lock(mutex_);
        made_.wait(lock, [&] { return slot.made; });
      }
      // The slot is read without the mutex: no worker can claim piece index + slots_.size(), the
      // next one to use it, until taken_ goes up below.
      const int code = slot.code != 0 ? slot.code : take(slot.bytes);
      if (code != 0) return code;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        slot.made = false;
        ++taken_;
      }
      room_.notify_one();
    }
    return 0;
  }

 private:
  struct Slot {
    std::string bytes;
    int code = 0;
    bool made = false;
  };

  void CloseAndJoin() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closing_ = true;
    }
    // Every waiting worker has to wake, as none leaves its loop before it sees closing_. A worker
    // busy in make_ finishes that piece first, so the join lasts at least as long.
    room_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
  }

  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      // With 2 workers there are 4 slots: piece 4 shares slot 0 with piece 0 and may start once
      // taken_ is 1, since 4 < 1 + 4.
      room_.wait(lock,
                 [&] { return closing_ || (next_ < count_ && next_ < taken_ + slots_.size()); });
      if (closing_) return;
      const size_t index = next_++;
      Slot& slot = slots_[index % slots_.size()];
      lock.unlock();
      slot.bytes.clear();
      slot.code = make_(index, slot.bytes);
      lock.lock();
      slot.made = true;
      made_.notify_one();
    }
  }

  const size_t count_;
  // A reference, so the caller's function has to outlive the run; several workers call it at once.
  const MakePiece& make_;
  std::mutex mutex_;
  std::condition_variable room_;  // a slot came free, or the run closes
  std::condition_variable made_;  // a piece is ready
  std::vector<Slot> slots_;
  size_t next_ = 0;   // the next piece a worker makes
  size_t taken_ = 0;  // pieces handed on
  bool closing_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace

int MakePiecesInOrder(size_t count, int mostThreads, const MakePiece& make, const TakePiece& take) {
  const size_t threads = std::min(
      {static_cast<size_t>(std::max(mostThreads, 1)), static_cast<size_t>(UsableCores()), count});
  if (threads > 1) {
    std::optional<PieceRun> run;
    try {
      run.emplace(count, threads, make);
    } catch (const std::system_error&) {
      // No threads to be had: the pieces are made here.
    }
    if (run) return run->TakeAll(take);
  }
  std::string piece;
  for (size_t index = 0; index < count; ++index) {
    piece.clear();
    if (int code = make(index, piece)) return code;
    if (int code = take(piece)) return code;
  }
  return 0;
}

}  // namespace velquin

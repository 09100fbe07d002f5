/*
 * Keeps the state's two texts behind one mutex, handing out copies, and lets one fetch at a time
 * claim the state through an atomic flag.
 */
#include "trailnet/transfer_state.h"

namespace velquin::trailnet {

std::string TransferState::CertificateFile() const {
  std::lock_guard<std::mutex> lock(textsMutex_);
  return certificateFile_;
}

void TransferState::SetCertificateFile(std::string path) {
  std::lock_guard<std::mutex> lock(textsMutex_);
  certificateFile_ = std::move(path);
}

std::string TransferState::FinalUrl() const {
  std::lock_guard<std::mutex> lock(textsMutex_);
  return finalUrl_;
}

void TransferState::SetFinalUrl(std::string url) {
  std::lock_guard<std::mutex> lock(textsMutex_);
  finalUrl_ = std::move(url);
}

TransferClaim::TransferClaim(TransferState& state) : state_(state) {
  bool idle = false;
  held_ = state.inProgress.compare_exchange_strong(idle, true);
  if (held_) state.mayGoOn = true;
}

TransferClaim::~TransferClaim() {
  if (!held_) return;
  // Cleared before inProgress: in the other order a new claim could set mayGoOn in between and
  // lose it here.
  state_.mayGoOn = false;
  state_.inProgress = false;
}

}  // namespace velquin::trailnet

#pragma once
// Trace lines on a debug channel, silent unless VELQUIN_FORMSMITH_TRACE is
// set: "Entering "/"Leaving " + the operation's name. Never pass a secret.

#include <string>

namespace velquin::formsmith {

void TraceLine(const std::string& line);

class TraceScope {
 public:
  explicit TraceScope(const char* operation, const char* enter = "Entering ")
      : operation_(operation) {
    TraceLine(enter + operation_);
  }
  ~TraceScope() { TraceLine("Leaving " + operation_); }
  TraceScope(const TraceScope&) = delete;
  TraceScope& operator=(const TraceScope&) = delete;

 private:
  std::string operation_;
};

}  // namespace velquin::formsmith

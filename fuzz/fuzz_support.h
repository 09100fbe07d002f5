#pragma once
// What the fuzz targets share: the input as a file the readers can open, a
// user who answers nothing, and a check that stops the run on a broken rule.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/user_interaction.h"

namespace velquin::fuzz {

// A broken rule is a finding: libFuzzer keeps the input that caused it.
#define FUZZ_CHECK(condition)                                                           \
  do {                                                                                  \
    if (!(condition)) {                                                                 \
      std::fprintf(stderr, "%s:%d: rule broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                     \
    }                                                                                   \
  } while (false)

// The fuzzer's input as the bytes of a text.
inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// One file in memory, rewritten for every input; Path() opens it anew.
class InputFile {
 public:
  InputFile() : fd_(::memfd_create("fuzz-input", MFD_CLOEXEC)) {
    if (fd_ < 0) std::abort();
    path_ = "/proc/self/fd/" + std::to_string(fd_);
  }
  ~InputFile() { ::close(fd_); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  const std::string& Hold(std::string_view bytes) {
    if (::ftruncate(fd_, 0) != 0) std::abort();
    for (size_t done = 0; done < bytes.size();) {
      ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
      if (n <= 0) std::abort();
      done += static_cast<size_t>(n);
    }
    return path_;
  }

 private:
  int fd_;
  std::string path_;
};

// Says nothing, answers No and Cancel; counts the messages it was shown.
class SilentUser : public UserInteraction {
 public:
  void setStatus(const std::string&) override {}
  void yield() override {}
  Answer showMessage(const std::string&, const std::string&, MessageIcon, MessageButtons buttons,
                     int) override {
    ++messages;
    return buttons == MessageButtons::Ok ? Answer::Ok : Answer::No;
  }
  std::optional<std::string> inputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }
  int messages = 0;
};

}  // namespace velquin::fuzz

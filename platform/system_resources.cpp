/*
 * Reads memory figures from text in the form of Linux's meminfo and counts the cores this process
 * may run on. Reading, parsing and the percentage are separate steps, so text and figures can also
 * be passed in directly. A failure travels up as nullopt and becomes 0 in the functions that
 * return plain numbers, so their callers cannot tell it from no free memory.
 */
#include "platform/system_resources.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <thread>

namespace velquin {
namespace {

// The value of a "Name:   1234 kB" line in bytes, nullopt when absent.
std::optional<int64_t> FieldBytes(std::string_view text, std::string_view name) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // The name must start the line and be followed by a colon, so "Cached" does not match
    // "SwapCached:". The first matching line decides, even when its value is malformed.
    if (line.size() <= name.size() || line.substr(0, name.size()) != name ||
        line[name.size()] != ':')
      continue;
    std::string_view rest = line.substr(name.size() + 1);
    size_t digits = rest.find_first_not_of(' ');
    if (digits == std::string_view::npos) return std::nullopt;
    int64_t value = 0;
    auto [next, error] = std::from_chars(rest.data() + digits, rest.data() + rest.size(), value);
    if (error != std::errc() || value < 0) return std::nullopt;
    std::string_view unit(next, static_cast<size_t>(rest.data() + rest.size() - next));
    // find_first_not_of gives npos when only blanks or nothing follow; min then removes them all
    // and leaves the unit empty.
    unit.remove_prefix(std::min(unit.find_first_not_of(' '), unit.size()));
    if (unit.empty()) return value;
    // 1234 kB gives 1263616 bytes; a number without a unit is taken as bytes, and other units are
    // refused.
    if (unit == "kB") return value * 1024;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<MemoryFigures> ParseMemoryInfo(std::string_view text) {
  std::optional<int64_t> total = FieldBytes(text, "MemTotal");
  if (!total || *total <= 0) return std::nullopt;
  MemoryFigures figures;
  figures.totalBytes = *total;
  // Without MemAvailable the sum of free, buffers and cached stands in for it. MemFree is required
  // there, while the other two count as 0 when absent.
  if (std::optional<int64_t> available = FieldBytes(text, "MemAvailable")) {
    figures.availableBytes = *available;
  } else {
    std::optional<int64_t> free = FieldBytes(text, "MemFree");
    if (!free) return std::nullopt;
    figures.availableBytes =
        *free + FieldBytes(text, "Buffers").value_or(0) + FieldBytes(text, "Cached").value_or(0);
  }
  // Keeps availableBytes at or below totalBytes, so the percentage cannot exceed 100.
  if (figures.availableBytes > figures.totalBytes) figures.availableBytes = figures.totalBytes;
  return figures;
}

std::optional<MemoryFigures> ReadMemoryFigures(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return ParseMemoryInfo(text.str());
}

int64_t FreeMemoryBytes() {
  std::optional<MemoryFigures> figures = ReadMemoryFigures();
  return figures ? figures->availableBytes : 0;
}

int FreeResourcePercent(const MemoryFigures& figures) {
  if (figures.totalBytes <= 0) return 0;
  // Multiplied before dividing, as the integer quotient alone would be 0 below a full total; 3 of
  // 8 gives 37, rounded down.
  return static_cast<int>(figures.availableBytes * 100 / figures.totalBytes);
}

int FreeResourcePercent() {
  std::optional<MemoryFigures> figures = ReadMemoryFigures();
  return figures ? FreeResourcePercent(*figures) : 0;
}

int UsableCores() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  // The affinity mask respects limits set on the process, which may leave fewer cores than the
  // machine has. If the call fails, hardware_concurrency() stands in; it may return 0 when
  // unknown, hence the minimum of 1.
  if (::sched_getaffinity(0, sizeof mask, &mask) == 0) return std::max(CPU_COUNT(&mask), 1);
  return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

}  // namespace velquin

#pragma once
// Free memory as the kernel reports it (/proc/meminfo), and the share of it
// that is free, for the about boxes; the processors this process may use.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velquin {

struct MemoryFigures {
  int64_t totalBytes = 0;
  int64_t availableBytes = 0;  // what can be had without swapping
};

// Reads the figures out of /proc/meminfo's text. MemAvailable is used when
// the kernel gives it; older kernels lack it, and then MemFree, Buffers and
// Cached are added up. nullopt when MemTotal or every free figure is missing.
std::optional<MemoryFigures> ParseMemoryInfo(std::string_view text);
std::optional<MemoryFigures> ReadMemoryFigures(const std::string& path = "/proc/meminfo");

// Available memory in bytes; 0 when it cannot be read.
int64_t FreeMemoryBytes();
// Available memory as a whole percentage of all memory (0 to 100, rounded
// down); 0 when it cannot be read.
int FreeResourcePercent();
int FreeResourcePercent(const MemoryFigures& figures);

// The processors this process may run on (its affinity mask, which taskset
// and cpuset limits narrow; a CPU quota does not), at least 1.
int UsableCores();

}  // namespace velquin

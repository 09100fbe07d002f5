#pragma once
// How much of a document the readers take, so that memory and time stay
// bounded by what is kept, whatever a document holds.

#include <cstddef>
#include <cstdint>

namespace velquin::webtrail {

// A document larger than this is not read (EFBIG) unless told otherwise.
inline constexpr int64_t kDefaultMaxDocumentSize = int64_t{64} << 20;

// The longest link value a reader keeps. A longer one names nothing a
// browser or server would take: it is kept shortened, as "link too long".
inline constexpr size_t kLongestLink = size_t{1} << 20;
// The bytes of such a value that its shortened form shows: its first, then
// "...", then its last, so that its end (a file's name) still shows.
inline constexpr size_t kTooLongLinkHead = 64;
inline constexpr size_t kTooLongLinkTail = 32;

// The most of one tag that is kept; the rest of a longer one is read over,
// and a link value that runs into the rest is too long.
inline constexpr size_t kLongestTag = size_t{4} << 20;

}  // namespace velquin::webtrail

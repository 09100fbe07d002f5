#pragma once
// One node of the link table: a link target met while reading the site.

#include <cstdint>
#include <string>

#include "webtrail/engine/tree/pooled_text.h"

namespace velquin::webtrail {

// A node's check state; the values are the numbers written into snapshot files.
enum class Validation : int16_t { Valid = -1, Unchecked = 0, Broken = 1 };

// The fields are the system's own names, also used in the snapshot file.
// 40 bytes: five pooled texts of four, four numbers of four, a code and a flag.
struct LinkRecord {
  // NOLINTBEGIN(readability-identifier-naming)
  PooledText Name;      // last part of the target; "<default>"; a mail link's whole text
  int32_t Size = 0;     // bytes, 0 until known
  PooledText Created;   // date-time text, empty until known
  PooledText Location;  // local: directory ending with "/"; remote: URL path
  PooledText Host;      // server of a remote link, empty for a local file
  PooledText Protocol;  // scheme as written before "://", empty for a local file
  Validation Validated = Validation::Unchecked;
  bool Parsed = false;     // read for links, or never to be read
  int32_t Parent = -1;     // node whose document holds the link; -1 for the root
  int32_t Level = 0;       // 0 for the root, parent's + 1 otherwise
  int32_t Reference = -1;  // earlier node with the same target, or -1
  // NOLINTEND(readability-identifier-naming)
};

}  // namespace velquin::webtrail

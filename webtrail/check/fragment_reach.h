#pragma once
// Whether the fragments of the links reach their anchors, worked out ahead
// of the report on several threads for the links whose target the
// traversal noted anchors for: each look-up goes into another document's
// names and mostly waits for memory, and the report's walk over the nodes
// then only reads the answer.

#include <cstdint>
#include <vector>

#include "webtrail/check/link_fragments.h"
#include "webtrail/engine/html/document_anchors.h"
#include "webtrail/engine/traversal/traversal.h"
#include "webtrail/engine/tree/link_table.h"

namespace velquin::webtrail {

enum class FragmentReach : uint8_t {
  Unknown,  // not worked out: no anchors noted for its target, or no valid local link
  Reached,
  Missed,
};

// For each fragment of fragments, by its number, on at most threads threads.
std::vector<FragmentReach> ReachOfFragments(const LinkTable& table, const LinkTraversal& traversal,
                                            const LinkFragments& fragments, int threads);

}  // namespace velquin::webtrail

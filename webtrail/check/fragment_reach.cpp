#include "webtrail/check/fragment_reach.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace velquin::webtrail {
namespace {

// Fewer fragments than this a thread are not worth its start.
constexpr size_t kFragmentsPerThread = 16384;

// The anchors the traversal noted for the document node n names: those of
// its own reading, or of the node whose target it repeats; null for none.
const DocumentAnchors* AnchorsNotedFor(const LinkTraversal& traversal, const LinkRecord& node,
                                       int32_t n) {
  if (const DocumentAnchors* read = traversal.AnchorsRead(n)) return read;
  return node.Reference >= 0 ? traversal.AnchorsRead(node.Reference) : nullptr;
}

void WorkOut(const LinkTable& table, const LinkTraversal& traversal, const LinkFragments& fragments,
             size_t from, size_t to, std::vector<FragmentReach>& reach) {
  for (size_t k = from; k < to; ++k) {
    const int32_t n = fragments.Node(k);
    const LinkRecord& node = table[n];
    if (node.Validated != Validation::Valid || !node.Protocol.empty()) continue;
    if (const DocumentAnchors* anchors = AnchorsNotedFor(traversal, node, n)) {
      reach[k] = ReachesAnchor(*anchors, fragments.Fragment(k)) ? FragmentReach::Reached
                                                                : FragmentReach::Missed;
    }
  }
}

}  // namespace

std::vector<FragmentReach> ReachOfFragments(const LinkTable& table, const LinkTraversal& traversal,
                                            const LinkFragments& fragments, int threads) {
  const size_t size = fragments.Size();
  std::vector<FragmentReach> reach(size, FragmentReach::Unknown);
  const size_t parts =
      std::clamp<size_t>(size / kFragmentsPerThread, 1, static_cast<size_t>(std::max(threads, 1)));
  const size_t step = (size + parts - 1) / parts;
  // Each thread writes its own part of reach; this thread does the first.
  std::vector<std::thread> helpers;
  for (size_t from = step; from < size; from += step) {
    const size_t to = std::min(size, from + step);
    try {
      helpers.emplace_back(
          [&, from, to] { WorkOut(table, traversal, fragments, from, to, reach); });
    } catch (const std::system_error&) {
      // No thread to be had: the part is this thread's.
      WorkOut(table, traversal, fragments, from, to, reach);
    }
  }
  WorkOut(table, traversal, fragments, 0, std::min(size, step), reach);
  for (std::thread& helper : helpers) helper.join();
  return reach;
}

}  // namespace velquin::webtrail

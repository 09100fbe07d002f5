/*
 * Joins a directory and a relative location into one pooled path and keeps recent results in a
 * fixed table. Join answers from the table when both texts are pooled, and otherwise builds the
 * path through Joined, which folds dot steps only if the added part may hold one.
 */
#include "webtrail/engine/traversal/location_joins.h"

#include <string>

#include "webtrail/engine/html/url_parts.h"

namespace velquin::webtrail {
namespace {

PooledText Joined(const PooledText& directory, std::string_view rest) {
  std::string path;
  path.reserve(directory.size() + 1 + rest.size());
  path.append(directory);
  if (path.empty() || path.back() != '/') path.push_back('/');
  path.append(rest);
  return PooledText(WithDotStepsFolded(std::move(path), rest));
}

}  // namespace

bool MayHoldDotStep(std::string_view text) {
  return (!text.empty() && text.front() == '.') || text.find("/.") != std::string_view::npos;
}

std::string WithDotStepsFolded(std::string path, std::string_view added) {
  if (!MayHoldDotStep(added)) return path;
  return RemoveDotSegments(path);
}

PooledText LocationJoins::Join(const PooledText& directory, std::string_view rest,
                               const PooledText* pooledRest) {
  if (rest.empty() && !directory.empty() && directory.back() == '/') return directory;
  // Without a pooled rest there is no identity to key on, so the join is built and not kept.
  if (pooledRest == nullptr || pooledRest->empty()) return Joined(directory, rest);
  const uintptr_t dir = directory.Identity();
  const uintptr_t relative = pooledRest->Identity();
  Entry& entry = entries_[HashOfNumbers({dir, relative}) % kEntries];
  // Pairs that share a slot replace each other; an empty joined text marks an unused slot.
  if (entry.directory != dir || entry.rest != relative || entry.joined.empty()) {
    entry = Entry{dir, relative, Joined(directory, rest)};
  }
  return entry.joined;
}

void LocationJoins::Clear() { entries_.fill(Entry{}); }

}  // namespace velquin::webtrail

#pragma once
// Finds an earlier node with the same target without looking at every
// earlier node: nodes are filed under their target (protocol, host, name and
// the directory's identity, or a remote node's Location text) when a later
// node is first looked up.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "webtrail/engine/directory_identities.h"
#include "webtrail/engine/link_record.h"

namespace velquin::webtrail {

class DuplicateIndex {
 public:
  // The first node i < p in node order with p's target that is LINK_VALID
  // now, or -1. nodes[0 .. stored-1] hold stored nodes; their target fields
  // are not to change once a later node has been looked up.
  int32_t FindDuplicate(const std::vector<LinkRecord>& nodes, int32_t stored, int32_t p);
  void Clear();

 private:
  // Protocol, host and name, length-prefixed (names may hold any byte).
  static std::string TargetKey(const LinkRecord& node);
  std::optional<std::string> PlaceKey(const LinkRecord& node);
  void File(const std::vector<LinkRecord>& nodes, int32_t i);
  void RecheckWaiting(const std::vector<LinkRecord>& nodes, const std::string& target, int32_t p);

  DirectoryIdentities directories_;
  std::unordered_map<std::string, uint32_t> remoteLocations_;
  // Target and place key to the node numbers filed there, ascending.
  std::unordered_map<std::string, std::vector<int32_t>> filed_;
  // Target key to local nodes whose directory was missing when filed.
  std::unordered_map<std::string, std::vector<int32_t>> waiting_;
  int32_t filedUpTo_ = 0;
};

}  // namespace velquin::webtrail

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
  // The first node i < p in node order with p's target that is Validation::Valid
  // now, or -1. nodes[0 .. stored-1] hold stored nodes; their target fields
  // are not to change once they or a later node have been looked up.
  int32_t FindDuplicate(const std::vector<LinkRecord>& nodes, int32_t stored, int32_t p);
  // Node n became valid after its first examination: what was learnt about
  // invalid nodes is checked again.
  void NoteValidated(int32_t n);
  void Clear();

 private:
  // A node's key: its target (protocol, host and name, length-prefixed, as
  // names may hold any byte), then its place (the local directory's identity,
  // a remote node's Location, or nothing for a reference that names no file:
  // an empty local Location). No place for a local directory that does not
  // exist.
  struct NodeKey {
    std::string bytes;
    size_t targetSize = 0;
    bool hasPlace = false;
    std::string Target() const { return bytes.substr(0, targetSize); }
  };
  void MakeKey(const LinkRecord& node, NodeKey& key);
  void File(const std::vector<LinkRecord>& nodes, int32_t i, const NodeKey& key);
  void RecheckWaiting(const std::vector<LinkRecord>& nodes, const std::string& target, int32_t p);

  // Nodes filed under one key, ascending. The first `invalid` of them were
  // not valid when last looked at, during epoch `seen`: a node that is filed
  // has been examined, and only a noted change makes it valid again, so they
  // need not be looked at again until the epoch moves on. This keeps a target
  // repeated on every page (a remote link in a footer, a missing image) from
  // costing a scan of all its earlier nodes at each lookup.
  struct Filed {
    std::vector<int32_t> nodes;
    size_t invalid = 0;
    uint64_t seen = 0;
  };
  struct Waiting {
    std::vector<int32_t> nodes;
    uint64_t checked = 0;  // epoch of the last recheck; 0: never
  };

  DirectoryIdentities directories_;
  std::unordered_map<std::string, uint32_t> remoteLocations_;
  // Target and place key to the nodes filed there.
  std::unordered_map<std::string, Filed> filed_;
  // Target key to local nodes whose directory was missing when filed.
  std::unordered_map<std::string, Waiting> waiting_;
  int32_t filedUpTo_ = 0;
  uint64_t epoch_ = 1;
  // The key of the node looked up last: in traversal it is the next to be
  // filed, so its key is made once.
  int32_t lastLookedUp_ = -1;
  NodeKey lastKey_;
  NodeKey scratch_;
};

}  // namespace velquin::webtrail

#pragma once
// Finds an earlier node with the same target without looking at every
// earlier node: nodes are filed under their target (protocol, host, name and
// the directory's identity, or a remote node's Location text) when a later
// node is first looked up.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/flat_index.h"
#include "webtrail/engine/tree/directory_identities.h"
#include "webtrail/engine/tree/link_record.h"
#include "webtrail/engine/tree/node_store.h"

namespace velquin::webtrail {

class DuplicateIndex {
 public:
  // The first node i < p in node order with p's target that is Validation::Valid
  // now, or -1. nodes[0 .. stored-1] hold stored nodes; their target fields
  // are not to change once they or a later node have been looked up.
  int32_t FindDuplicate(const NodeStore& nodes, int32_t stored, int32_t p);
  // Node n became valid after its first examination: what was learnt about
  // invalid nodes is checked again.
  void NoteValidated(int32_t n);
  void Clear();
  void SetServedArea(std::shared_ptr<const ServedArea> area) {
    directories_.SetServedArea(std::move(area));
  }

 private:
  // Where a node's target lies, as far as duplicates go.
  enum class Place {
    Known,    // the key holds it: a local directory's identity, a remote
              // Location, or nothing for a reference that names no file
    Missing,  // a local directory that is not there (yet)
    Never,    // a local Location too long for the system: it matches nothing
  };
  // A node's target: the Identity of its protocol, host and name.
  struct Target {
    uintptr_t protocol = 0;
    uintptr_t host = 0;
    uintptr_t name = 0;
    bool operator==(const Target& other) const {
      return protocol == other.protocol && host == other.host && name == other.name;
    }
  };
  // A node's key: its target, then its place when Known, as a kind and a
  // number (a directory's identity or a remote Location's).
  struct NodeKey {
    Target target;
    uint64_t place = 0;
    bool operator==(const NodeKey& other) const {
      return target == other.target && place == other.place;
    }
  };
  struct KeyHash {
    size_t operator()(uintptr_t identity) const;
    size_t operator()(const Target& target) const;
    size_t operator()(const NodeKey& key) const;
  };
  struct KeyName {
    size_t operator()(const NodeKey& key) const { return key.target.name; }
  };
  using FiledKeys = LeadNumberIndex<NodeKey, KeyHash, KeyName>;
  // The key of one node as looked up.
  struct LookedUp {
    NodeKey key;
    Place place = Place::Known;
    uint64_t generation = 0;  // of the directories when the place was looked up
  };
  void MakeKey(const LinkRecord& node, LookedUp& key);
  void File(const NodeStore& nodes, int32_t i, const LookedUp& key);
  void RecheckWaiting(const NodeStore& nodes, const Target& target);

  // Nodes filed under one key, ascending. The first `invalid` of them were
  // not valid when last looked at, during epoch `seen`: a node that is filed
  // has been examined, and only a noted change makes it valid again, so they
  // need not be looked at again until the epoch moves on. This keeps a target
  // repeated on every page (a remote link in a footer, a missing image) from
  // costing a scan of all its earlier nodes at each lookup.
  struct Filed {
    std::vector<int32_t> nodes;
    // nodes.front(), kept here: mostly the answer, found without the list.
    int32_t first = -1;
    size_t invalid = 0;
    uint64_t seen = 0;
  };
  void FileIn(Filed& filed, int32_t i);
  // The nodes filed under key, made empty when it is new.
  Filed& FiledUnder(const NodeKey& key);
  // Local nodes of one target whose directory was missing when filed. Only
  // the valid ones can match once their directory is there: they are known
  // from when each was filed and from a full look in each epoch, and their
  // directories are looked up again only when some location has been found
  // to name a directory since they were last looked up (`generation`).
  struct Waiting {
    std::vector<int32_t> nodes;
    std::vector<int32_t> valid;
    uint64_t epoch = 0;
    uint64_t generation = 0;
  };

  DirectoryIdentities directories_;
  // A remote Location's Identity to its number.
  FlatIndex<uintptr_t, KeyHash> remoteLocations_;
  // Target and place to the number of the nodes filed there.
  FiledKeys filedKeys_;
  std::vector<Filed> filed_;
  // Target to the local nodes waiting for their directory.
  std::unordered_map<Target, Waiting, KeyHash> waiting_;
  int32_t filedUpTo_ = 0;
  uint64_t epoch_ = 1;
  // The key of the node looked up last: in traversal it is the next to be
  // filed, so its key is made once.
  int32_t lastLookedUp_ = -1;
  LookedUp lastKey_;
  // The number of filed_'s entry for lastKey_, when there was one.
  static constexpr uint32_t kNotFiled = FiledKeys::kNone;
  uint32_t lastFiled_ = kNotFiled;
};

}  // namespace velquin::webtrail

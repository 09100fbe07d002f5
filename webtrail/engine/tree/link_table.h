#pragma once
// The link table: every node met while reading a site, by node number (root 0).
// Grows in steps of 10, up to MaxLinks nodes when a link limit is set, as far
// as memory goes otherwise; FindDuplicate finds an earlier valid node with the
// same target.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "webtrail/engine/local/served_area.h"
#include "webtrail/engine/tree/link_record.h"
#include "webtrail/engine/tree/node_store.h"

namespace velquin::webtrail {

class DuplicateIndex;  // private to the implementation

// How the table stands for a new node.
enum class TableRoom {
  Free,          // the node fits
  LimitReached,  // the table holds MaxLinks nodes: the link limit is reached
  MemoryLow,     // the available memory cannot hold the growth the node needs
};

class LinkTable {
 public:
  LinkTable();
  ~LinkTable();

  // Empties every node: HighestNode() 0 (the root), Capacity() 10.
  void Reset();

  // Makes room for node n (HighestNode() + 1) by steps of 10, and says how
  // the table stands; nothing is counted yet. Past the link limit nothing is
  // made; when the growth would take more than the available memory nothing
  // is made either, and the caller asks the user whether to go on anyway. A
  // table that was never reset is reset first.
  TableRoom EnsureCapacity(int32_t n);
  // Makes room for node n whatever memory is left (the user chose to go on);
  // false when the room cannot be had.
  bool GrowDespiteLowMemory(int32_t n);
  // The available memory, in bytes, when EnsureCapacity last found it low.
  int64_t MemoryLeft() const { return memoryLeft_; }
  // Where the available memory is read; FreeMemoryBytes by default. A reader
  // that answers 0 (memory unknown) never stops the growth.
  void SetMemoryReader(std::function<int64_t()> reader) { memoryReader_ = std::move(reader); }
  // Hands out node HighestNode() + 1 with an empty record and returns its
  // number; -1, and nothing counted, when it does not fit.
  int32_t AddNode();

  // The first earlier node (0 .. p-1) with the same target that is valid,
  // or -1. Same target: equal Protocol, Host and Name (exactly), and for a
  // local node the same directory, the Location resolved as the local lookup
  // resolves it (its dot steps folded by their text) and then named by the
  // file system, so that a node found by the lookup is a duplicate of the
  // same file reached another way. A directory that is not there, or a
  // Location too long for the system, matches nothing; an empty Location, a
  // reference that names no file, matches the same Name. For a remote node:
  // equal Location text. A node's target fields are taken in when it or a
  // later node is first looked up and must not change until the next reset.
  int32_t FindDuplicate(int32_t p);

  // Tells the duplicate search that node n became Validation::Valid after it was
  // first examined (a remote node fetched on request, a repaired link). A
  // node's first examination needs no note. Without it FindDuplicate may skip
  // an earlier node that it last saw invalid.
  void NoteValidated(int32_t n);

  // The directories the site is served from: a local node's directory
  // outside them is never looked up, and matches nothing. Kept by Reset;
  // null until set.
  void SetServedArea(std::shared_ptr<const ServedArea> area);
  const ServedArea* Served() const { return servedArea_.get(); }

  LinkRecord& operator[](int32_t n) { return nodes_[static_cast<size_t>(n)]; }
  const LinkRecord& operator[](int32_t n) const { return nodes_[static_cast<size_t>(n)]; }

  // Highest node number handed out; -1 before the first traversal.
  int32_t HighestNode() const { return highestNode_; }
  int32_t Capacity() const { return capacity_; }
  // The link limit: the most nodes, the root among them; 0 for none.
  int32_t MaxLinks() const { return maxLinks_; }
  void SetMaxLinks(int32_t maxLinks) { maxLinks_ = maxLinks < 0 ? 0 : maxLinks; }

 private:
  NodeStore nodes_;
  int32_t highestNode_ = -1;
  int32_t capacity_ = -1;
  int32_t maxLinks_ = 0;
  int64_t memoryLeft_ = 0;
  std::function<int64_t()> memoryReader_;
  std::unique_ptr<DuplicateIndex> duplicates_;

  void GrowTo(int32_t n);
  std::shared_ptr<const ServedArea> servedArea_;
};

}  // namespace velquin::webtrail

#pragma once
// What the snapshot commands' file dialogs share: the kind of file, so that
// Take, Recall and Compare Pictures start in the folder the last one used,
// and the filter of Take and Compare (Recall keeps a caption of its own).

namespace velquin::webtrail {

inline constexpr const char* kSnapshotFileKind = "snapshots";
inline constexpr const char* kSnapshotFilter = "Snapshots (*.SNP)|*.SNP|All Files(*.*)|*.*";

}  // namespace velquin::webtrail

#pragma once
// The drive lists' entries: the roots of the file systems that hold files.

#include <string>
#include <string_view>
#include <vector>

namespace velquin {

// "/" and the mount points of mountTable (the text of /proc/self/mounts) whose
// file system lives on a device or a network share and that are folders, each
// once, "/" first and the rest in name order.
std::vector<std::string> FileSystemRootsFrom(std::string_view mountTable);
// The same for this machine.
std::vector<std::string> FileSystemRoots();

// The root among roots that holds path: the longest one that is path or a
// folder above it; "" when none is.
std::string RootHolding(const std::vector<std::string>& roots, const std::string& path);

}  // namespace velquin

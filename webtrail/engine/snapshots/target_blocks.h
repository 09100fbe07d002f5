#pragma once
// Plain-text blocks of a target and the documents that link to it, as the
// check's report and the snapshot comparison print them:
//   BROKEN  docs/old.html
//     linked from index.html
// A long list is cut after kLinkedFromShown documents. A NUL, CR or LF in a
// name is written as %00, %0D or %0A.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velquin::webtrail {

constexpr size_t kLinkedFromShown = 20;

void AppendTargetBlock(std::string& out, std::string_view label, std::string_view target,
                       const std::vector<std::string>& linkedFrom);

}  // namespace velquin::webtrail

#pragma once
// A link's target as reports name it, one text for one target: a URL for a
// link to another server; for a local one its path with the "." and ".."
// steps folded, relative to a base directory when it lies inside. Two links
// that reach one file through different spellings of its folder name it
// alike.

#include <string>
#include <string_view>

#include "webtrail/engine/tree/link_record.h"

namespace velquin::webtrail {

// protocol is the scheme without "://"; base is a directory ending with "/"
// (or empty for none). A "<default>" name shows as its folder ("docs/", "./"
// for the base itself). A location too long for the system to name shows as
// written, shortened (ShortenedLink), since it names no file.
std::string TargetText(std::string_view protocol, std::string_view host, std::string_view location,
                       std::string_view name, std::string_view base);

std::string TargetText(const LinkRecord& node, std::string_view base);

}  // namespace velquin::webtrail

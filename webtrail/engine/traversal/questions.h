#pragma once
// The questions the engine asks the user through the user-interaction port.
// A host that answers without a user tells them apart by these texts.

namespace velquin::webtrail {

// Yes/No, asked for every new node once the link table has reached MaxLinks:
// Yes stops reading, No goes on while the table still has room.
inline constexpr const char* kLowMemoryQuestion =
    "WARNING! - Low in Virtual Memory. Quit Automatic Expansion Now?";

// Title of the input box that asks, once per traversal, for the directory in
// front of absolute local links.
inline constexpr const char* kAbsolutePathTitle = "        Absolute Path Detected        ";

}  // namespace velquin::webtrail

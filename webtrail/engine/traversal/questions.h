#pragma once
// The questions the engine asks the user through the user-interaction port.
// A host that answers without a user tells them apart by these texts.

namespace velquin::webtrail {

// Yes/No, asked for every new node once the link table has reached MaxLinks:
// Yes stops reading, No goes on while the table still has room.
inline constexpr const char* kLowMemoryQuestion =
    "WARNING! - Low in Virtual Memory. Quit Automatic Expansion Now?";

// Title of the input box that asks for the directory in front of absolute
// local links, once for each data directory in a run of the program.
inline constexpr const char* kAbsolutePathTitle = "        Absolute Path Detected        ";
// The question's last line, which tells the user so.
inline constexpr const char* kAbsolutePathKept =
    " The answer is kept for this data directory until Webtrail is closed.";

}  // namespace velquin::webtrail

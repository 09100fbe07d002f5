#pragma once
// The questions the engine asks the user through the user-interaction port.
// A host that answers without a user tells them apart by these texts.

#include <cstdint>
#include <string>
#include <string_view>

namespace velquin::webtrail {

// Yes/No, asked when the available memory cannot hold the link table's next
// growth, saying how much is left: Yes stops reading, No goes on while the
// memory can still be had.
std::string LowMemoryQuestion(int64_t bytesLeft);
bool IsLowMemoryQuestion(std::string_view text);

// Title of the input box that asks for the directory in front of absolute
// local links, once for each data directory in a run of the program.
inline constexpr const char* kAbsolutePathTitle = "        Absolute Path Detected        ";
// The question's last line, which tells the user so.
inline constexpr const char* kAbsolutePathKept =
    " The answer is kept for this data directory until Webtrail is closed.";

}  // namespace velquin::webtrail

#pragma once
// The short help texts the status line shows when the pointer moves over a
// control or the control gets the focus, by the control's name.

#include <string>

namespace velquin::formsmith {

enum class HelpEvent { Pointer, Focus };

// The text for control (its name, "IDC_BUTTON_EXIT(2)" for an array
// element); "" when the control has none for that event.
std::string StatusHelpText(const std::string& control, HelpEvent event);

}  // namespace velquin::formsmith

#pragma once
// The program's names as its windows and message boxes show them.

namespace velquin::formsmith {

inline constexpr const char* kProgramTitle = "Velquin Formsmith";
inline constexpr const char* kStudioTitle = "Velquin Formsmith Studio";

}  // namespace velquin::formsmith

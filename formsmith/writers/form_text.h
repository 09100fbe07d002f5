#pragma once
// Small text rules shared by the writers.

#include <string>
#include <string_view>

namespace velquin::formsmith {

// Drops trailing blanks (spaces only; tabs and other bytes stay).
std::string TrimTrailingBlanks(std::string_view text);
// ASCII letters to upper case; other bytes, UTF-8 included, pass unchanged.
std::string UpperCase(std::string_view text);
// Characters of a UTF-8 (or 8-bit) text: bytes that do not continue a
// multi-byte sequence. Used where columns of a <PRE> block are lined up.
size_t CharacterCount(std::string_view text);
// '"', '<' and '&' as character references, so that a name cannot leave the
// attribute it is written in; every other byte stays as it is.
std::string AttributeText(std::string_view text);
// '<' and '&' as character references, so that a text between tags (a
// field's label) opens no tag or entity of its own; every other byte stays.
std::string ElementText(std::string_view text);
// Lone line feeds become carriage return and line feed.
std::string WithCrLf(std::string_view text);

}  // namespace velquin::formsmith

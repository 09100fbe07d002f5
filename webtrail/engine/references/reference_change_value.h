#pragma once
// The text edits of a reference change: the new reference to a moved
// document, and that reference put in place of a link's value in the tag as
// the document has it.

#include <string>
#include <string_view>

namespace velquin::webtrail {

// The reference from the document at documentPath to the file at
// targetPath: the target's path relative to the document's directory, with
// "../" steps where it lies outside it ("NEW/page.htm", "../other/page.htm").
// "." and ".." steps and repeated "/" of both paths are removed first;
// directory names are compared exactly. Blanks, controls and the bytes "#",
// "?", "%" and "&" of the names are written as %XX escapes, so that the link
// names the file ("my%20page.htm").
std::string RelativeReference(std::string_view documentPath, std::string_view targetPath);

// rawTag is a tag as written in a document, from its "<" through its ">".
// Puts reference in place of the value that the link reader takes from the
// tag and leaves every other byte of the tag as it was. A query ("?lang=en")
// or "#" part of the old value is kept after the new reference. The value keeps its quotes; an
// unquoted value gets double quotes when the reference could not stand
// unquoted, and a quote of the value's own kind inside it is written as a
// character reference. False, and newTag untouched, when the tag carries no
// link.
bool ReplaceLinkValue(std::string_view rawTag, std::string_view reference, std::string& newTag);

}  // namespace velquin::webtrail

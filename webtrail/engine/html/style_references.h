#pragma once
// The files a style sheet names: the images and fonts of its url(...) and
// the sheets it imports, as a browser finds them in a linked style sheet, a
// <style> element or a style attribute.

#include <string>
#include <string_view>
#include <vector>

namespace velquin::webtrail {

// Each url(...) and each @import "..." of css, in order, with comments left
// out. A data: URL and a reference to a place in the same document ("#id")
// name no file and are left out, and so is an empty one.
std::vector<std::string> StyleReferences(std::string_view css);

// False for most text that holds no url(...) (no "(" after "url", letter
// case aside): a quick test before StyleReferences.
bool MayHoldStyleUrl(std::string_view text);

// A file read as a style sheet: its name ends with ".css", letter case aside.
bool IsStyleSheet(std::string_view path);

}  // namespace velquin::webtrail

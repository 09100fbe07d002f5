#pragma once
// The recall window's picture as a screen reader reads it: read-only text of
// the picture's lines, its caret on the reading line.

namespace velquin::webtrail {

// Lets Qt make the picture's adapter when a screen reader first asks for it.
// Called by every picture; installs once.
void InstallRecallPictureAccessibility();

}  // namespace velquin::webtrail

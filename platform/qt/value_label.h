#pragma once
// A label that shows a value (a status, a detail line, the link a question is
// about): a screen reader reads the value as the label's name, and its fixed
// caption as the description, so that it hears what changed, not a caption
// that never does.

#include <QString>

class QLabel;

namespace velquin {

void ShowAsValue(QLabel* label, const QString& caption);

// A path as a label that wraps shows it: a line breaks after a "/" and never
// inside a folder's name, not even at its blanks or hyphens; the name after
// the last "/" (a file and what follows it) breaks where text does.
QString PathBreaks(const QString& path);
// Shows path in a value label so; a screen reader hears it as it is.
void ShowPath(QLabel* label, const QString& path);

}  // namespace velquin

#pragma once
// A label that shows a value (a status, a detail line, the link a question is
// about): a screen reader reads the value as the label's name, and its fixed
// caption as the description, so that it hears what changed, not a caption
// that never does.

#include <QString>

class QLabel;

namespace velquin {

void ShowAsValue(QLabel* label, const QString& caption);

}  // namespace velquin

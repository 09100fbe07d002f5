#include "platform/qt/value_label.h"

#include <QLabel>

namespace velquin {

void ShowAsValue(QLabel* label, const QString& caption) {
  // Without a name of its own the label's name is its text.
  label->setAccessibleName(QString());
  label->setAccessibleDescription(caption);
}

}  // namespace velquin

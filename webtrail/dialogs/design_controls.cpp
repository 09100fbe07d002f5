#include "webtrail/dialogs/design_controls.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "platform/qt/twips_geometry.h"
#include "platform/qt/value_label.h"

namespace velquin::webtrail {

void SetUpFixedDialog(QDialog* dialog, const char* name, const QString& title, int width,
                      int height) {
  dialog->setObjectName(name);
  dialog->setWindowTitle(title);
  dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
  dialog->setFixedSize(TwipsSize(width, height));
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                 int width, int height) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  PlaceInTwips(label, left, top, width, height);
  return label;
}

QLabel* AddValueLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                      int width, int height) {
  QLabel* label = AddLabel(parent, name, QString(), left, top, width, height);
  ShowAsValue(label, caption);
  label->setTextFormat(Qt::PlainText);
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  return label;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                       int width, int height) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  PlaceInTwips(button, left, top, width, height);
  return button;
}

}  // namespace velquin::webtrail

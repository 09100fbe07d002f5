/*
 * Shared helpers that give the dialogs their window setup, labels and buttons. Sizes come in as
 * twips, 1/1440 inch, and are converted here. Controls belong to the parent passed in, and their
 * object names are set for lookup.
 */
#include "webtrail/dialogs/design_controls.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "platform/qt/design_minimum.h"
#include "platform/qt/twips_geometry.h"
#include "platform/qt/value_label.h"
#include "platform/qt/window_placement.h"

namespace velquin::webtrail {

// layout must be the dialog's own. Its constraint keeps the window at the layout's size hint, so
// controls may still be added after this call.
void SetUpFixedDialog(QDialog* dialog, const char* name, const QString& title, QLayout* layout) {
  dialog->setObjectName(name);
  dialog->setWindowTitle(title);
  dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  KeepOnScreen(dialog);
}

void SetUpResizableDialog(QDialog* dialog, const char* name, const QString& title, int width,
                          int height) {
  dialog->setObjectName(name);
  dialog->setWindowTitle(title);
  dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowMaximizeButtonHint);
  // The larger value wins in each direction: a design size of 400 by 300 pixels with a hint of 450
  // by 250 opens at 450 by 300.
  dialog->resize(TwipsSize(width, height).expandedTo(dialog->sizeHint()));
  KeepOnScreen(dialog);
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

// The label starts empty; caption goes to ShowAsValue and is not the text shown.
QLabel* AddValueLabel(QWidget* parent, const char* name, const QString& caption, int width) {
  QLabel* label = AddLabel(parent, name, QString());
  ShowAsValue(label, caption);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  SetDesignMinimumTwips(label, width);
  return label;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, int width) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  SetDesignMinimumTwips(button, width);
  return button;
}

// Equal stretches at both ends centre the buttons. The row has no parent until the caller adds it
// to a layout, which then owns it.
QBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->setSpacing(TwipsToPixels(120));
  row->addStretch(1);
  for (QPushButton* button : buttons) row->addWidget(button);
  row->addStretch(1);
  return row;
}

}  // namespace velquin::webtrail

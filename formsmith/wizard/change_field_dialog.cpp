/*
 * Asks for a new field name, showing the old one beside an edit box that starts with the same
 * text. OK and Return accept the dialog, Cancel rejects it, and the caller then reads the answer
 * through newName(). The dialog changes no field itself.
 */
#include "formsmith/wizard/change_field_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/design_minimum.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/value_label.h"
#include "platform/twips.h"

namespace velquin::formsmith {
namespace {

// The names' column of the design's 6675 twips.
constexpr int kNameWidth = 4200;

}  // namespace

// The window flags ask for a title bar without the usual system menu and close button, so the
// window is left through its buttons or the keyboard.
ChangeFieldDialog::ChangeFieldDialog(const std::string& oldName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      oldName_(new QLabel(ToQString(oldName), this)),
      newName_(new QLineEdit(this)) {
  setObjectName("frmChangeField");
  setWindowTitle("Change Field Name");
  oldName_->setObjectName("lblOldFieldName");
  // A label would otherwise guess the format, and a field name containing tags could be shown as
  // rich text.
  oldName_->setTextFormat(Qt::PlainText);
  ShowAsValue(oldName_, "Old Name");
  newName_->setObjectName("txtNewName");
  newName_->setText(ToQString(oldName));
  // With the whole text selected, the first key typed replaces the old name.
  newName_->selectAll();

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("OK2Change");
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("cmdCancel");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(newName_, &QLineEdit::returnPressed, this, &QDialog::accept);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("Old Name:", this), 0, 0);
  grid->addWidget(oldName_, 0, 1);
  grid->addWidget(new QLabel("New Name:", this), 1, 0);
  grid->addWidget(newName_, 1, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();
  // The buttons stand in column 2 across three rows, one more than the two name rows, so their
  // height does not stretch those rows.
  grid->addLayout(buttons, 0, 2, 3, 1);
  grid->setColumnStretch(1, 1);
  // As wide as the design at least, and as its texts need at the font.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  SetDesignMinimumTwips(newName_, kNameWidth);
  newName_->setFocus();
}

// Gives the box's present text whether the dialog was accepted or not, so the caller must check
// the dialog's result first.
std::string ChangeFieldDialog::newName() const { return FromQString(newName_->text()); }

}  // namespace velquin::formsmith

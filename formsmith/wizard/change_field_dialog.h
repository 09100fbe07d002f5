#pragma once
// frmChangeField: the new label of a selected field.

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velquin::formsmith {

class ChangeFieldDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ChangeFieldDialog(const std::string& oldName, QWidget* parent = nullptr);

  // The text as typed (an empty text is a valid answer).
  std::string newName() const;

 private:
  QLabel* oldName_;
  QLineEdit* newName_;
};

}  // namespace velquin::formsmith

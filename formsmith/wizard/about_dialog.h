#pragma once
// frmAbout: the program's name and version, a notice and the maker.

#include <QDialog>

namespace velquin::formsmith {

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace velquin::formsmith

#pragma once
// The Custom page (objectName "CustomPage"): the form's title, heading,
// sub-heading and instructions (at most 200 characters; each Return typed
// counts a line for the layout).

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace velquin::formsmith {

class WizardPageHost;

class CustomPage : public QWidget {
  Q_OBJECT
 public:
  explicit CustomPage(WizardPageHost& host);

  // Empties the four texts and the line count.
  void clearCustomTexts();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onInstructionsChanged();

  WizardPageHost& host_;
  QLineEdit* titleBox_;
  QLineEdit* headingBox_;
  QLineEdit* subHeadingBox_;
  QPlainTextEdit* instructionsBox_;
};

}  // namespace velquin::formsmith

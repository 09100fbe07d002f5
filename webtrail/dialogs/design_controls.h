#pragma once
// The change-reference and data directory dialogs' controls, made at their
// design places in twips and named for tests and screen readers.

#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace velquin::webtrail {

// A fixed-size dialog with a title bar and a close box.
void SetUpFixedDialog(QDialog* dialog, const char* name, const QString& title, int width,
                      int height);

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                 int width, int height = 255);
// A label with a single border that shows a value as plain text; a screen
// reader hears the value, and caption as its description.
QLabel* AddValueLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                      int width, int height = 255);
QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                       int width, int height);

}  // namespace velquin::webtrail

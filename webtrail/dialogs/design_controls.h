#pragma once
// The change-reference and data directory dialogs' controls, named for tests
// and screen readers, for layouts to place. The design's widths in twips are
// the least the controls take, so that a dialog starts in the design's
// proportions and grows where a font needs more.

#include <QString>

class QBoxLayout;
class QDialog;
class QLabel;
class QLayout;
class QPushButton;
class QWidget;

namespace velquin::webtrail {

// A dialog with a title bar and a close box. A fixed one takes the size its
// controls need, and follows them when a text grows; a resizable one (it shows
// a list) starts at its design size, or larger where its controls need more.
void SetUpFixedDialog(QDialog* dialog, const char* name, const QString& title, QLayout* layout);
void SetUpResizableDialog(QDialog* dialog, const char* name, const QString& title, int width,
                          int height);

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text);
// A label with a single border that shows a value as plain text; a screen
// reader hears the value, and caption as its description. A long value wraps
// at its blanks, and the label is never narrower than its design's width.
QLabel* AddValueLabel(QWidget* parent, const char* name, const QString& caption, int width);
// At least its design's width.
QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, int width);
// The buttons in a row, centred.
QBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);

}  // namespace velquin::webtrail

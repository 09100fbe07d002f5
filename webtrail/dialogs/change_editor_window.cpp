#include "webtrail/dialogs/change_editor_window.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"
#include "platform/twips.h"

namespace velquin::webtrail {

ChangeEditorWindow::ChangeEditorWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), text1_(new QPlainTextEdit(this)) {
  setObjectName("frmBabyEditor");
  setWindowTitle("Change Editor");
  text1_->setObjectName("Text1");
  text1_->setAccessibleName("Document being searched");
  text1_->setReadOnly(true);
  text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text1_);
  snapToDesignPlace();
}

void ChangeEditorWindow::setDocumentPath(const std::string& path) {
  setWindowTitle(ToQString(path));
}

void ChangeEditorWindow::showBuffer(const std::string& buffer) {
  QString text = ToQString(buffer);
  text.replace("\r\n", "\n");
  text.replace('\r', '\n');
  text1_->setPlainText(text);
}

void ChangeEditorWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  snapToDesignPlace();
}

void ChangeEditorWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  snapToDesignPlace();
}

void ChangeEditorWindow::snapToDesignPlace() {
  if (snapping_) return;
  snapping_ = true;
  // The design size is the outer size; the frame, once the window has one,
  // is taken off the inner size.
  const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
  const QSize inner(TwipsToPixels(kChangeEditorWidth) - frame.width(),
                    TwipsToPixels(kChangeEditorHeight) - frame.height());
  if (size() != inner) resize(inner);
  const QPoint place(TwipsToPixels(kChangeEditorLeft), TwipsToPixels(kChangeEditorTop));
  if (pos() != place) move(place);
  snapping_ = false;
}

}  // namespace velquin::webtrail

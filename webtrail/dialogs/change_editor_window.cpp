/*
 * Shows a buffer of bytes as read-only text and marks byte ranges in it. showBuffer keeps the
 * bytes, notes how they were decoded and fills the edit; selectBytes then turns byte offsets into
 * text positions by decoding the bytes before them in the same way. Offsets therefore refer to the
 * buffer last shown. Separately, show and resize events lead to snapToDesignPlace, which restores
 * the fixed place and size.
 */
#include "webtrail/dialogs/change_editor_window.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>
#include <string_view>

#include "platform/qt/qt_text.h"
#include "platform/qt/window_placement.h"
#include "platform/twips.h"

namespace velquin::webtrail {

ChangeEditorWindow::ChangeEditorWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), documentText_(new QPlainTextEdit(this)) {
  setObjectName("frmBabyEditor");
  setWindowTitle("Change Editor");
  documentText_->setObjectName("Text1");
  documentText_->setAccessibleName("Document being searched");
  documentText_->setReadOnly(true);
  documentText_->setLineWrapMode(QPlainTextEdit::NoWrap);
  documentText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  documentText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(documentText_);
  snapToDesignPlace();
}

void ChangeEditorWindow::setDocumentPath(const std::string& path) {
  setWindowTitle(ToQString(path));
}

namespace {

QString WithNewlines(QString text) {
  // Pairs go first: if single CRs were replaced before them, "a\r\nb" would become "a\n\nb", with
  // an extra line that shifts every later position.
  text.replace("\r\n", "\n");
  text.replace('\r', '\n');
  return text;
}

}  // namespace

void ChangeEditorWindow::showBuffer(const std::string& buffer) {
  buffer_ = buffer;
  const QString text = ToQString(buffer);
  // Bytes that are not UTF-8 are shown as Latin-1, which has no U+FFFD.
  latin1_ = text != QString::fromUtf8(buffer.data(), static_cast<qsizetype>(buffer.size()));
  documentText_->setPlainText(WithNewlines(text));
}

// The length of this text is the cursor position for the byte offset. For the UTF-8 text "é\r\nx"
// the x is at byte 4; the four bytes before it show as "é\n", so its position is 2. The decoding
// is the one found for the whole buffer, as a short piece may be plain ASCII and not tell.
QString ChangeEditorWindow::shownText(size_t bytes) const {
  const std::string_view head = std::string_view(buffer_).substr(0, bytes);
  const QString text = latin1_
                           ? QString::fromLatin1(head.data(), static_cast<qsizetype>(head.size()))
                           : QString::fromUtf8(head.data(), static_cast<qsizetype>(head.size()));
  return WithNewlines(text);
}

void ChangeEditorWindow::selectBytes(int64_t start, int64_t length) {
  // A range outside the buffer is ignored and the earlier selection stays.
  if (start < 0 || length < 0 || static_cast<size_t>(start + length) > buffer_.size()) return;
  QTextCursor cursor(documentText_->document());
  cursor.setPosition(static_cast<int>(shownText(static_cast<size_t>(start)).size()));
  // The first setPosition moved both ends; KeepAnchor moves only the cursor, so the text between
  // is selected.
  cursor.setPosition(static_cast<int>(shownText(static_cast<size_t>(start + length)).size()),
                     QTextCursor::KeepAnchor);
  documentText_->setTextCursor(cursor);
  documentText_->ensureCursorVisible();
}

void ChangeEditorWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The frame's size counts only once the window is visible, so the place set in the constructor
  // is worked out again.
  snapToDesignPlace();
}

void ChangeEditorWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  snapToDesignPlace();
}

void ChangeEditorWindow::snapToDesignPlace() {
  if (snapping_) return;
  // resize below can bring resizeEvent back into this method; the flag ends that round at once.
  snapping_ = true;
  // The design size is the outer size; the frame, once the window has one,
  // is taken off the inner size.
  const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
  // A screen that cannot hold the design's window (at a large scale) holds
  // as much of it as it can.
  const QRect area = FreeScreenArea(this);
  // At 96 dots per inch the design is about 659 pixels wide. With a frame 10 wide that leaves 649
  // inside, but a free area 640 wide limits it to 630.
  const QSize inner = QSize(TwipsToPixels(kChangeEditorWidth) - frame.width(),
                            TwipsToPixels(kChangeEditorHeight) - frame.height())
                          .boundedTo(area.size() - frame);
  if (size() != inner) resize(inner);
  const QPoint place =
      PlaceWithin(QPoint(TwipsToPixels(kChangeEditorLeft), TwipsToPixels(kChangeEditorTop)),
                  inner + frame, area);
  if (pos() != place) move(place);
  snapping_ = false;
}

}  // namespace velquin::webtrail

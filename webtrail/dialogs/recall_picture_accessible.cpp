#include "webtrail/dialogs/recall_picture_accessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>

#include "platform/qt/accessible_factory.h"
#include "webtrail/dialogs/recall_picture.h"

namespace velquin::webtrail {
namespace {

class RecallPictureAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit RecallPictureAccessible(RecallPicture* picture)
      : QAccessibleWidget(picture, QAccessible::StaticText) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // Nothing is ever selected: the picture is read, not edited.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}

  int cursorPosition() const override { return picture()->lineStart(picture()->readingLine()); }
  void setCursorPosition(int position) override {
    picture()->setReadingLine(picture()->lineOfOffset(position));
  }
  QString text(int start, int end) const override {
    const QString& all = picture()->text();
    start = std::clamp(start, 0, static_cast<int>(all.size()));
    end = end < 0 ? static_cast<int>(all.size())
                  : std::clamp(end, start, static_cast<int>(all.size()));
    return all.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(picture()->text().size()); }
  QRect characterRect(int offset) const override {
    const int line = picture()->lineOfOffset(offset);
    const QString before =
        picture()->text().mid(picture()->lineStart(line), offset - picture()->lineStart(line));
    const QFontMetrics metrics = picture()->fontMetrics();
    const QRect row = picture()->lineRect(line);
    const QRect rect(metrics.horizontalAdvance(before), row.top(),
                     metrics.horizontalAdvance(picture()->text().mid(offset, 1)), row.height());
    return QRect(picture()->mapToGlobal(rect.topLeft()), rect.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = picture()->mapFromGlobal(point);
    const int height = std::max(1, picture()->lineRect(0).height());
    const int line =
        std::clamp(local.y() / height, 0, static_cast<int>(picture()->lines().size()) - 1);
    return picture()->lineStart(line);
  }
  void scrollToSubstring(int start, int) override {
    picture()->setReadingLine(picture()->lineOfOffset(start));
  }
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

 private:
  RecallPicture* picture() const { return static_cast<RecallPicture*>(widget()); }
};

}  // namespace

void InstallRecallPictureAccessibility() {
  InstallAccessibleAdapter<RecallPicture, RecallPictureAccessible>();
}

}  // namespace velquin::webtrail

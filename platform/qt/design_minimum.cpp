#include "platform/qt/design_minimum.h"

#include <QComboBox>
#include <QEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <algorithm>

#include "platform/qt/twips_geometry.h"

namespace velquin {
namespace {

// What a control needs at its font, as if no minimum were set. A list box's
// own hint measures its entries' ink, which is a few pixels narrower than
// the text drawn: its longest entry came out cut.
QSize Needs(QWidget* control) {
  QSize needs = control->minimumSizeHint();
  auto* box = qobject_cast<QComboBox*>(control);
  if (!box || box->isEditable()) return needs;
  const QFontMetrics metrics = box->fontMetrics();
  int widest = 0;
  for (int i = 0; i < box->count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)));
  QStyleOptionComboBox option;
  option.initFrom(box);
  return needs.expandedTo(box->style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                         QSize(widest, metrics.height()), box));
}

class DesignMinimum : public QObject {
 public:
  DesignMinimum(QWidget* control, QSize design) : QObject(control), design_(design) {
    control->installEventFilter(this);
    apply(control);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    // After the control has taken the change in: it measures anew then.
    if (type == QEvent::FontChange || type == QEvent::StyleChange || type == QEvent::Polish) {
      auto* control = static_cast<QWidget*>(watched);
      QMetaObject::invokeMethod(
          this, [this, control] { apply(control); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void apply(QWidget* control) const {
    const QSize needs = Needs(control);
    const int width = design_.width() > 0 ? std::max(design_.width(), needs.width()) : 0;
    int height = design_.height() > 0 ? std::max(design_.height(), needs.height()) : 0;
    // Wrapping text takes no more lines than at its least width: a window's
    // least height cannot ask for more (its layout measures at one width).
    if (width > 0 && control->hasHeightForWidth())
      height = std::max(height, control->heightForWidth(width));
    control->setMinimumSize(width, height);
  }

  QSize design_;
};

}  // namespace

void SetDesignMinimum(QWidget* control, QSize design) { new DesignMinimum(control, design); }

void SetDesignMinimumTwips(QWidget* control, int width, int height) {
  SetDesignMinimum(
      control, QSize(width > 0 ? TwipsToPixels(width) : 0, height > 0 ? TwipsToPixels(height) : 0));
}

}  // namespace velquin

#include "platform/qt/window_accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace velquin {
namespace {

QAccessibleInterface* MakeWindowAccessible(const QString& className, QObject* object) {
  // Asked for "QWidget" only once no more specific adapter has answered.
  if (className != QLatin1String("QWidget")) return nullptr;
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget || !widget->isWindow()) return nullptr;
  return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

void InstallWindowAccessibility() {
  static const bool kInstalled = [] {
    QAccessible::installFactory(MakeWindowAccessible);
    return true;
  }();
  (void)kInstalled;
}

}  // namespace velquin

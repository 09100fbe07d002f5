#include "platform/qt/window_accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

#include "platform/qt/accessible_factory.h"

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

void InstallWindowAccessibility() { InstallAccessibleFactory<MakeWindowAccessible>(); }

}  // namespace velquin

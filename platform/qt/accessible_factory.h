#pragma once
// Screen-reader adapters handed to Qt's accessibility: each factory is
// installed once however often its installer is called.

#include <QAccessible>
#include <QObject>
#include <QString>

namespace velquin {

template <QAccessible::InterfaceFactory Factory>
void InstallAccessibleFactory() {
  static const bool kInstalled = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)kInstalled;
}

// Adapter for a Widget, the class itself and not one derived from it.
template <class Widget, class Adapter>
QAccessibleInterface* MakeAccessibleAdapter(const QString& className, QObject* object) {
  if (className != QLatin1String(Widget::staticMetaObject.className())) return nullptr;
  auto* widget = qobject_cast<Widget*>(object);
  return widget ? new Adapter(widget) : nullptr;
}

template <class Widget, class Adapter>
void InstallAccessibleAdapter() {
  InstallAccessibleFactory<MakeAccessibleAdapter<Widget, Adapter>>();
}

}  // namespace velquin

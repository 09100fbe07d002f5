/*
 * Turns pointer and focus events on watched controls into status texts. watch installs the filter
 * and may store another name on the control; eventFilter later reads that name, asks
 * StatusHelpText and hands the result to show_.
 */
#include "formsmith/wizard/status_help_filter.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

#include "formsmith/wizard/status_help.h"
#include "platform/qt/qt_text.h"

namespace velquin::formsmith {
namespace {

constexpr const char* kHelpNameProperty = "statusHelpName";

}  // namespace

StatusHelpFilter::StatusHelpFilter(ShowText show, QObject* parent)
    : QObject(parent), show_(std::move(show)) {}

void StatusHelpFilter::watch(QWidget* control, const char* helpName) {
  if (helpName) control->setProperty(kHelpNameProperty, QString(helpName));
  control->installEventFilter(this);
}

bool StatusHelpFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Enter || type == QEvent::FocusIn) {
    const QVariant alias = watched->property(kHelpNameProperty);
    // The objectName is read at the time of the event, so it may be set after watch.
    const std::string name =
        FromQString(alias.isValid() ? alias.toString() : watched->objectName());
    const std::string text =
        StatusHelpText(name, type == QEvent::Enter ? HelpEvent::Pointer : HelpEvent::Focus);
    // A control without a text for this event leaves the last one standing.
    if (!text.empty()) show_(text);
  }
  // The base class returns false, so the control still gets the event.
  return QObject::eventFilter(watched, event);
}

}  // namespace velquin::formsmith

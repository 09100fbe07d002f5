/*
 * Pushes Qt's wait cursor on construction and pops it on destruction, so nested objects keep it
 * until the last one ends.
 */
#include "platform/qt/busy_pointer.h"

#include <QApplication>

namespace velquin {

BusyPointer::BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
BusyPointer::~BusyPointer() { QApplication::restoreOverrideCursor(); }

}  // namespace velquin

#pragma once
// Where the main window opens: the size and place its view file names, or,
// where the file names none (a first start), centred at a size that fits the
// screen; never smaller than its controls need, never larger than the screen's
// free area, and always on it.

#include <QRect>
#include <QSize>

#include "webtrail/shell/view_settings.h"

namespace velquin::webtrail {

// The design window, in twips: the size it is made at and the least a first
// start opens.
inline constexpr int kMainWindowDesignWidth = 8310;
inline constexpr int kMainWindowDesignHeight = 6420;

// view: the view file's values in twips (a size of 0: none named; a top or
// left of 0: centred that way). needed: what the window's controls need, in
// pixels; available: the screen's free area, in pixels.
QRect MainWindowPlace(const ViewWindowValues& view, QSize needed, const QRect& available);

}  // namespace velquin::webtrail

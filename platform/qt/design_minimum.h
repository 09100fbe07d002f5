#pragma once
// A control that a layout places is no smaller than its design made it, nor
// than its text needs at its font: a minimum set once would stand above what
// a larger font needs, so this one follows the control's font.

#include <QSize>

class QWidget;

namespace velquin {

// design in pixels; a width or height of 0 sets none that way. Text that
// wraps is as high as it is at its least width.
void SetDesignMinimum(QWidget* control, QSize design);
// The design's size in twips.
void SetDesignMinimumTwips(QWidget* control, int width, int height = 0);

}  // namespace velquin

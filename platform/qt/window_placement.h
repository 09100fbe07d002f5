#pragma once
// Placing windows on the screen.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace velquin {

// The geometry of the window's screen (of the primary screen before the
// window has one).
QRect ScreenArea(QWidget* window);
// The part of the screen where the window stands that windows may take:
// without the desktop's panels.
QRect FreeScreenArea(QWidget* window);
// In the middle of the window's screen: left = (screen width - window width)
// / 2, top likewise, in whole pixels.
void CenterOnScreen(QWidget* window);

// The top left corner for a frame of frameSize that is to stand at wanted: as
// near to it as keeps the frame within available, and on available's top
// left where the frame is larger than it.
QPoint PlaceWithin(QPoint wanted, QSize frameSize, const QRect& available);
// The frame the window manager puts around window: its own once the window
// manager has told it, else that of the window it belongs to or of another
// shown window of the program (none before the first has a frame).
QMargins FrameMargins(QWidget* window);

// From now on the window stands on its screen's free area each time it is
// shown: the place it was given (its design's, or one beside another window)
// moves as little as that needs, and a resizable window larger than the area
// becomes smaller, down to its least size. A window given no place is left
// where the window manager puts it.
void KeepOnScreen(QWidget* window);

// A first start's size on a screen whose free area is available: most of it,
// and as large as the design at least.
QSize FittingWindowSize(QSize design, QSize available);
// The top left corner that centres size in area.
QPoint CentredIn(const QRect& area, QSize size);

}  // namespace velquin

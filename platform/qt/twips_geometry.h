/*
 * Converts each twips value to pixels by itself and hands the results to Qt as a size, margins or
 * a widget's geometry.
 */
#pragma once
// Design geometry in twips given to widgets in pixels (platform/twips.h).

#include <QMargins>
#include <QSize>
#include <QWidget>

#include "platform/twips.h"

namespace velquin {

inline QSize TwipsSize(int width, int height) {
  return QSize(TwipsToPixels(width), TwipsToPixels(height));
}

inline QMargins TwipsMargins(int left, int top, int right, int bottom) {
  return QMargins(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(right),
                  TwipsToPixels(bottom));
}

// Width and height are converted as lengths, not as the difference of converted edges. The
// position is relative to the widget's parent, as setGeometry takes it.
inline void PlaceInTwips(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                      TwipsToPixels(height));
}

}  // namespace velquin

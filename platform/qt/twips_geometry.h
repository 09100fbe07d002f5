#pragma once
// Design geometry in twips given to widgets in pixels (platform/twips.h).

#include <QSize>
#include <QWidget>

#include "platform/twips.h"

namespace velquin {

inline QSize TwipsSize(int width, int height) {
  return QSize(TwipsToPixels(width), TwipsToPixels(height));
}

inline void PlaceInTwips(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                      TwipsToPixels(height));
}

}  // namespace velquin

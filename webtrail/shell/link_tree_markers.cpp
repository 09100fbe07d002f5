/*
 * Paints a column of square marker pictures: setMarkers replaces the whole list and schedules a
 * repaint, which draws them from the left edge.
 */
#include "webtrail/shell/link_tree_markers.h"

#include <QPainter>

namespace velquin::webtrail {

LinkTreeMarkerColumn::LinkTreeMarkerColumn(const QString& objectName, const QString& accessibleName,
                                           QWidget* parent)
    : QWidget(parent) {
  setObjectName(objectName);
  setAccessibleName(accessibleName);
  // Mouse events go to whatever widget lies beneath the column.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LinkTreeMarkerColumn::setMarkers(std::vector<Marker> markers, int size) {
  markers_ = std::move(markers);
  size_ = size;
  update();
}

void LinkTreeMarkerColumn::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (const Marker& marker : markers_) {
    marker.picture.paint(&painter, QRect(0, marker.top, size_, size_));
  }
}

}  // namespace velquin::webtrail

#include "webtrail/shell/window_place.h"

#include "platform/qt/twips_geometry.h"
#include "platform/qt/window_placement.h"

namespace velquin::webtrail {
namespace {

// One edge: the named place, or centred in the free area for 0.
int Edge(int named, int start, int room, int length) {
  return named == 0 ? start + (room - length) / 2 : TwipsToPixels(named);
}

}  // namespace

QRect MainWindowPlace(const ViewWindowValues& view, QSize needed, const QRect& available) {
  const bool sized = view.width > 0 && view.height > 0;
  QSize size = sized ? TwipsSize(view.width, view.height)
                     : FittingWindowSize(TwipsSize(kMainWindowDesignWidth, kMainWindowDesignHeight),
                                         available.size());
  size = size.expandedTo(needed).boundedTo(available.size());
  const QPoint named(Edge(view.left, available.left(), available.width(), size.width()),
                     Edge(view.top, available.top(), available.height(), size.height()));
  // A place from another screen or an older, larger desktop comes back on.
  return {PlaceWithin(named, size, available), size};
}

}  // namespace velquin::webtrail

// Where the main window opens, for a view file's values on a screen.

#include "webtrail/shell/window_place.h"

#include <gtest/gtest.h>

#include "platform/qt/twips_geometry.h"

namespace velquin::webtrail {
namespace {

// A 1600 x 1000 screen with a panel of 32 pixels at its top.
const QRect kScreen(0, 32, 1600, 968);
const QSize kNeeded(600, 450);

TEST(MainWindowPlace, AFirstStartOpensCentredAtASizeThatFitsTheScreen) {
  const QRect place = MainWindowPlace(ViewWindowValues{}, kNeeded, kScreen);
  EXPECT_EQ(QSize(1066, 726), place.size());
  EXPECT_EQ(kScreen.center().x(), place.center().x());
  EXPECT_EQ(kScreen.top() + (kScreen.height() - 726) / 2, place.top());
}

TEST(MainWindowPlace, TheViewFilesSizeAndPlaceComeBack) {
  const ViewWindowValues view{1500, 15000, 9000, 3000, 4500};
  const QRect place = MainWindowPlace(view, kNeeded, kScreen);
  EXPECT_EQ(QRect(TwipsToPixels(4500), TwipsToPixels(3000), 1000, 600), place);
}

TEST(MainWindowPlace, TopOrLeftOfZeroCentresThatWay) {
  struct Case {
    int top, left;
    QPoint expected;
  } cases[] = {
      {0, 0, {(1600 - 1000) / 2, 32 + (968 - 600) / 2}},
      {1500, 0, {(1600 - 1000) / 2, 100}},
      {0, 1500, {100, 32 + (968 - 600) / 2}},
  };
  for (const Case& c : cases) {
    const QRect place = MainWindowPlace({1500, 15000, 9000, c.top, c.left}, kNeeded, kScreen);
    EXPECT_EQ(c.expected, place.topLeft()) << c.top << "," << c.left;
  }
}

TEST(MainWindowPlace, NeverSmallerThanTheControlsNeedNorOffTheScreen) {
  struct Case {
    const char* what;
    ViewWindowValues view;
    QRect expected;
  } cases[] = {
      // The design's smallest window, with a large font that needs more.
      {"too small", {1500, 8000, 6000, 1500, 1500}, QRect(100, 100, 600, 450)},
      // Saved on a larger desktop.
      {"too large", {1500, 40000, 30000, 1500, 1500}, kScreen},
      // Saved on a screen to the right, or above the panel.
      {"off the right", {1500, 15000, 9000, 1500, 60000}, QRect(600, 100, 1000, 600)},
      {"above", {1500, 15000, 9000, -600, 1500}, QRect(100, 32, 1000, 600)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, MainWindowPlace(c.view, kNeeded, kScreen)) << c.what;
}

}  // namespace
}  // namespace velquin::webtrail

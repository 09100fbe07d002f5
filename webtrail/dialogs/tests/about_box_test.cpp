// The about box: its resource lines, its design and its place.
#include "webtrail/dialogs/about_box.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include "platform/testing/find_control.h"
#include "platform/twips.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::Control;

// The units are decimal: 123456 bytes are 123.456 thousand and print as 123.5 kB, and 20036075520
// print as 20.0 GB. A figure of zero or more has a blank where a negative one has its sign, hence
// four blanks before 37% but three before -1%. A negative byte count prints as unknown.
TEST(AboutBox, ResourceLines) {
  struct Case {
    int percent;
    int64_t bytes;
    const char* lines;
  };
  const Case cases[] = {
      {37, 123456, "System Resources Free:    37%\nFree Memory:   123.5 kB\n"},
      {0, 0, "System Resources Free:    0%\nFree Memory:   0 bytes\n"},
      {100, 20036075520, "System Resources Free:    100%\nFree Memory:   20.0 GB\n"},
      {-1, -5, "System Resources Free:   -1%\nFree Memory:   unknown\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.lines, AboutResourceLines(c.percent, c.bytes));
}

TEST(AboutBox, MakerLinesEndEachWithALineFeed) {
  const std::string lines = AboutMakerLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ('\n', lines.back());
  // Three line feeds with one of them at the very end make three lines, none left open.
  EXPECT_EQ(3, std::count(lines.begin(), lines.end(), '\n'));
  EXPECT_EQ(0u, lines.find("Copyright (C) "));
}

TEST(AboutBox, DesignAndTheLiveFigures) {
  AboutBox box;
  EXPECT_EQ("frmLAbout", box.objectName());
  EXPECT_EQ("", box.windowTitle()) << "the caller gives the caption";
  // The design's size at least; the controls in the design's order.
  EXPECT_GE(box.width(), TwipsToPixels(5000));
  auto* picture = Control<QWidget>(box, "picAbout");
  auto* title = Control<QWidget>(box, "lblAppTitle");
  auto* maker = Control<QWidget>(box, "lblAbout");
  auto* resources = Control<QWidget>(box, "lblResources");
  auto* ok = Control<QWidget>(box, "cmdOK");
  QFrame* line = box.findChild<QFrame*>("Line1");
  ASSERT_NE(nullptr, line);
  EXPECT_EQ(QSize(TwipsToPixels(495), TwipsToPixels(495)), picture->size());
  // QRect's right() and bottom() are the last pixel inside the rectangle, so "less than" the
  // neighbour's x or y means that the two do not overlap.
  EXPECT_LT(picture->geometry().right(), title->x());
  EXPECT_LT(title->geometry().bottom(), maker->y());
  EXPECT_LT(maker->geometry().bottom(), line->y());
  EXPECT_LT(line->geometry().bottom(), resources->y());
  EXPECT_LT(title->geometry().right(), ok->x());
  EXPECT_EQ(2, line->height());
  EXPECT_EQ("&OK", Control<QPushButton>(box, "cmdOK")->text());
  EXPECT_EQ(QString::fromStdString(AboutMakerLines()), Control<QLabel>(box, "lblAbout")->text());

  // The figures are those of the running machine, so the shape is checked instead of values. \d
  // takes no sign and "unknown" has no place in the pattern, so both figures must really have been
  // found.
  const QRegularExpression shape(
      "^System Resources Free:    (\\d+)%\nFree Memory:   (\\d+\\.\\d [kMGTPE]B|\\d+ bytes?)\n$");
  const QRegularExpressionMatch figures = shape.match(Control<QLabel>(box, "lblResources")->text());
  ASSERT_TRUE(figures.hasMatch()) << Control<QLabel>(box, "lblResources")->text().toStdString();
  EXPECT_LE(figures.captured(1).toInt(), 100);
}

TEST(AboutBox, EveryLineFitsItsLabel) {
  AboutBox box;
  box.setAppTitle("Velquin Webtrail Version 1.2");
  for (QLabel* label : {Control<QLabel>(box, "lblAppTitle"), Control<QLabel>(box, "lblAbout"),
                        Control<QLabel>(box, "lblResources")}) {
    const QFontMetrics metrics(label->font());
    // The text ends in a line feed; skipping empty parts keeps the piece after it from counting as
    // one more line in the height check.
    const QStringList lines = label->text().split('\n', Qt::SkipEmptyParts);
    for (const QString& line : lines)
      EXPECT_LE(metrics.horizontalAdvance(line), label->width())
          << label->objectName().toStdString() << ": " << line.toStdString();
    EXPECT_LE(lines.size() * metrics.lineSpacing(), label->height())
        << label->objectName().toStdString();
  }
}

TEST(AboutBox, CentredOnTheScreen) {
  AboutBox box;
  const QRect screen = box.screen()->geometry();
  // The box has not been shown, so it must already have its place after construction. The whole
  // screen counts here, not the area left free by panels.
  EXPECT_EQ(screen.left() + (screen.width() - box.width()) / 2, box.x());
  EXPECT_EQ(screen.top() + (screen.height() - box.height()) / 2, box.y());
}

TEST(AboutBox, TheCallerFillsItAndOKHidesIt) {
  AboutBox box;
  box.setWindowTitle("About Webtrail");
  box.setAppTitle("Velquin Webtrail Version 1.2");
  QPixmap red(32, 32);
  red.fill(Qt::red);
  box.setProgramIcon(QIcon(red));
  EXPECT_EQ("Velquin Webtrail Version 1.2", Control<QLabel>(box, "lblAppTitle")->text());
  const QPixmap shown = Control<QLabel>(box, "picAbout")->pixmap();
  EXPECT_EQ(QSize(32, 32), shown.size());
  // The middle pixel shows that the icon itself arrived, not just a picture of its size.
  EXPECT_EQ(QColor(Qt::red), shown.toImage().pixelColor(16, 16));

  // exec() blocks until the box is finished, so the click is queued first and runs once exec()
  // handles events.
  QTimer::singleShot(0, &box, [&] { Control<QPushButton>(box, "cmdOK")->click(); });
  EXPECT_EQ(QDialog::Accepted, box.exec());
  EXPECT_FALSE(box.isVisible());
}

}  // namespace
}  // namespace velquin::webtrail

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

QRect Twips(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
               TwipsToPixels(height));
}

TEST(AboutBox, ResourceLines) {
  struct Case {
    int percent;
    int64_t bytes;
    const char* lines;
  };
  const Case cases[] = {
      {37, 123456, "System Resources Free:    37%\nFree Memory in Bytes:    123456\n"},
      {0, 0, "System Resources Free:    0%\nFree Memory in Bytes:    0\n"},
      {100, 17179869184, "System Resources Free:    100%\nFree Memory in Bytes:    17179869184\n"},
      {-1, -5, "System Resources Free:   -1%\nFree Memory in Bytes:   -5\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.lines, AboutResourceLines(c.percent, c.bytes));
}

TEST(AboutBox, MakerLinesEndEachWithALineFeed) {
  const std::string lines = AboutMakerLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ('\n', lines.back());
  EXPECT_EQ(3, std::count(lines.begin(), lines.end(), '\n'));
  EXPECT_EQ(0u, lines.find("Copyright (C) "));
}

TEST(AboutBox, DesignAndTheLiveFigures) {
  AboutBox box;
  EXPECT_EQ("frmLAbout", box.objectName());
  EXPECT_EQ("", box.windowTitle()) << "the caller gives the caption";
  EXPECT_EQ(QSize(TwipsToPixels(6030), TwipsToPixels(2505)), box.size());
  struct Placed {
    const char* name;
    QRect place;
  };
  for (const Placed& c : {Placed{"picAbout", Twips(240, 240, 495, 495)},
                          Placed{"lblAppTitle", Twips(1080, 360, 3615, 255)},
                          Placed{"lblAbout", Twips(1080, 720, 3615, 735)},
                          Placed{"lblResources", Twips(1080, 1680, 3735, 615)},
                          Placed{"cmdOK", Twips(4920, 360, 855, 375)}}) {
    QWidget* widget = box.findChild<QWidget*>(c.name);
    ASSERT_NE(nullptr, widget) << c.name;
    EXPECT_EQ(c.place, widget->geometry()) << c.name;
  }
  QFrame* line = box.findChild<QFrame*>("Line1");
  ASSERT_NE(nullptr, line);
  EXPECT_EQ(2, line->height());
  EXPECT_EQ(TwipsToPixels(960), line->x());
  EXPECT_EQ(TwipsToPixels(4920), line->x() + line->width());
  EXPECT_EQ("&OK", Control<QPushButton>(box, "cmdOK")->text());
  EXPECT_EQ(QString::fromStdString(AboutMakerLines()), Control<QLabel>(box, "lblAbout")->text());

  const QRegularExpression shape(
      "^System Resources Free:    (\\d+)%\nFree Memory in Bytes:    (\\d+)\n$");
  const QRegularExpressionMatch figures = shape.match(Control<QLabel>(box, "lblResources")->text());
  ASSERT_TRUE(figures.hasMatch()) << Control<QLabel>(box, "lblResources")->text().toStdString();
  EXPECT_LE(figures.captured(1).toInt(), 100);
  EXPECT_GT(figures.captured(2).toLongLong(), 0) << "this machine has free memory";
}

TEST(AboutBox, EveryLineFitsItsLabel) {
  AboutBox box;
  box.setAppTitle("Velquin Webtrail Version 1.2");
  for (QLabel* label : {Control<QLabel>(box, "lblAppTitle"), Control<QLabel>(box, "lblAbout"),
                        Control<QLabel>(box, "lblResources")}) {
    const QFontMetrics metrics(label->font());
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
  EXPECT_EQ(QColor(Qt::red), shown.toImage().pixelColor(16, 16));

  QTimer::singleShot(0, &box, [&] { Control<QPushButton>(box, "cmdOK")->click(); });
  EXPECT_EQ(QDialog::Accepted, box.exec());
  EXPECT_FALSE(box.isVisible());
}

}  // namespace
}  // namespace velquin::webtrail

// The pictures load through Qt's SVG plugins, draw something at their sizes
// and keep to one palette and one stroke weight.
#include "webtrail/desktop/icons/webtrail_icons.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <set>

namespace velquin::webtrail {
namespace {

// Pixels the icon covers (more than half opaque) drawn at size x size.
int CoveredPixels(const QIcon& icon, int size) {
  QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
  if (image.width() != size || image.height() != size) return -1;
  int covered = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (qAlpha(image.pixel(x, y)) > 128) ++covered;
  return covered;
}

QString SvgText(WebtrailIcon icon) {
  QFile file(IconPath(icon));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

TEST(WebtrailIcons, EveryPictureIsReadableAndDrawsAtItsSizes) {
  ASSERT_TRUE(QImageReader::supportedImageFormats().contains("svg"))
      << "Qt's SVG image plugin is missing (Debian: libqt6svg6)";
  std::set<QString> paths;
  for (WebtrailIcon icon : kAllWebtrailIcons) {
    const QString path = IconPath(icon);
    EXPECT_TRUE(paths.insert(path).second) << "two pictures share " << path.toStdString();
    QImageReader reader(path);
    EXPECT_TRUE(reader.canRead()) << path.toStdString() << ": "
                                  << reader.errorString().toStdString();
    const int size = IconDesignSize(icon);
    EXPECT_EQ(QSize(size, size), reader.size()) << path.toStdString();

    const QIcon loaded = LoadIcon(icon);
    ASSERT_FALSE(loaded.isNull()) << path.toStdString();
    for (int scale : {1, 2}) {
      const int pixels = CoveredPixels(loaded, size * scale);
      // Every picture covers a good part of its square, none fills all of it.
      EXPECT_GT(pixels, size * scale * size * scale / 8) << path.toStdString() << " x" << scale;
      EXPECT_LT(pixels, size * scale * size * scale) << path.toStdString() << " x" << scale;
    }
  }
}

TEST(WebtrailIcons, OnePaletteAndOneOutlineWeight) {
  const std::set<QString> palette = {"#1f2d3d", "#3b74c4", "#a9c8ee", "#eef3fb",
                                     "#c8372d", "#3a9a4a", "#f4d35e", "#d9b443",
                                     "#fbe9a8", "#c9ced6", "#8a94a3", "#ffffff"};
  const QRegularExpression colour("#[0-9a-fA-F]{6}");
  const QRegularExpression strokeWidth("stroke-width=\"([0-9.]+)\"");
  for (WebtrailIcon icon : kAllWebtrailIcons) {
    const QString text = SvgText(icon);
    ASSERT_FALSE(text.isEmpty()) << IconPath(icon).toStdString();
    for (const QRegularExpressionMatch& match : colour.globalMatch(text))
      EXPECT_TRUE(palette.count(match.captured(0).toLower()))
          << IconPath(icon).toStdString() << " uses " << match.captured(0).toStdString();
    // Outlines are one pixel at the design size; only filled marks inside
    // (a cross, a tree line, a title bar) are drawn as wider strokes, never
    // in the outline colour.
    for (const QRegularExpressionMatch& match : strokeWidth.globalMatch(text)) {
      const int at = match.capturedStart(0);
      const int elementStart = text.lastIndexOf('<', at);
      const QString element = text.mid(elementStart, text.indexOf('>', at) - elementStart);
      EXPECT_FALSE(element.contains("stroke=\"#1f2d3d\""))
          << IconPath(icon).toStdString() << ": a wider outline in " << element.toStdString();
    }
    const int size = IconDesignSize(icon);
    EXPECT_TRUE(text.contains(QString("viewBox=\"0 0 %1 %1\"").arg(size)))
        << IconPath(icon).toStdString();
  }
}

TEST(WebtrailIcons, TheProgramIconHasASmallDrawingOfItsOwn) {
  const QIcon program = LoadIcon(WebtrailIcon::Program);
  const QList<QSize> sizes = program.availableSizes();
  for (int size : {16, 32, 48, 256}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
  // At 16 pixels the small drawing is shown, not the large one scaled down.
  const QImage shown = program.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage small = QIcon(":/webtrail/icons/webtrail-16.svg")
                           .pixmap(16, 16)
                           .toImage()
                           .convertToFormat(QImage::Format_ARGB32);
  const QImage largeScaled = QIcon(IconPath(WebtrailIcon::Program))
                                 .pixmap(16, 16)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(small, shown);
  EXPECT_NE(largeScaled, shown);
}

}  // namespace
}  // namespace velquin::webtrail

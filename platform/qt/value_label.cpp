#include "platform/qt/value_label.h"

#include <QLabel>
#include <QTextBoundaryFinder>

namespace velquin {
namespace {

constexpr QChar kBreakAfter(0x200B);  // zero width space
constexpr QChar kNoBreak(0x2060);     // word joiner

// A name with a word joiner between its letters, so that no line breaks
// inside it, and its blanks as no-break spaces (a layout breaks at a blank
// whatever stands beside it); a letter and its accents stay together.
QString Unbroken(QString name) {
  name.replace(QLatin1Char(' '), QChar(0x00A0));
  QString joined;
  QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, name);
  qsizetype from = 0;
  for (qsizetype to = letters.toNextBoundary(); to > 0; to = letters.toNextBoundary()) {
    if (from > 0) joined += kNoBreak;
    joined += name.mid(from, to - from);
    from = to;
  }
  return joined;
}

}  // namespace

void ShowAsValue(QLabel* label, const QString& caption) {
  // Without a name of its own the label's name is its text.
  label->setAccessibleName(QString());
  label->setAccessibleDescription(caption);
}

QString PathBreaks(const QString& path) {
  QString shown;
  qsizetype from = 0;
  for (qsizetype slash = path.indexOf('/'); slash >= 0; slash = path.indexOf('/', from)) {
    shown += Unbroken(path.mid(from, slash - from));
    shown += QLatin1Char('/');
    shown += kBreakAfter;
    from = slash + 1;
  }
  return shown + path.mid(from);
}

void ShowPath(QLabel* label, const QString& path) {
  label->setText(PathBreaks(path));
  label->setAccessibleName(path);
}

}  // namespace velquin

/*
 * Decodes bytes strictly as UTF-8 and, on one bad sequence, decodes the whole string again as
 * Latin-1, so the byte E9 alone shows as é but comes back as C3 A9.
 */
#include "platform/qt/qt_text.h"

#include <QStringDecoder>

namespace velquin {

QString ToQString(const std::string& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (utf8.hasError())
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return text;
}

std::string FromQString(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace velquin

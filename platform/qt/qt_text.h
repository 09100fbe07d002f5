#pragma once
// Byte strings in widgets: shown as UTF-8, as Latin-1 when they are not valid
// UTF-8; widget text comes back as UTF-8.

#include <QString>
#include <string>

namespace velquin {

QString ToQString(const std::string& bytes);
std::string FromQString(const QString& text);

}  // namespace velquin

#pragma once
// The editor's UTF-8 text to and from QString, keeping lone surrogates (utf16.h).
#include <QString>
#include <string>
#include <string_view>

namespace editor::ui {

QString toQString(std::string_view utf8);
std::string toUtf8(const QString& text);

}  // namespace editor::ui

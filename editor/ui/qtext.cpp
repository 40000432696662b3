/*
 * Converts between the editor's UTF-8 and QString: toQString sizes the UTF-16 buffer from
 * utf16::length first and then fills it in place.
 */
#include "editor/ui/qtext.h"

#include "editor/core/utf16.h"

namespace editor::ui {

QString toQString(std::string_view utf8) {
    QString s(qsizetype(utf16::length(utf8)), Qt::Uninitialized);
    utf16::toUtf16(utf8, reinterpret_cast<char16_t*>(s.data()));
    return s;
}

std::string toUtf8(const QString& text) {
    return utf16::toUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())));
}

}  // namespace editor::ui

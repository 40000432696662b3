#pragma once
// The decimal and thousands separators of the user's locale, for the size texts.
#include "panes/core/sizetext.h"

#include <QLocale>

namespace panes {

inline Separators localeSeparators(const QLocale& locale = QLocale::system()) {
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

}  // namespace panes

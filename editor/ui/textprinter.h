#pragma once
// Printing the editor's text: all lines in the editor's font and wrap
// setting, black on white, with margins of half an inch from the paper's
// edges; no title, header or page numbers.
#include <QFont>

class QPrinter;

namespace editor {
class TextDocument;
}

namespace editor::ui {

void printText(const TextDocument& doc, const QFont& font, bool wordWrap, QPrinter& printer);

}  // namespace editor::ui

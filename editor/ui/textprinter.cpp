#include "editor/ui/textprinter.h"

#include "editor/core/textdocument.h"
#include "editor/ui/qtext.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QScreen>
#include <QPrinter>
#include <QTextDocument>
#include <QTextOption>

namespace editor::ui {

void printText(const TextDocument& doc, const QFont& font, bool wordWrap, QPrinter& printer) {
    printer.setDocName(QString());
    printer.setFullPage(false);
    // Qt measures page margins from the paper's edge and takes the printer's
    // unprintable offsets into account itself.
    printer.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);

    QTextDocument print;
    print.setDefaultFont(font);
    QTextOption option;
    option.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    print.setDefaultTextOption(option);
    print.setDocumentMargin(0);
    print.setPlainText(toQString(doc.allText()));
    // A page size of its own keeps the document from adding margins and page
    // numbers; it is given at the screen resolution the fonts are sized for,
    // and print() scales it onto the printer's page.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchX() : 96;
    print.setPageSize(printer.pageLayout().paintRect(QPageLayout::Inch).size() * dpi);
    print.print(&printer);
}

}  // namespace editor::ui

/*
 * Builds the modal About dialog as a tool window: the product name in bold, the version and two
 * flat buttons centred in one vertical layout. The buttons act as links by handing a web address
 * and a mailto address to the desktop's default handlers.
 */
#include "app/ui/aboutbox.h"

#include "app/ui/hints.h"
#include "app/ui/productinfo.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName("frmAbout");
    setWindowTitle("About Orvo");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* product = new QLabel("Orvo File Management Utility", this);
    product->setObjectName("lblProduct");
    QFont f = product->font();
    f.setBold(true);
    product->setFont(f);
    auto* version = new QLabel("Version 3.70", this);
    version->setObjectName("lblVersion");
    auto* web = new QPushButton("Visit Orvo on the Web...", this);
    web->setObjectName("lblWeb");
    web->setFlat(true);
    app::ui::setHint(web, "|Opens Orvo's web page in your browser.");
    auto* mail = new QPushButton("Send mail...", this);
    mail->setObjectName("lblMail");
    mail->setFlat(true);
    app::ui::setHint(mail, "|Opens your email client to make contact.");
    // The casts give the braced list one element type, so it deduces as
    // std::initializer_list<QWidget*>.
    for (QWidget* w : {static_cast<QWidget*>(product), static_cast<QWidget*>(version),
                       static_cast<QWidget*>(web), static_cast<QWidget*>(mail)})
        layout->addWidget(w, 0, Qt::AlignHCenter);
    connect(web, &QPushButton::clicked, this, [] { QDesktopServices::openUrl(QUrl(app::ui::kProductWebPage)); });
    connect(mail, &QPushButton::clicked, this, [] {
        // The support address is put into a mailto URL with a fixed subject, and the desktop's
        // mail client opens it.
        QDesktopServices::openUrl(QUrl(QString("mailto:%1?subject=Orvo").arg(app::ui::kSupportMail)));
    });
}

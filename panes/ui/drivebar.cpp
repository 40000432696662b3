/*
 * Shows a row of flat tool buttons, one per mounted volume reported by base::currentDrives, and
 * emits driveClicked with the mount point of the button pressed. The row is built once at
 * construction and again whenever the list of mount points changes, which is noticed through
 * /proc/self/mountinfo or, when that can't be opened, by polling every two seconds.
 */
#include "panes/ui/drivebar.h"

#include "base/drives.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QSocketNotifier>
#include <QStorageInfo>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <fcntl.h>
#include <unistd.h>

namespace panes {

namespace {
QIcon iconFor(base::DriveType type) {
    QStyle* style = QApplication::style();
    switch (type) {
    case base::DriveType::CdRom: return style->standardIcon(QStyle::SP_DriveCDIcon);
    case base::DriveType::Network: return style->standardIcon(QStyle::SP_DriveNetIcon);
    case base::DriveType::Removable: return style->standardIcon(QStyle::SP_DriveFDIcon);
    // Any other drive type gets the hard disk icon.
    default: return style->standardIcon(QStyle::SP_DriveHDIcon);
    }
}
}  // namespace

DriveBar::DriveBar(QWidget* parent) : QWidget(parent), layout_(new QHBoxLayout(this)), poll_(new QTimer(this)) {
    setObjectName(QStringLiteral("DriveBar"));
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(1);
    // The kernel marks the mount table with POLLPRI when a volume comes or goes.
    mountFd_ = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (mountFd_ >= 0) {
        // The kernel's POLLPRI mark arrives as an exceptional condition, hence the Exception
        // notifier type.
        notifier_ = new QSocketNotifier(qintptr(mountFd_), QSocketNotifier::Exception, this);
        connect(notifier_, &QSocketNotifier::activated, this, &DriveBar::rebuildIfChanged);
    } else {
        poll_->setInterval(2000);
        connect(poll_, &QTimer::timeout, this, &DriveBar::rebuildIfChanged);
        poll_->start();
    }
    rebuild();
}

DriveBar::~DriveBar() {
    // The notifier goes first, so it never watches a descriptor that is already closed.
    delete notifier_;
    if (mountFd_ >= 0) ::close(mountFd_);
}

QStringList DriveBar::mountPoints() const {
    QStringList out;
    for (const auto& m : shown_) out.append(QString::fromStdString(m));
    return out;
}

void DriveBar::rebuildIfChanged() {
    std::vector<std::string> now;
    for (const base::Drive& d : base::currentDrives()) now.push_back(d.mountPoint);
    // Only the mount points are compared, in order; a change of caption alone doesn't rebuild the
    // row.
    if (now != shown_) rebuild();
}

void DriveBar::rebuild() {
    // Every item goes, including the stretch added by the last rebuild, whose widget is null.
    while (QLayoutItem* item = layout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    shown_.clear();
    for (const base::Drive& d : base::currentDrives()) {
        const QString mount = QString::fromStdString(d.mountPoint);
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("drive:") + mount);
        b->setText(QString::fromStdString(d.caption));
        b->setIcon(iconFor(d.type));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        const QString name = QStorageInfo(mount).displayName();
        // The volume's display name is the tooltip, or the mount point when the name is empty.
        b->setToolTip(name.isEmpty() ? mount : name);
        connect(b, &QToolButton::clicked, this, [this, mount] { emit driveClicked(mount); });
        layout_->addWidget(b);
        shown_.push_back(d.mountPoint);
    }
    // The stretch after the buttons keeps them packed at the left.
    layout_->addStretch(1);
}

}  // namespace panes

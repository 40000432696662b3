/*
 * Creates the Zip Options controls on a toolbar and binds each one to a ZipOptions field. The
 * level list writes compIndex, and each check box writes its bool through a member pointer as soon
 * as it changes. refresh() pushes the model back into the controls; because the signals stay
 * connected, doing so writes the same values back.
 */
#include "archive/ui/zipoptionsbar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QToolBar>

namespace orvo::archive::ui {

// With the toolbar as parent, this object is destroyed along with the toolbar.
ZipOptionsBar::ZipOptionsBar(ZipOptions& model, QToolBar* toolbar) : QObject(toolbar), model_(model) {
    level_ = new QComboBox(toolbar);
    level_->setObjectName("CompComboBox");
    level_->addItems({"Maximum (slowest)", "Normal", "Fast", "Fastest", "None (store)"});
    toolbar->addWidget(level_);
    components_.push_back(level_);
    // An index of -1, meaning no current item, is ignored.
    connect(level_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) model_.compIndex = i;
    });

    struct Option {
        const char* name;
        const char* caption;
        // A member pointer lets a single loop bind all five boxes.
        bool ZipOptions::*field;
    };
    const Option options[] = {
        {"cbxOverwrite", "Overwrite", &ZipOptions::overwrite},
        {"cbxZipPassword", "Zip Password", &ZipOptions::promptPass},
        {"cbxRelativePath", "Relative Path", &ZipOptions::relativePath},
        {"cbxUpdate", "Update", &ZipOptions::update},
        {"cbxHiddenSystem", "Hidden/System", &ZipOptions::hiddenSystem},
    };
    for (const Option& o : options) {
        auto* box = new QCheckBox(o.caption, toolbar);
        box->setObjectName(o.name);
        toolbar->addWidget(box);
        components_.push_back(box);
        const auto field = o.field;
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) { model_.*field = on; });
        boxes_.emplace_back(box, field);
    }
    refresh();
}

void ZipOptionsBar::refresh() {
    // A level the list does not have leaves the shown one.
    if (model_.compIndex >= 0 && model_.compIndex < level_->count()) level_->setCurrentIndex(model_.compIndex);
    else model_.compIndex = level_->currentIndex();
    for (const auto& [box, field] : boxes_) box->setChecked(model_.*field);
}

}  // namespace orvo::archive::ui

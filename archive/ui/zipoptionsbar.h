#pragma once
// The controls of the Zip Options toolbar, bound to a ZipOptions model: a
// change in a control changes the model at once, and refresh() shows the
// model (after the settings are restored). The zip and unzip commands read
// the model, never the controls.
#include "archive/core/zipoptions.h"

#include <QObject>
#include <vector>

class QCheckBox;
class QComboBox;
class QToolBar;

namespace orvo::archive::ui {

class ZipOptionsBar : public QObject {
    Q_OBJECT
public:
    // Adds the controls to `toolbar`; `model` must outlive the toolbar.
    ZipOptionsBar(ZipOptions& model, QToolBar* toolbar);

    void refresh();
    // The controls in creation order, for translation.
    const std::vector<QObject*>& components() const { return components_; }

private:
    ZipOptions& model_;
    QComboBox* level_;
    std::vector<std::pair<QCheckBox*, bool ZipOptions::*>> boxes_;
    std::vector<QObject*> components_;
};

}  // namespace orvo::archive::ui

// The Zip Options toolbar edits its model directly; the commands read the model.
#include "archive/ui/zipoptionsbar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QToolBar>
#include <gtest/gtest.h>

using orvo::archive::ZipOptions;
using orvo::archive::ui::ZipOptionsBar;

TEST(ZipOptionsBar, ControlsAndModelStayTogether) {
    ZipOptions model;
    QToolBar toolbar;
    ZipOptionsBar bar(model, &toolbar);
    auto* level = toolbar.findChild<QComboBox*>("CompComboBox");
    ASSERT_NE(level, nullptr);
    // A new model shows "Normal" in the level list.
    EXPECT_EQ(level->currentText(), "Normal");

    struct Box {
        const char* name;
        // A pointer to the bool member the box edits, so one loop covers all five boxes.
        bool ZipOptions::*field;
    };
    for (const Box& b : {Box{"cbxOverwrite", &ZipOptions::overwrite}, Box{"cbxZipPassword", &ZipOptions::promptPass},
                         Box{"cbxRelativePath", &ZipOptions::relativePath}, Box{"cbxUpdate", &ZipOptions::update},
                         Box{"cbxHiddenSystem", &ZipOptions::hiddenSystem}}) {
        auto* box = toolbar.findChild<QCheckBox*>(b.name);
        ASSERT_NE(box, nullptr) << b.name;
        // A click sets the field; clearing the field in the model and calling refresh() must then
        // uncheck the box, checking both directions.
        box->click();
        EXPECT_TRUE(model.*b.field) << b.name;
        model.*b.field = false;
        bar.refresh();
        EXPECT_FALSE(box->isChecked()) << b.name;
    }
    level->setCurrentIndex(4);
    EXPECT_EQ(model.compIndex, 4);

    model.compIndex = 9;  // a level the list does not have leaves the shown one
    bar.refresh();
    EXPECT_EQ(level->currentIndex(), 4);
    // refresh() writes the shown index back into the model, replacing 9 with 4.
    EXPECT_EQ(model.compIndex, 4);
}

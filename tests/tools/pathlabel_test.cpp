/*
 * Tests that PathLabel keeps the full path in text() and shows a version shortened in the middle,
 * with an ellipsis, that fits the label's width. The whole path shows again once there is room,
 * and the size hint asks for no width.
 */
#include "tools/ui/pathlabel.h"

#include "tests/support/qtprint.h"

#include <gtest/gtest.h>

TEST(PathLabel, ShortensInTheMiddleButKeepsTheWholePathAsText) {
    tools::ui::PathLabel label;
    const QString path = "/home/user/projects/a-rather-long-folder-name/and/another/level/deep/inside/target";
    label.setText(path);
    label.resize(120, label.sizeHint().height());
    EXPECT_EQ(label.text(), path);
    const QString shown = label.shownText();
    // U+2026 is the single-character ellipsis.
    ASSERT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith("/"));
    EXPECT_TRUE(shown.endsWith("t"));
    EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), 120);

    label.resize(2000, label.height());
    EXPECT_EQ(label.shownText(), path);
    // A width hint of zero lets the layout, not the path's length, decide the label's width.
    EXPECT_EQ(label.sizeHint().width(), 0);  // a long path never widens the dialog
}

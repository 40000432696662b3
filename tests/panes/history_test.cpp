/*
 * Tests History, the back/forward list of visited folders. visit appends a folder and drops any
 * forward part. back and forward return the neighbouring folder, or an empty string at either end.
 * A depth given to the constructor caps how many visits are kept.
 */
#include "panes/core/history.h"

#include <gtest/gtest.h>

using panes::History;

TEST(History, BackAndForwardWalkTheVisits) {
    History h;
    EXPECT_FALSE(h.canGoBack());
    EXPECT_FALSE(h.canGoForward());
    for (const char* f : {"/a", "/b", "/c"}) h.visit(f);
    EXPECT_TRUE(h.canGoBack());
    EXPECT_EQ(h.back(), "/b");
    // Visiting the folder back() just returned leaves the position where it is, so the next back()
    // still steps on to "/a".
    h.visit("/b");  // the navigation that follows back() is not a new visit
    EXPECT_EQ(h.back(), "/a");
    EXPECT_FALSE(h.canGoBack());
    EXPECT_EQ(h.back(), "");
    EXPECT_EQ(h.forward(), "/b");
    EXPECT_EQ(h.forward(), "/c");
    EXPECT_FALSE(h.canGoForward());
    EXPECT_EQ(h.forward(), "");
}

TEST(History, NewVisitAfterBackDiscardsForwardPart) {
    History h;
    for (const char* f : {"/a", "/b", "/c"}) h.visit(f);
    h.back();
    h.back();
    h.visit("/x");
    EXPECT_FALSE(h.canGoForward());
    // After two back() calls the position is on "/a"; visiting "/x" discards "/b" and "/c",
    // leaving "/a" and "/x".
    EXPECT_EQ(h.size(), 2u);
    EXPECT_EQ(h.back(), "/a");
}

TEST(History, SameFolderTwiceIsOneStep) {
    History h;
    h.visit("/a");
    h.visit("/a");
    EXPECT_FALSE(h.canGoBack());
}

TEST(History, DepthDropsOldest) {
    History h(3);
    // Four visits into a depth of 3: "/1" is dropped, so back stops at "/2".
    for (const char* f : {"/1", "/2", "/3", "/4"}) h.visit(f);
    EXPECT_EQ(h.size(), 3u);
    EXPECT_EQ(h.back(), "/3");
    EXPECT_EQ(h.back(), "/2");
    EXPECT_FALSE(h.canGoBack());
}

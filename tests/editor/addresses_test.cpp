// Addresses the editor underlines and opens.
#include "editor/core/addresses.h"

#include <gtest/gtest.h>

using namespace editor;

namespace editor {
// Lets gtest print spans readably in failure messages, with the kind shown as its integer value.
void PrintTo(const AddressSpan& s, std::ostream* os) { *os << "{" << s.start << ", " << s.end << ", " << int(s.kind) << "}"; }
}  // namespace editor

TEST(AddressesTest, KindsAndExtents) {
    struct Case {
        const char* line;
        std::vector<AddressSpan> spans;
    };
    using K = AddressKind;
    const Case cases[] = {
        {"see http://example.org/a?b=c.", {{4, 28, K::Web}}},
        {"(www.example.org) and HTTPS://x.y", {{1, 16, K::Web}, {22, 33, K::Web}}},
        {"mail me: user.name+tag@mail.example.com!", {{9, 39, K::Email}}},
        {"mailto:a@b.c news:comp.lang nntp://srv/g", {{0, 12, K::Email}, {13, 27, K::News}, {28, 40, K::News}}},
        {"file:///etc/hosts ftp://host/x", {{0, 17, K::File}, {18, 30, K::Other}}},
        {"\"http://q.example\"", {{1, 17, K::Web}}},
        {"no address: a@b, @home, x@y., http://, 3://x, www.", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(findAddresses(c.line), c.spans);
    }
}

TEST(AddressesTest, WhatIsOpened) {
    EXPECT_EQ(addressTarget("www.example.org", AddressKind::Web), "http://www.example.org");
    EXPECT_EQ(addressTarget("https://x.y", AddressKind::Web), "https://x.y");
    EXPECT_EQ(addressTarget("a@b.c", AddressKind::Email), "mailto:a@b.c");
    EXPECT_EQ(addressTarget("mailto:a@b.c", AddressKind::Email), "mailto:a@b.c");
    EXPECT_EQ(addressTarget("file:///x", AddressKind::File), "file:///x");
}

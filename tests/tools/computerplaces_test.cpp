/*
 * Checks computerPlaces, which turns a home path and a list of mounted volumes into the places
 * shown under Computer. Each result is flattened by listing into one "kind:path=caption " string,
 * so order, captions and duplicates are all compared in a single expectation.
 */
#include "tools/core/computerplaces.h"

#include <gtest/gtest.h>

using tools::ComputerPlace;
using tools::PlaceKind;

namespace {

base::Drive volume(const std::string& mountPoint, const std::string& caption) {
    base::Drive d;
    d.mountPoint = mountPoint;
    d.caption = caption;
    return d;
}

std::string listing(const std::vector<ComputerPlace>& places) {
    std::string out;
    for (const ComputerPlace& p : places) {
        // Any kind that is neither Root nor Home prints as volume.
        const char* kind = p.kind == PlaceKind::Root ? "root" : p.kind == PlaceKind::Home ? "home" : "volume";
        out += std::string(kind) + ":" + p.path + "=" + p.caption + " ";
    }
    return out;
}

}  // namespace

TEST(ComputerPlaces, RootThenHomeThenVolumesEachOnce) {
    struct Case {
        const char* name;
        std::string home;
        std::vector<base::Drive> volumes;
        std::string expected;
    };
    // A trailing slash on home is dropped, a volume at "/" or at the home path adds no row, and a
    // home that is empty, relative or "/" gives no home place.
    const Case cases[] = {
        {"plain", "/home/ann", {volume("/", "/"), volume("/media/ann/USB", "USB")},
         "root:/=/ home:/home/ann=Home volume:/media/ann/USB=USB "},
        {"home with a trailing slash", "/home/ann/", {}, "root:/=/ home:/home/ann=Home "},
        {"home that is a mount point", "/home/ann", {volume("/home/ann", "ann"), volume("/data", "data")},
         "root:/=/ home:/home/ann=Home volume:/data=data "},
        {"home is the root", "/", {volume("/boot", "boot")}, "root:/=/ volume:/boot=boot "},
        {"no home", "", {volume("/data", "data")}, "root:/=/ volume:/data=data "},
        {"relative home is no place", "home/ann", {}, "root:/=/ "},
        {"a volume mounted twice", "/root", {volume("/mnt/a", "a"), volume("/mnt/a/", "a")},
         "root:/=/ home:/root=Home volume:/mnt/a=a "},
    };
    // The case name is streamed after the expectation, so a failure says which row of the table
    // broke.
    for (const Case& c : cases) EXPECT_EQ(listing(tools::computerPlaces(c.home, c.volumes)), c.expected) << c.name;
}

// The engine against the system's own tools on the same tree: name search
// against `find -iname`, literal content search against `grep -rlF`.
#include "search/FindFile.h"
#include "searchtree.h"
#include "tests/support/process.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>
#include <random>
#include <sstream>

using namespace search;

namespace {

// The paths a peer prints, relative to root and sorted.
std::vector<std::string> linesOf(const std::vector<std::string>& argv, const std::string& root) {
    std::vector<std::string> out;
    std::istringstream lines(testsupport::run(argv).out);
    // Runs the peer tool and keeps only lines under root/, with that prefix cut off so they
    // compare with runSearch's relative paths.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(root + "/", 0) == 0) out.push_back(line.substr(root.size() + 1));
    return sorted(out);
}

class PeerTree : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the random tree the same on every run.
        std::mt19937 rng(7);
        // The words include case variants, near misses, a newline and a space, so joined words can
        // form longer phrases such as stackhay.
        const char* words[] = {"needle", "NEEDLE", "Needle", "needl", "eneedle", "hay", "stack", "\n", " "};
        const char* names[] = {"a.txt", "B.TXT", "c.log", ".hidden.txt", "d", "e.txt.bak", "f.Txt"};
        for (int folder = 0; folder < 6; ++folder) {
            for (int n = 0; n < 7; ++n) {
                std::string text;
                const int count = int(rng() % 40);
                for (int w = 0; w < count; ++w) text += words[rng() % 9];
                // Folder 0 is the root, folders 1 to 4 are subN/, and folder 5 adds a hidden
                // .deep/ below sub5/.
                std::string rel = (folder == 0 ? "" : "sub" + std::to_string(folder) + "/") +
                                  (folder == 5 ? ".deep/" : "") + names[n];
                dir.write(rel, text);
            }
        }
        // Occurrences across the first block boundary and near the end.
        dir.write("boundary.txt", std::string(61440 - 3, 'x') + "needle");
        dir.write("late.txt", std::string(200000, 'y') + "needle");
        // Only needl sits at the boundary, a near miss that must never match needle.
        dir.write("almost.txt", std::string(61440 - 3, 'x') + "needl");
        dir.mkdir("folder.txt");
        root = dir.path();
    }
    std::vector<std::string> search(const std::function<void(TSearchCriteria&)>& setup) {
        TFindFile find;
        find.Criteria().Attributes().Clear();  // everything, as the tools see it
        find.Criteria().Files().setLocation(root);
        setup(find.Criteria());
        return sorted(runSearch(find, root));
    }
    testsupport::TempDir dir;
    std::string root;
};

}  // namespace

TEST_F(PeerTree, NamesAsFindSeesThem) {
    for (const char* mask : {"*.txt", "?.txt", "*.t?t", "*", "d"}) {
        // -mindepth 1 leaves out the root itself, and -iname ignores case, as the engine's masks
        // do for B.TXT and f.Txt.
        const auto expected = linesOf({"find", root, "-mindepth", "1", "-iname", mask}, root);
        // An empty peer result would make the comparison prove nothing, so it fails the test.
        ASSERT_FALSE(expected.empty()) << mask;
        EXPECT_EQ(search([&](auto& c) { c.Files().setFileName(mask); }), expected) << mask;
    }
}

TEST_F(PeerTree, ContentAsGrepSeesIt) {
    struct Case {
        const char* phrase;
        bool caseSensitive;
    };
    for (const Case& k : {Case{"needle", true}, Case{"NEEDLE", true}, Case{"needle", false}, Case{"eneedle", false},
                          Case{"stackhay", true}}) {
        // -r recurses, -l prints only file names, -F takes the phrase literally and -i ignores
        // case.
        const std::string flags = k.caseSensitive ? "-rlF" : "-rliF";
        const auto expected = linesOf({"grep", flags, "--", k.phrase, root}, root);
        ASSERT_FALSE(expected.empty()) << k.phrase;
        EXPECT_EQ(search([&](auto& c) {
                      c.Content().setPhrase(k.phrase);
                      // Options 0 is the case-insensitive search, matched against grep -i.
                      c.Content().setOptions(k.caseSensitive ? csoCaseSensitive : 0);
                  }),
                  expected)
            << k.phrase << (k.caseSensitive ? " (case-sensitive)" : "");
    }
}

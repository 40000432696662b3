/*
 * Builds and removes the deep chain through python3 child processes that work from open folder
 * descriptors, so no step ever has to open the over-long full path.
 */
#include "tests/support/deeptree.h"

#include "tests/support/process.h"

namespace testsupport {
namespace {

constexpr int kDepth = 25;
const std::string kName(200, 'd');

// argv[1] is the root, argv[2] the folder name and argv[3] the depth; each level is made and
// opened relative to the one above, then the descriptor above is closed.
const char* kMake = R"(
import os, sys
fd = os.open(sys.argv[1], os.O_RDONLY)
for _ in range(int(sys.argv[3])):
    os.mkdir(sys.argv[2], dir_fd=fd)
    below = os.open(sys.argv[2], os.O_RDONLY, dir_fd=fd)
    os.close(fd)
    fd = below
f = os.open('deep.txt', os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=fd)
os.write(f, b'a needle down here')
)";

}  // namespace

DeepTree::DeepTree(const std::string& root) : top_(root + "/" + kName) {
    made_ = run({"python3", "-c", kMake, root, kName, std::to_string(kDepth)}).exitCode == 0;
    deepFolder_ = root + "/";
    for (int i = 0; i < kDepth; ++i) deepFolder_ += kName + "/";
}

DeepTree::~DeepTree() {
    // shutil.rmtree walks through open folders on Linux, at any depth.
    run({"python3", "-c", "import shutil, sys; shutil.rmtree(sys.argv[1], ignore_errors=True)", top_});
}

}  // namespace testsupport

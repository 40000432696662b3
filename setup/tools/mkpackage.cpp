// mkpackage: builds a setup package from a setup executable, a setup data
// folder and the files to install.
#include "setup/tools/packagebuilder.h"

#include <cstring>
#include <exception>
#include <iostream>

namespace {

// Prints the usage text to standard error and returns 2. Every argument mistake uses this exit
// status, which keeps it apart from 1 for a failed build.
int usage() {
    std::cerr << "usage: mkpackage -s SETUP_EXECUTABLE -d DATA_FOLDER -o OUTPUT [--gcab PROGRAM] [--] FILE...\n"
                 "  DATA_FOLDER holds kusetup.ini, the language files (*ku.lng) and the pictures.\n"
                 "  Each [Files] entry of kusetup.ini is matched to the FILE of the same name;\n"
                 "  without a [Files] section every FILE is installed to <InstallDir>.\n"
                 "  After \"--\" every argument is a FILE, also one whose name starts with \"-\".\n";
    return 2;
}

}  // namespace

// Options may come in any order and mix with FILE arguments, and a repeated option keeps its last
// value. Before "--", any other argument that starts with "-" ends the run with the usage text.
int main(int argc, char** argv) {
    setup::tools::PackageInput input;
    bool onlyFiles = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (onlyFiles) {
            input.files.push_back(arg);
            continue;
        }
        // An option given as the last argument reads an empty value, so a trailing "-o" leaves
        // output empty and the check after the loop rejects it.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (arg == "-s") input.setupExecutable = next();
        else if (arg == "-d") input.dataFolder = next();
        else if (arg == "-o") input.output = next();
        else if (arg == "--gcab") input.gcab = next();
        else if (arg == "--") onlyFiles = true;
        else if (arg == "-h" || arg == "--help") return usage();
        else if (!arg.empty() && arg[0] == '-') return usage();
        else input.files.push_back(arg);
    }
    if (input.setupExecutable.empty() || input.dataFolder.empty() || input.output.empty()) return usage();
    try {
        // The printed lengths and the total are in bytes. A BuildError or any other std::exception
        // from the build becomes exit status 1 with its message.
        auto summary = setup::tools::buildPackage(input);
        std::cout << input.output << ": image " << summary.imageLength << ", setup data cabinet "
                  << summary.dataCabinetLength << ", " << summary.files.size() << " files (" << summary.filesSize
                  << " bytes)\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "mkpackage: " << e.what() << "\n";
        return 1;
    }
}

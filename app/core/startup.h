#pragma once
// Where the settings file and the data folders lie, and whether the program
// runs read-only. Decided once at start-up from the command line and the
// executable's location; read by everything else afterwards.
#include <optional>
#include <string>
#include <vector>

namespace app {

class CommandLine {
public:
    explicit CommandLine(std::vector<std::string> args) : args_(std::move(args)) {}
    const std::vector<std::string>& args() const { return args_; }
    // The value of "/name=value" for name "ini", "links" or "ext" (any case):
    // the first such argument wins; an empty value counts as not given.
    std::optional<std::string> value(const std::string& name) const;

private:
    std::vector<std::string> args_;
};

struct Locations {
    std::string executablePath;       // full path, as the system gives it
    std::string executablePathLower;  // for comparisons only, never for opening
    std::string dataRoot;             // the executable's folder
    std::string settingsFile;
    std::string linksRoot;
    std::string linksFolder;
    std::string foldersFolder;
    std::string systemDriveRoot = "/";
    std::string fileMask = "*";
    bool iniGiven = false;
    bool linksGiven = false;
    bool readOnlyAttributeSeen = false;
    bool readOnlyMode = false;
};

// The read-only tests on this platform: a path with no write bit, on a
// read-only mount, or (for the executable) whose folder the user cannot write.
struct ReadOnlyProbe {
    virtual ~ReadOnlyProbe() = default;
    // Executable: true also when its attributes cannot be read.
    virtual bool executableReadOnly(const std::string& exePath) const;
    // Settings file: true only when it exists and is read-only.
    virtual bool settingsFileReadOnly(const std::string& path) const;
};

Locations locate(const std::string& executablePath, const CommandLine& cmd,
                 const ReadOnlyProbe& probe = ReadOnlyProbe());

}  // namespace app

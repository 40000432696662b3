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
    // Installed for everyone: the settings and the data folders are the user's own.
    bool perUserData = false;
    bool readOnlyAttributeSeen = false;
    bool readOnlyMode = false;
};

// The read-only tests on this platform: a path with no write bit or on a
// read-only mount, and a folder the user cannot write.
struct ReadOnlyProbe {
    virtual ~ReadOnlyProbe() = default;
    // Executable: true also when its attributes cannot be read.
    virtual bool executableReadOnly(const std::string& exePath) const;
    // Settings file: true only when it exists and is read-only.
    virtual bool settingsFileReadOnly(const std::string& path) const;
    // A folder the user may write in, or (when missing) may create.
    virtual bool folderWritable(const std::string& folder) const;
};

// The user's own configuration and data folders ($XDG_CONFIG_HOME and
// $XDG_DATA_HOME, or their defaults below the home folder).
struct UserFolders {
    std::string configHome;
    std::string dataHome;
    static UserFolders fromEnvironment();
};

// An executable in a folder the user cannot write, on a medium that can be
// written (installed for everyone, by root), keeps the settings file in
// configHome/Orvo and the links and folders folders in dataHome/Orvo, and runs
// normally. Read-only mode stays for a read-only executable or medium, a
// read-only settings file, and an "/ini" folder the user cannot write.
Locations locate(const std::string& executablePath, const CommandLine& cmd,
                 const ReadOnlyProbe& probe = ReadOnlyProbe(),
                 const UserFolders& userFolders = UserFolders::fromEnvironment());

}  // namespace app

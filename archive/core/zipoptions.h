#pragma once
// The options of the Zip Options toolbar, which the zip and unzip commands
// read. All but "Update" are kept in the settings file.
namespace orvo::archive {

// Compression level list indexes: 0 "Maximum (slowest)" … 4 "None (store)".
inline constexpr int kCompressionLevelCount = 5;

struct ZipOptions {
    bool overwrite = false;
    bool promptPass = false;  // "Zip Password"
    bool relativePath = false;
    bool update = false;  // not stored
    bool hiddenSystem = false;
    int compIndex = 1;  // "Normal"
};

}  // namespace orvo::archive

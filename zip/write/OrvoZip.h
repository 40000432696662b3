#pragma once
// TOrvoZip: creates and updates zip archives and builds self-extracting
// files. An existing archive is never changed in place: the new archive is
// written beside it (see base::posixio::StagedFile) and replaces the old one
// only when everything succeeded.
#include "zip/OrvoUnZip.h"
#include "zip/write/archiveoutput.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvo::zip {

enum class TZipAction { zaUpdate, zaReplace, zaFreshen };
enum class TUpdateAction { uaReplacing, uaKeeping };
enum class TMultiMode { mmNone, mmSpan, mmBlocks };

// Split-archive settings; only mmNone is written.
struct TMultiZipInfo {
    TMultiMode MultiMode = TMultiMode::mmNone;
};

class TOrvoZip : public TOrvoUnZip {
public:
    TOrvoZip();
    ~TOrvoZip() override;

    // ---- Published properties -------------------------------------------------
    int PackLevel = 6;  // 0 stores; 1-9 deflate level
    bool Recurse = false;
    bool StorePaths() const { return storePaths_; }
    void SetStorePaths(bool v);  // false also clears StoreVolumes and RelativePaths
    bool RelativePaths() const { return relativePaths_; }
    void SetRelativePaths(bool v);  // true also sets StorePaths and Recurse
    bool StoreVolumes() const { return storeVolumes_; }
    void SetStoreVolumes(bool v);  // true also sets StorePaths
    const std::string& RootDir() const { return rootDir_; }
    void SetRootDir(const std::string& dir);  // kept with a trailing "/"; becomes the one RelativePathList entry
    TZipAction ZipAction = TZipAction::zaUpdate;
    bool IncludeHiddenFiles = false;
    bool IncludeSysFiles = false;
    bool IncludeReadOnlyFiles = true;
    bool IncludeArchiveFiles = true;
    std::vector<std::string> ExcludeList;
    std::vector<std::string> NoCompressList;
    // Not used: the new archive is always made in the target's own folder,
    // so it never has to be copied across file systems to get there.
    std::string TempPath;
    bool AddDirEntriesOnRecurse = false;
    bool Dispose = false;
    bool SkipIfArchiveBitNotSet = false;  // Linux has no archive bit: every file has it
    bool ResetArchiveBitOnZip = false;    // nothing to clear on Linux
    TEncryptStrength EncryptStrength = TEncryptStrength::esPKStandard;
    // AES entries are AE-1 (CRC stored) unless this is 2: AE-2 stores CRC 0
    // and leaves the check to the authentication code alone, so the CRC of
    // a small file tells nothing about its content.
    uint16_t AesVendorVersion = 1;
    TMultiZipInfo MultiZipInfo;
    // A file named on its own in FilesList is added whatever its attributes
    // (a hidden file, say); the Include properties then only filter what
    // patterns and folder walks find.
    bool AddNamedFilesAlways = false;
    // False: a new archive that would hold no entry at all is not written.
    bool WriteEmptyArchive = true;

    // The file search attribute mask made of the four Include properties.
    uint32_t SearchAttributes() const;

    // ---- Events ---------------------------------------------------------------
    std::function<void(TOrvoZip& sender, long fileCount)> OnZipComplete;
    std::function<void(TOrvoZip& sender, long numFiles, uint64_t totalBytes, TEndCentral& endCentralRecord,
                       bool& stopNow)>
        OnStartZipInfo;
    std::function<void(TOrvoZip& sender, const std::string& fName, TZipHeaderInfo& zipHeader, bool& skip)> OnStartZip;
    std::function<void(TOrvoZip& sender, const std::string& fName, uint64_t uncompressedSize, uint64_t compressedSize,
                       uint64_t currentZipSize)>
        OnEndZip;
    std::function<void(TOrvoZip& sender, TUpdateAction action, long fileIndex)> OnUpdate;
    std::function<void(TOrvoZip& sender, const std::string& fName)> OnNoSuchFile;
    std::function<void(TOrvoZip& sender, const std::string& fName)> OnRecursingFile;
    std::function<void(TOrvoZip& sender, const std::string& fName, bool& skip)> OnDisposeFile;

    // ---- Operations -----------------------------------------------------------
    // Creates or updates ZipName from FilesList; the number of files added or
    // replaced. OnZipComplete fires with it, also when the operation ends with
    // an exception (with the count reached); FilesList is cleared in every case.
    long WriteArchive();
    // ZipName with the stub in front, written to ZipName with the extension
    // ".exe". The second argument is accepted for compatibility and ignored.
    void MakeSelfExtracting(const std::string& stubPath, bool unused = false);
    // The same, written to `outputPath` instead.
    void MakeSelfExtractingTo(const std::string& stubPath, const std::string& outputPath);

    // Files up to this size are read whole and encoded on worker threads, in
    // parallel; larger ones are streamed by the calling thread.
    uint64_t WholeFileLimit = 128ull << 20;

    // How the output file is written; tests put a failing layer here.
    using OutputFactory = std::function<std::unique_ptr<ArchiveOutput>(base::posixio::UniqueFd fd,
                                                                       const std::string& path)>;
    OutputFactory MakeOutput;

private:
    struct Run;
    long runWrite(Run& run);
    // Raises EZipFileError for an existing archive this user may not write.
    static void refuseUnwritable(const std::string& archive);

    bool storePaths_ = false;
    bool relativePaths_ = false;
    bool storeVolumes_ = false;
    std::string rootDir_;
};

}  // namespace orvo::zip

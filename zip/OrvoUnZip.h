#pragma once
// TOrvoUnZip: loads the directory of the archive named by ZipName and
// extracts its entries. TOrvoZip (the writing side) derives from it.
#include "zip/archivefile.h"
#include "zip/endcentral.h"
#include "zip/sortedzip.h"
#include "zip/zipexceptions.h"
#include "zip/zipui.h"

#include <atomic>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvo::zip {

class PartsReader;

enum class TUZOverwriteMode { Prompt, Always, Never, ifNewer, ifOlder };
// srFileChanged: a file that shrank while it was being added (its data would
// be torn); it is left out, and on update its old entry stays.
enum class TSkipReason { srBadPassword, srNoOverwrite, srFileOpenError, srCreateError, srExcludeList,
                         srArchiveBitNotSet, srNoFileToFreshen, srSkippedInStartZip, srFileChanged };
enum class TIncompleteZipMode { izAssumeMulti, izAssumeNotAZip, izAssumeBad };

class TOrvoUnZip {
public:
    TOrvoUnZip();
    virtual ~TOrvoUnZip();
    TOrvoUnZip(const TOrvoUnZip&) = delete;
    TOrvoUnZip& operator=(const TOrvoUnZip&) = delete;

    // ---- Published properties -------------------------------------------------
    const std::string& ZipName() const { return zipName_; }
    // A different name (case-sensitive on this platform) drops the loaded
    // directory; nothing is read until it is needed. A name ending in "?"
    // asks Ui.chooseZipFile (cancel: EUserCanceled "User canceled setting zip file name.").
    void SetZipName(const std::string& name);
    const std::string& DestDir() const { return destDir_; }
    void SetDestDir(const std::string& dir);  // kept without a trailing "/"

    bool RecreateDirs = false;
    TUZOverwriteMode OverwriteMode = TUZOverwriteMode::Prompt;
    bool DoAll = false;
    std::vector<std::string> FilesList;  // folder+name patterns when DoAll is false
    bool RetainAttributes = true;
    bool ReplaceReadOnly = false;
    bool DoProcessMessages = true;
    bool KeepZipOpen = false;
    TIncompleteZipMode IncompleteZipMode = TIncompleteZipMode::izAssumeMulti;
    TZipSortMode SortMode = TZipSortMode::ByNone;
    TOEMConvert OEMConvert = TOEMConvert::oemFlexible;
    std::vector<std::string> RelativePathList;

    // Public, not published. UTF-8 text: the ciphers get its Windows-1252
    // bytes when it has them, and its UTF-8 bytes when those differ and the
    // first form fails (what Linux peers use).
    std::string Password;

    TZipUi Ui;

    // ---- Events ---------------------------------------------------------------
    std::function<void(TOrvoUnZip& sender, long numFiles, uint64_t totalBytes, bool& stopNow)> OnStartUnZipInfo;
    std::function<void(TOrvoUnZip& sender, long fileIndex, std::string& fName, bool& skip)> OnStartUnZip;
    std::function<void(TOrvoUnZip& sender, bool& overWriteIt, long fileIndex, std::string& fName)> OnPromptForOverwrite;
    std::function<void(TOrvoUnZip& sender, long fileIndex, std::string& newPassword)> OnBadPassword;
    std::function<void(TOrvoUnZip& sender, uint32_t calcCrc, uint32_t storedCrc, long fileIndex)> OnBadCRC;
    std::function<void(TOrvoUnZip& sender, TSkipReason reason, const std::string& fName, long fileIndex, bool& retry)>
        OnSkippingFile;
    std::function<void(TOrvoUnZip& sender, long fileIndex, const std::string& fName)> OnEndUnZip;
    std::function<void(TOrvoUnZip& sender, int percent)> OnFilePercentDone;
    std::function<void(TOrvoUnZip& sender, int percent)> OnTotalPercentDone;
    std::function<void(TOrvoUnZip& sender, long fileCount)> OnUnZipComplete;
    std::function<void(TOrvoUnZip& sender)> OnInCompleteZip;
    // An entry whose own data is faulty: damaged compressed data
    // (EZCompressionError), or data that overlaps another entry's, the zip
    // bomb construction (EBadZipFile); the text names the entry and the
    // fault. Without a handler the error ends the extraction; with one the
    // entry is left out (nothing of it is written) and the extraction goes on.
    std::function<void(TOrvoUnZip& sender, long fileIndex, const EOrvoZipException& error)> OnEntryError;

    // ---- Directory ------------------------------------------------------------
    // Reads the directory unless it is loaded and the file is unchanged. An
    // archive without end record leaves an empty directory, unless `strict`:
    // then it raises EIncompleteZip "Incomplete Zip File" as extraction does.
    void LoadDirectory(bool strict = false);
    void CloseArchive();
    long EntryCount();
    const TZipHeaderInfo& Entry(long index);
    std::string EntryName(long index);  // file name without folder
    std::string EntryPath(long index);  // folder + file name, "/"-separated
    uint64_t EntrySize(long index);
    uint64_t EntryCompressedSize(long index);
    uint32_t EntryCrc(long index);
    uint16_t EntryMethod(long index);
    time_t EntryDateTime(long index);
    // 8-bit bytes as stored, read from the central header on first request.
    const std::string& EntryComment(long index);
    bool HasArchiveComment();
    const std::string& ArchiveComment();
    // The directory was rebuilt from local headers (damaged archive).
    bool IsDamaged() const { return damaged_; }
    // The view in SortMode (the directory itself when ByNone).
    const TSortedZip& View();

    // ---- Extraction -----------------------------------------------------------
    // Extracts the selected entries into DestDir; the number extracted
    // (folder entries included).
    long ExtractArchive();
    // The same selection, decoded and checked without writing anything.
    long TestArchive();
    // Safe to call from a message handler during an operation.
    void AbortOperation() { cancel_ = true; }

protected:
    // Reads the directory if it is not loaded or the file changed. `strict`
    // raises EIncompleteZip for an archive without end record even under
    // izAssumeMulti (the tolerant form leaves an empty directory).
    void ensureDirectory(bool strict);
    void openArchive();
    void closeFile();
    void checkCancel();
    void pumpMessages();
    // Every candidate byte form of Password for the ciphers.
    std::vector<std::string> passwordForms() const;

    std::string zipName_;
    std::string destDir_;
    std::unique_ptr<ArchiveParts> parts_;
    TSortedZip entries_{TZipSortMode::ByNone, TDuplicates::dupError};
    std::unique_ptr<TSortedZip> view_;
    TEndCentral endCentral_;
    bool loaded_ = false;
    int64_t directoryDate_ = 0;  // archive mtime (ns) when the directory was read
    bool damaged_ = false;
    bool busy_ = false;
    std::atomic<bool> cancel_{false};

private:
    // Directory loading (zipdirectory.cpp).
    void readDirectory();
    bool locateEndRecord(ArchiveFile& file, TEndCentral& end);
    bool readCentralHeaders(bool overRebuilt);
    bool recoveryScan();
    bool findDataDescriptor(PartsReader& r, TZipHeaderInfo& e);
    void insertEntry(EntryPtr e);

    // Extraction (extraction.cpp).
    long runExtraction(bool testOnly);
    enum class EntryResult { Extracted, Skipped, Retry };
    EntryResult extractEntry(long index, bool testOnly, uint64_t& totalLeft, uint64_t& doneBefore);
    void skip(TSkipReason reason, const std::string& name, long index);
    // Hands an entry's own failure to OnEntryError and leaves the entry out.
    EntryResult entryFailed(long index, const EOrvoZipException& error, uint64_t& total, uint64_t size);
    // Entries sharing bytes with another entry (never decoded), by index.
    std::vector<bool> overlaps_;
    // Folders extracted from Unix entries and their permissions, applied at the end.
    std::vector<std::pair<std::string, unsigned>> folderModes_;
};

}  // namespace orvo::zip

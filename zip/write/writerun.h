#pragma once
// The state of one writing operation of TOrvoZip (create, update or
// self-extracting copy) and its steps. Private to the writer.
#include "base/stagedfile.h"
#include "zip/write/OrvoZip.h"
#include "zip/write/entryencoder.h"
#include "zip/write/preparepipeline.h"
#include "zip/write/storedpath.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace orvo::zip {

struct TOrvoZip::Run {
    explicit Run(TOrvoZip& owner) : z(owner) {}

    // ---- What to do ---------------------------------------------------------------
    TOrvoZip& z;
    std::string stubPath;  // a self-extracting copy when set
    uint64_t keptStub = 0; // bytes before the first entry of an updated archive, carried over
    std::string target;    // where the finished archive goes
    bool update = false;   // an existing archive is read and rewritten
    PathOptions paths;
    EncodeSettings settings;  // password, strength and level of added files

    // One entry of the new archive, in the order of the file.
    struct Step {
        enum class Kind { Keep, Replace, Add } kind = Kind::Add;
        long entry = -1;   // index into the old directory (Keep, Replace)
        std::string path;  // file to add (Replace, Add); a folder entry ends with "/"
        long job = -1;     // index into the pipeline, or -1 when read here
        uint64_t size = 0;
    };
    std::vector<Step> steps;
    std::unique_ptr<PreparePipeline> pipeline;

    // ---- Output ------------------------------------------------------------------
    // The new archive, staged in the target's folder until it is complete.
    std::optional<base::posixio::StagedFile> staged;
    std::unique_ptr<ArchiveOutput> out;

    struct Written {
        EntryPtr rec;
        EncodedName name;
        std::string keptCentralExtra;
        std::string comment;
    };
    std::vector<Written> written;
    std::unordered_set<std::string> writtenNames;  // folded folder + name
    std::vector<std::string> addedFiles;           // for Dispose
    TEndCentral end;
    uint64_t totalBytes = 0;
    uint64_t doneBytes = 0;
    long filesAdded = 0;

    // ---- Steps (writerun.cpp) ------------------------------------------------------------
    void expandAndPlan();
    // Starts reading and encoding ahead (after the start event: a handler may
    // still change the files).
    void startPipeline();
    void openOutput();
    // How much of the old archive comes before its entries (the stub of a
    // self-extracting file), kept in front when it is updated.
    uint64_t stubOfOldArchive() const;
    void writeStub();
    void executePlan();
    void writeCentralDirectory();
    void finishOutput();
    void abandonOutput() noexcept;
    void adoptNewDirectory();

    // ---- Entries (addfile.cpp, copyentry.cpp) ----------------------------------------------
    // False when the file was not written (missing, unreadable, skipped).
    bool addFile(const Step& step);
    bool addFolder(const std::string& path);
    void copyEntry(long index);

    // ---- Helpers ------------------------------------------------------------------
    void blockDone();  // messages and the cancel check after every output block
    void percent(uint64_t fileDone, uint64_t fileTotal, uint64_t totalDone);
    static std::string folded(const std::string& name);
    bool nameTaken(const std::string& fullName) const { return writtenNames.count(folded(fullName)) > 0; }
    void record(Written w);
};

}  // namespace orvo::zip

#include "zip/write/writerun.h"

#include "base/fileattr.h"
#include "base/pathrules.h"
#include "base/utf8.h"
#include "zip/write/filelistexpansion.h"
#include "zip/write/headerencoding.h"
#include "zip/ziptime.h"

#include <cerrno>
#include <deque>
#include <filesystem>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace orvo::zip {
namespace {

// Bytes of read-ahead the workers may hold at once.
constexpr uint64_t kPipelineBudget = 384ull << 20;
constexpr size_t kCentralBlock = 65535;

uint64_t fileSize(const std::string& path, bool& regular) {
    struct stat st{};
    regular = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    return regular ? uint64_t(st.st_size) : 0;
}

}  // namespace

std::string TOrvoZip::Run::folded(const std::string& name) { return base::utf8::toLower(name); }

void TOrvoZip::Run::record(Written w) {
    writtenNames.insert(folded(w.rec->fullName()));
    written.push_back(std::move(w));
}

void TOrvoZip::Run::blockDone() {
    z.pumpMessages();
    z.checkCancel();
}

void TOrvoZip::Run::percent(uint64_t fileDone, uint64_t fileTotal, uint64_t totalDone) {
    auto pct = [](uint64_t done, uint64_t total) {
        if (total == 0) return 0;
        const uint64_t p = (done * 100 + total / 2) / total;
        return int(p > 100 ? 100 : p);
    };
    if (z.OnFilePercentDone) z.OnFilePercentDone(z, pct(fileDone, fileTotal));
    if (z.OnTotalPercentDone) z.OnTotalPercentDone(z, pct(totalDone, totalBytes));
}

void TOrvoZip::Run::expandAndPlan() {
    paths.storePaths = z.StorePaths();
    paths.relativePaths = z.RelativePaths();
    paths.storeVolumes = z.StoreVolumes();
    paths.rootDir = z.RootDir();
    paths.relativePathList = z.RelativePathList;

    const std::vector<std::string> forms = z.passwordForms();
    settings.password = z.Password.empty() || forms.empty() ? std::string() : forms.front();
    settings.strength = z.EncryptStrength;
    settings.aesVendorVersion = z.AesVendorVersion;
    settings.level = z.PackLevel;

    // Folded names of the old entries: the freshen rule and the matching below.
    std::multimap<std::string, long> oldByName;
    for (long i = 0; update && i < long(z.entries_.count()); ++i)
        oldByName.emplace(folded(z.entries_.at(i).fullName()), i);

    ExpansionOptions eo;
    eo.recurse = z.Recurse;
    eo.rootDir = z.RootDir();
    eo.excludeList = z.ExcludeList;
    eo.attributeMask = z.SearchAttributes();
    eo.maskNamedItems = !z.AddNamedFilesAlways;
    eo.addDirEntriesOnRecurse = z.AddDirEntriesOnRecurse;
    eo.archivePath = std::filesystem::absolute(z.zipName_).lexically_normal().string();
    ExpansionHooks hooks;
    bool dummy = false;
    hooks.excluded = [&](const std::string& p) {
        if (z.OnSkippingFile) z.OnSkippingFile(z, TSkipReason::srExcludeList, p, -1, dummy);
    };
    hooks.noSuchFile = [&](const std::string& p) {
        if (z.OnNoSuchFile) z.OnNoSuchFile(z, p);
    };
    hooks.unreadable = [&](const std::string& p) {
        if (z.OnSkippingFile) z.OnSkippingFile(z, TSkipReason::srFileOpenError, p, -1, dummy);
    };
    if (z.ZipAction == TZipAction::zaFreshen) {
        hooks.admit = [&](const std::string& p) { return oldByName.count(folded(comparisonPathFor(p, paths))) > 0; };
        hooks.notFresh = [&](const std::string& p) {
            if (z.OnSkippingFile) z.OnSkippingFile(z, TSkipReason::srNoFileToFreshen, p, -1, dummy);
        };
    }
    hooks.fileFound = [&](const std::string& p) {
        if (z.OnRecursingFile) z.OnRecursingFile(z, p);
        z.pumpMessages();
        z.checkCancel();
    };
    ExpandedList list = expandFileList(z.FilesList, eo, hooks);
    totalBytes = list.totalBytes;

    // Items by comparison path, each taken once, first come first served.
    std::map<std::string, std::deque<size_t>> itemsByName;
    std::vector<bool> used(list.files.size(), false);
    for (size_t i = 0; i < list.files.size(); ++i)
        if (list.files[i].back() != '/') itemsByName[folded(comparisonPathFor(list.files[i], paths))].push_back(i);

    for (long i = 0; update && i < long(z.entries_.count()); ++i) {
        const TZipHeaderInfo& e = z.entries_.at(i);
        Step step;
        step.kind = Step::Kind::Keep;
        step.entry = i;
        auto it = itemsByName.find(folded(e.fullName()));
        if (it != itemsByName.end() && !it->second.empty()) {
            const size_t item = it->second.front();
            it->second.pop_front();
            used[item] = true;
            const std::string& path = list.files[item];
            bool newer = z.ZipAction == TZipAction::zaReplace;
            if (!newer) {
                // Both stamps in DOS form: equal within the two-second slot keeps the entry.
                const auto info = base::fileattr::read(path);
                newer = info && unixToDosDateTime(info->mtime) > clampDosDateTime(e.DosDateTime);
            }
            if (newer) {
                step.kind = Step::Kind::Replace;
                step.path = path;
            }
        }
        steps.push_back(std::move(step));
    }
    for (size_t i = 0; i < list.files.size(); ++i) {
        if (used[i]) continue;
        Step step;
        step.kind = Step::Kind::Add;
        step.path = list.files[i];
        steps.push_back(std::move(step));
    }

}

void TOrvoZip::Run::startPipeline() {
    // Everything small enough is read and encoded ahead on the workers.
    std::vector<PreparePipeline::Job> jobs;
    for (Step& s : steps) {
        if (s.kind == Step::Kind::Keep || s.path.back() == '/') continue;
        bool regular = false;
        s.size = fileSize(s.path, regular);
        if (!regular || s.size > z.WholeFileLimit) continue;
        EncodeSettings es = settings;
        es.store = z.PackLevel == 0 || matchesList(z.NoCompressList, s.path);
        s.job = long(jobs.size());
        jobs.push_back({s.path, es, s.size});
    }
    if (!jobs.empty()) {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        pipeline = std::make_unique<PreparePipeline>(std::move(jobs), cores, kPipelineBudget);
    }
}

void TOrvoZip::Run::openOutput() {
    // Written beside the target under no name (or a hidden one) and linked into
    // place at the end: a killed run leaves nothing under the final name, and
    // the old archive of an update stays as it is until then.
    try {
        staged.emplace(base::posixio::StagedFile::create(target, 0666));
    } catch (const base::IoError& e) {
        throw EZipFileError(e.what());
    }
    base::posixio::UniqueFd fd(::fcntl(staged->fd(), F_DUPFD_CLOEXEC, 0));
    if (!fd) throw EZipFileError(target + ": " + base::posixio::errnoText(errno));
    out = z.MakeOutput ? z.MakeOutput(std::move(fd), target) : std::make_unique<FileOutput>(std::move(fd), target);
}

uint64_t TOrvoZip::Run::stubOfOldArchive() const {
    if (!update || !stubPath.empty() || z.parts_->isMultiPart()) return 0;
    // Offsets count from the start of the file (a directory with offsets
    // relative to the zip part was rebuilt by the recovery scan), so the
    // first entry's offset is the length of what stands before it.
    const uint64_t fileSize = z.parts_->last().size();
    uint64_t first = z.entries_.count() == 0 ? z.endCentral_.centralOffset() : fileSize;
    for (const EntryPtr& e : z.entries_.items()) first = std::min(first, e->localHeaderOffset64());
    return first <= fileSize ? first : 0;
}

void TOrvoZip::Run::writeStub() {
    if (stubPath.empty()) {
        // An updated self-extracting file stays one: its stub goes first
        // again, and every entry moves with its new offset as Make EXE does it.
        std::string buf(65536, '\0');
        for (uint64_t at = 0; at < keptStub;) {
            const size_t want = size_t(std::min<uint64_t>(buf.size(), keptStub - at));
            const size_t got = z.parts_->last().readAt(at, buf.data(), want);
            if (got != want) throw EFatalUnzipError();
            out->write(buf.data(), got);
            at += got;
            blockDone();
        }
        return;
    }
    base::posixio::UniqueFd stub;
    try {
        stub = base::posixio::openRegularForRead(stubPath);
    } catch (const base::IoError& e) {
        throw EZipFileError(e.what());
    }
    std::string buf(65536, '\0');
    for (;;) {
        const size_t got = base::posixio::readFull(stub.get(), buf.data(), buf.size(), stubPath);
        if (got == 0) break;
        out->write(buf.data(), got);
        blockDone();
    }
}

void TOrvoZip::Run::executePlan() {
    for (const Step& s : steps) {
        z.checkCancel();
        switch (s.kind) {
        case Step::Kind::Keep:
            if (z.OnUpdate) z.OnUpdate(z, TUpdateAction::uaKeeping, s.entry);
            copyEntry(s.entry);
            break;
        case Step::Kind::Replace:
            if (z.OnUpdate) z.OnUpdate(z, TUpdateAction::uaReplacing, s.entry);
            // A file that vanished or could not be read since the list was
            // made leaves its old entry in place instead of losing it.
            if (addFile(s))
                ++filesAdded;
            else
                copyEntry(s.entry);
            break;
        case Step::Kind::Add:
            if (s.path.back() == '/' ? addFolder(s.path) : addFile(s)) ++filesAdded;
            break;
        }
    }
}

void TOrvoZip::Run::writeCentralDirectory() {
    const uint64_t start = out->position();
    std::string block;
    uint64_t count = 0;
    for (Written& w : written) {
        const uint64_t at = out->position() + block.size();
        w.rec->CentralHeaderOffset = int64_t(at);
        w.rec->CentralHeaderDisk = 0;
        block += encodeCentralHeader(*w.rec, w.name, w.keptCentralExtra, w.comment);
        w.rec->Comment = w.comment;
        // The record now describes the new archive, ready for the next update.
        w.rec->SourceExtraPosition = at + CentralHeader::kSize + w.rec->NameLength;
        w.rec->SourceCentralExtraLength = w.rec->CentralExtraLength;
        ++count;
        if (block.size() >= kCentralBlock) {
            out->write(block);
            block.clear();
            blockDone();
        }
    }
    out->write(block);
    const uint64_t centralEnd = out->position();
    end.setThisDisk(0);
    end.setCentralStartDisk(0);
    end.setEntriesThisDisk(count);
    end.setEntriesTotal(count);
    end.setCentralSize(centralEnd - start);
    end.setCentralOffset(start);
    const std::string tail = end.encodeTail(centralEnd);
    end.CommentPosition = centralEnd + tail.size() - end.Record.commentLength;
    out->write(tail);
}

void TOrvoZip::Run::finishOutput() {
    out->finish();
    out.reset();
    // The result keeps the permissions of the archive it replaces; a
    // self-extracting file is a program (0755 less the umask); a new archive
    // has the default ones.
    struct stat st{};
    if (!stubPath.empty())
        ::fchmod(staged->fd(), base::posixio::modeLessUmask(0755));
    else if (update && ::stat(target.c_str(), &st) == 0)
        ::fchmod(staged->fd(), st.st_mode & 07777);
    try {
        staged->commit(update);
    } catch (const base::IoError& e) {
        throw EZipFileError(e.what());
    }
    staged.reset();
}

void TOrvoZip::Run::abandonOutput() noexcept {
    pipeline.reset();
    out.reset();
    staged.reset();
}

void TOrvoZip::Run::adoptNewDirectory() {
    z.closeFile();
    z.entries_.clear();
    z.view_.reset();
    for (Written& w : written) z.entries_.insert(w.rec);
    z.endCentral_ = end;
    z.endCentral_.Modified = false;
    z.damaged_ = false;
    struct stat st{};
    z.loaded_ = ::stat(target.c_str(), &st) == 0;
    z.directoryDate_ = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace orvo::zip

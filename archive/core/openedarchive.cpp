/*
 * Opens an archive file with the library. The constructor tries each candidate format from
 * formatsFor in order over one FileInStream and keeps the first that accepts the file. When that
 * format is a compressed stream whose single item is a tar, it then starts a NestedTar over it.
 * items, streamProgress and finishStream answer for the tar when there is one and for the outer
 * archive otherwise. The destructor ends the nested tar before closing the outer archive, since
 * the tar's helper thread is still extracting from it.
 */
#include "archive/core/openedarchive.h"

#include "archive/core/hresulttext.h"
#include "archive/core/instream.h"
#include "archive/core/iteminfo.h"
#include "archive/core/nestedtar.h"
#include "archive/core/opencallback.h"
#include "archive/core/passwordsource.h"
#include "archive/core/sevenziplib.h"
#include "archive/core/unpackerrors.h"
#include "base/job.h"
#include "base/pathrules.h"
#include "base/utf8.h"

#include <algorithm>

namespace orvo::archive {

namespace {

// How far into the file the library looks for the start of an archive.
constexpr std::uint64_t kMaxStartPosition = 1 << 20;

bool endsWithTar(const std::string& name) {
    const std::string lower = base::utf8::toLower(name);
    // Something must come before the suffix: ".tar" alone (size 4) does not match, while "a.TAR"
    // does after lowering.
    return lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".tar") == 0;
}

}  // namespace

OpenedArchive::OpenedArchive(const SevenZipLibrary& lib, const std::string& path, PasswordSource& passwords,
                             base::JobContext& job)
    : unnamed_(archiveFolderName(path)) {
    openWithFirstFormat(lib, path, passwords, job);
    // Runs only after a format was accepted, since both contentIsTar and NestedTar read archive_.
    if (contentIsTar(lib, path)) tar_ = NestedTar::open(lib, *archive_);
}

OpenedArchive::~OpenedArchive() {
    tar_.reset();
    if (archive_) archive_->Close();
}

void OpenedArchive::openWithFirstFormat(const SevenZipLibrary& lib, const std::string& path,
                                        PasswordSource& passwords, base::JobContext& job) {
    const std::vector<FormatChoice> formats = formatsFor(lib, path);
    if (formats.empty()) throw EArchiveTypeNotSupported();
    const std::string name = base::pathrules::fileNameOf(path);
    try {
        stream_ = FileInStream::open(path);
    } catch (const base::IoError& e) {
        throw EArchiveOpen("\r\nCannot open " + name + ": " + e.reason() + ".");
    }
    auto callback = sz::makeCom<OpenCallback>(lib, name, passwords, job);
    sz::HRESULT last = sz::kFalse;
    for (const FormatChoice& f : formats) {
        sz::ComPtr<sz::IInArchive> archive = lib.createInArchive(f.classId);
        // A failed attempt may leave the stream anywhere, so each format starts reading at offset
        // 0.
        stream_->Seek(0, 0, nullptr);
        last = archive->Open(stream_.get(), &kMaxStartPosition, callback.get());
        if (last == sz::kOk) {
            archive_ = std::move(archive);
            format_ = f;
            return;
        }
        // Each rejected instance is closed before the next format is tried.
        archive->Close();
        // Cancellation is checked only after a failure; a cancelled job makes the callback return
        // kAbort, which shows here as a failed Open.
        if (job.cancelled() || passwords.cancelled()) throw base::JobCancelled();
        // Encrypted headers that did not decrypt: another format will not help.
        if (passwords.asked()) break;
    }
    // Example: with three candidate formats where the first asks for a password and still fails,
    // the loop stops after one try and this message speaks of the password rather than of the
    // format.
    if (passwords.asked()) throw EArchiveOpen("\r\nCannot open the encrypted archive " + name + ": wrong password?");
    // A read error or no memory says more than "not of the type".
    if (last == sz::kOutOfMemory || (std::uint32_t(last) & 0xFFFF0000u) == 0x80070000u)
        throw EArchiveOpen("\r\nCannot open " + name + ": " + hresultText(last));
    // Any other failure names the first candidate format, whatever the later ones answered.
    throw EArchiveOpen("\r\nCannot open " + name + " as a " + formats.front().name +
                       " archive: it is not one, or it is damaged.");
}

bool OpenedArchive::contentIsTar(const SevenZipLibrary& lib, const std::string& path) {
    // Only compressed streams (formats that name ".tar" as what some of
    // their extensions hold) are looked into.
    const SevenZipLibrary::Format* format = nullptr;
    // Formats are matched by class id to reach the library's extension lists for the accepted
    // format.
    for (const auto& f : lib.formats())
        if (f.classId == format_.classId) format = &f;
    if (!format) return false;
    const auto& adds = format->addExtensions;
    if (std::find(adds.begin(), adds.end(), ".tar") == adds.end()) return false;

    std::uint32_t count = 0;
    // A compressed stream holding a tar has exactly one item; any other count, or a failed count,
    // means no tar is looked for.
    if (archive_->GetNumberOfItems(&count) != sz::kOk || count != 1) return false;
    if (endsWithTar(readItemInfo(lib, *archive_, 0, unnamed_).path)) return true;
    // "x.tgz": the format says what that extension holds.
    const std::string ext = base::utf8::toLower(base::pathrules::extensionOf(path));
    // extensions and addExtensions are paired by index, and the first matching extension decides:
    // if "tgz" sits at index 1 and addExtensions[1] is ".tar", then "x.tgz" gives ".tgz", which
    // matches, and the answer is true.
    for (size_t i = 0; i < format->extensions.size() && i < adds.size(); ++i)
        if ("." + format->extensions[i] == ext) return adds[i] == ".tar";
    return false;
}

// Every later call goes to the tar when one was opened, so callers need not know whether the
// archive was nested.
sz::IInArchive& OpenedArchive::items() { return tar_ ? tar_->archive() : *archive_; }

const SharedProgress* OpenedArchive::streamProgress() const { return tar_ ? &tar_->progress() : nullptr; }

std::string OpenedArchive::finishStream(bool readToEnd) { return tar_ ? tar_->finish(readToEnd) : std::string(); }

}  // namespace orvo::archive

/*
 * Holds the directory side of TOrvoUnZip: the archive name and destination, directory loading,
 * entry fields, comments and sorted views. The file is opened lazily and closed again after each
 * read unless KeepZipOpen is set. Comments are read on first request and then cached.
 */
#include "zip/OrvoUnZip.h"

#include "base/codepage.h"
#include "base/pathrules.h"
#include "zip/ziptime.h"

namespace orvo::zip {

TOrvoUnZip::TOrvoUnZip() = default;
TOrvoUnZip::~TOrvoUnZip() = default;

void TOrvoUnZip::SetZipName(const std::string& name) {
    std::string chosen = name;
    // A trailing '?' asks the user; a missing callback or a cancelled choice throws EUserCanceled
    // and leaves the current archive as it was.
    if (!chosen.empty() && chosen.back() == '?') {
        std::optional<std::string> picked = Ui.chooseZipFile ? Ui.chooseZipFile() : std::nullopt;
        if (!picked) throw EUserCanceled("User canceled setting zip file name.");
        chosen = *picked;
    }
    // The same name keeps the loaded directory. Any other name resets everything through
    // CloseArchive, which clears the name before the new one is stored.
    if (chosen == zipName_) return;
    CloseArchive();
    zipName_ = chosen;
}

void TOrvoUnZip::SetDestDir(const std::string& dir) { destDir_ = base::pathrules::withoutTrailingSlash(dir); }

void TOrvoUnZip::CloseArchive() {
    closeFile();
    entries_.clear();
    view_.reset();
    endCentral_.clear();
    loaded_ = false;
    damaged_ = false;
    directoryDate_ = 0;
    zipName_.clear();
}

void TOrvoUnZip::closeFile() { parts_.reset(); }

void TOrvoUnZip::openArchive() {
    if (!parts_) parts_ = std::make_unique<ArchiveParts>(std::make_shared<ArchiveFile>(zipName_));
}

void TOrvoUnZip::LoadDirectory(bool strict) {
    // Inside an extraction or update the running operation owns the cancel request.
    const bool standalone = !busy_;
    // A standalone load starts and ends with no pending cancel. When busy_ is set, the flag is
    // left alone so the running operation still sees it.
    if (standalone) cancel_ = false;
    try {
        ensureDirectory(false);
        if (strict) ensureDirectory(true);
    } catch (...) {
        if (standalone) cancel_ = false;
        // On failure the flag and the file are restored just as on success, and then the exception
        // is rethrown.
        if (!KeepZipOpen) closeFile();
        throw;
    }
    if (standalone) cancel_ = false;
    if (!KeepZipOpen) closeFile();
}

long TOrvoUnZip::EntryCount() { return long(entries_.count()); }
const TZipHeaderInfo& TOrvoUnZip::Entry(long index) { return entries_.at(index); }
std::string TOrvoUnZip::EntryName(long index) { return entries_.at(index).FileName; }
std::string TOrvoUnZip::EntryPath(long index) { return entries_.at(index).fullName(); }
uint64_t TOrvoUnZip::EntrySize(long index) { return entries_.at(index).uncompressedSize64(); }
uint64_t TOrvoUnZip::EntryCompressedSize(long index) { return entries_.at(index).compressedSize64(); }
uint32_t TOrvoUnZip::EntryCrc(long index) { return entries_.at(index).Crc32; }
uint16_t TOrvoUnZip::EntryMethod(long index) { return entries_.at(index).Method; }
time_t TOrvoUnZip::EntryDateTime(long index) { return dosDateTimeToUnix(entries_.at(index).DosDateTime); }

const std::string& TOrvoUnZip::EntryComment(long index) {
    TZipHeaderInfo& e = entries_.at(index);
    if (!e.Comment) {
        std::string text;
        if (e.CommentLength > 0) {
            // The file is closed again only if this call opened it, so a file the caller left open
            // stays open.
            bool wasOpen = bool(parts_);
            openArchive();
            // The comment follows the fixed header, the name and the extra field. With a header at
            // 1000, a 46-byte kSize, a 10-byte name and no extra field, it starts at 1056.
            uint64_t pos = uint64_t(e.CentralHeaderOffset) + CentralHeader::kSize + e.NameLength + e.CentralExtraLength;
            text = parts_->part(e.CentralHeaderDisk).readStringAt(pos, e.CommentLength);
            if (!wasOpen && !KeepZipOpen) closeFile();
        }
        // An empty string is cached too, so an entry without a comment never reads the file again.
        e.Comment = std::move(text);
    }
    return *e.Comment;
}

bool TOrvoUnZip::HasArchiveComment() { return endCentral_.Record.commentLength != 0; }

const std::string& TOrvoUnZip::ArchiveComment() {
    if (!endCentral_.Comment) {
        std::string text;
        if (endCentral_.Record.commentLength > 0 && !zipName_.empty()) {
            bool wasOpen = bool(parts_);
            openArchive();
            text = parts_->last().readStringAt(endCentral_.CommentPosition, endCentral_.Record.commentLength);
            if (!wasOpen && !KeepZipOpen) closeFile();
        }
        endCentral_.Comment = std::move(text);
    }
    return *endCentral_.Comment;
}

const TSortedZip& TOrvoUnZip::View() {
    // A view is rebuilt only when there is none or its mode differs; it accepts the duplicate keys
    // that the directory rejects.
    if (SortMode == TZipSortMode::ByNone) return entries_;
    if (!view_ || view_->SortMode != SortMode) {
        view_ = std::make_unique<TSortedZip>(SortMode, TDuplicates::dupAccept);
        for (const EntryPtr& e : entries_.items()) view_->insert(e);
    }
    return *view_;
}

void TOrvoUnZip::pumpMessages() {
    if (DoProcessMessages && Ui.processMessages) Ui.processMessages();
}

void TOrvoUnZip::checkCancel() {
    if (cancel_) throw EUserCanceled();
}

std::vector<std::string> TOrvoUnZip::passwordForms() const {
    using base::codepage::CodePage;
    std::vector<std::string> forms;
    bool lossless = true;
    std::string ansi = base::codepage::encode(CodePage::Cp1252, Password, &lossless);
    // Windows-1252 bytes come first when the text encodes without loss. UTF-8 is added when the
    // encoding lost characters or the bytes differ: ASCII gives one form, "é" gives two, and a
    // character missing from 1252 gives only UTF-8.
    if (lossless) forms.push_back(ansi);
    if (!lossless || ansi != Password) forms.push_back(Password);
    return forms;
}

}  // namespace orvo::zip

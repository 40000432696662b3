#pragma once
// An archive opened by the library: the first of its candidate formats that
// accepts it, and, when that is a compressed stream holding a tar, the tar
// inside it.
#include "archive/core/archiveformats.h"
#include "archive/core/comobject.h"

#include <memory>
#include <string>

namespace base {
class JobContext;
}

namespace orvo::archive {

class FileInStream;
class NestedTar;
class PasswordSource;
class SevenZipLibrary;
struct SharedProgress;

class OpenedArchive {
public:
    // Throws EArchiveTypeNotSupported, EArchiveOpen or base::JobCancelled.
    OpenedArchive(const SevenZipLibrary& lib, const std::string& path, PasswordSource& passwords,
                  base::JobContext& job);
    ~OpenedArchive();
    OpenedArchive(const OpenedArchive&) = delete;
    OpenedArchive& operator=(const OpenedArchive&) = delete;

    // The archive whose items are unpacked (the tar when there is one inside).
    sz::IInArchive& items();
    const std::string& formatName() const { return format_.name; }
    bool holdsTar() const { return static_cast<bool>(tar_); }
    // Name for an item stored without one: the archive's name less its extension.
    const std::string& unnamed() const { return unnamed_; }
    // The decoder's progress while a tar inside is read, else nullptr.
    const SharedProgress* streamProgress() const;
    // After extracting: ends the decoder of a tar inside; the reason when the
    // compressed stream failed, else empty.
    std::string finishStream(bool readToEnd);

private:
    void openWithFirstFormat(const SevenZipLibrary& lib, const std::string& path, PasswordSource& passwords,
                             base::JobContext& job);
    bool contentIsTar(const SevenZipLibrary& lib, const std::string& path);

    FormatChoice format_;
    std::string unnamed_;
    sz::ComPtr<FileInStream> stream_;
    sz::ComPtr<sz::IInArchive> archive_;
    std::unique_ptr<NestedTar> tar_;
};

}  // namespace orvo::archive

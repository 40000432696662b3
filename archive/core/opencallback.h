#pragma once
// What the library may ask while it opens an archive: progress (answered
// with "aborted" once the job is cancelled), the password for encrypted
// headers, and the archive's own name for multi-part formats (no further
// parts are offered).
#include "archive/core/comobject.h"

#include <string>

namespace base {
class JobContext;
}

namespace orvo::archive {

class PasswordSource;
class SevenZipLibrary;

class OpenCallback final : public sz::ComObject<sz::IArchiveOpenCallback, sz::ICryptoGetTextPassword,
                                                 sz::IArchiveOpenVolumeCallback, sz::IArchiveOpenSetSubArchiveName> {
public:
    OpenCallback(const SevenZipLibrary& lib, std::string archiveName, PasswordSource& passwords,
                 const base::JobContext& job)
        : lib_(lib), archiveName_(std::move(archiveName)), passwords_(passwords), job_(job) {}

    sz::HRESULT SetTotal(const std::uint64_t* files, const std::uint64_t* bytes) override;
    sz::HRESULT SetCompleted(const std::uint64_t* files, const std::uint64_t* bytes) override;
    sz::HRESULT CryptoGetTextPassword(sz::BSTR* password) override;
    sz::HRESULT GetProperty(sz::PROPID propId, sz::PROPVARIANT* value) override;
    sz::HRESULT GetStream(const wchar_t* name, sz::IInStream** stream) override;
    sz::HRESULT SetSubArchiveName(const wchar_t* name) override;

private:
    const SevenZipLibrary& lib_;
    std::string archiveName_;
    PasswordSource& passwords_;
    const base::JobContext& job_;
};

}  // namespace orvo::archive

#pragma once
// The archive file as the library reads it: a regular file (a FIFO or a
// device is refused before anything blocks on it), read, seek and size.
#include "archive/core/comobject.h"
#include "base/posixio.h"

#include <string>

namespace orvo::archive {

class FileInStream final : public sz::ComObject<sz::IInStream, sz::IStreamGetSize> {
public:
    // Throws base::IoError when the file cannot be opened or is not a regular file.
    static sz::ComPtr<FileInStream> open(const std::string& path);

    sz::HRESULT Read(void* data, std::uint32_t size, std::uint32_t* processed) override;
    sz::HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) override;
    sz::HRESULT GetSize(std::uint64_t* size) override;

private:
    explicit FileInStream(base::posixio::UniqueFd fd) : fd_(std::move(fd)) {}
    base::posixio::UniqueFd fd_;
};

// An operating-system error number as the library's result code.
sz::HRESULT resultFromErrno(int err);
// The library's seek (origin 0 start, 1 current, 2 end) on a file descriptor.
sz::HRESULT seekFd(int fd, std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition);

}  // namespace orvo::archive

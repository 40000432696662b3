/*
 * Passes the library's writes for one item into its PendingItem, checking the job's cancel flag
 * before each write. Seek and SetSize act on the descriptor of the same temporary file, which is
 * -1 once the item was committed or discarded.
 */
#include "archive/core/itemstream.h"

#include "archive/core/instream.h"
#include "archive/core/itemtarget.h"
#include "base/job.h"

#include <cerrno>
#include <unistd.h>

namespace orvo::archive {

sz::HRESULT ItemOutStream::Write(const void* data, std::uint32_t size, std::uint32_t* processed) {
    if (processed) *processed = 0;
    if (job_.cancelled()) return sz::kAbort;
    // The reason for a failed write stays in the PendingItem (writeError) for the caller; the
    // library only sees kFail.
    if (!item_->write(data, size)) return sz::kFail;
    if (processed) *processed = size;
    return sz::kOk;
}

sz::HRESULT ItemOutStream::Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) {
    return seekFd(item_->fd(), offset, origin, newPosition);
}

sz::HRESULT ItemOutStream::SetSize(std::uint64_t newSize) {
    if (item_->fd() < 0) return sz::kInvalidArg;
    if (::ftruncate(item_->fd(), off_t(newSize)) != 0) return resultFromErrno(errno);
    return sz::kOk;
}

}  // namespace orvo::archive

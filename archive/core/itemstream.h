#pragma once
// The stream the library writes one item's data to: the item's temporary
// file. Writing stops with "aborted" as soon as the job is cancelled.
#include "archive/core/comobject.h"

#include <memory>

namespace base {
class JobContext;
}

namespace orvo::archive {

class PendingItem;

class ItemOutStream final : public sz::ComObject<sz::IOutStream, sz::IOutStreamFlush> {
public:
    ItemOutStream(std::shared_ptr<PendingItem> item, const base::JobContext& job)
        : item_(std::move(item)), job_(job) {}

    sz::HRESULT Write(const void* data, std::uint32_t size, std::uint32_t* processed) override;
    sz::HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) override;
    sz::HRESULT SetSize(std::uint64_t newSize) override;
    sz::HRESULT Flush() override { return sz::kOk; }

private:
    std::shared_ptr<PendingItem> item_;
    const base::JobContext& job_;
};

}  // namespace orvo::archive

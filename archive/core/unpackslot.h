#pragma once
// One unpack at a time. A second one asked for while one runs is refused:
// it would race the first for the same destination and the same progress bar.
#include <atomic>
#include <optional>
#include <utility>

namespace orvo::archive {

class UnpackSlot {
public:
    // Held while an unpack runs; the slot is free again when it is destroyed.
    class Lease {
    public:
        Lease(Lease&& o) noexcept : slot_(std::exchange(o.slot_, nullptr)) {}
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (slot_) slot_->busy_ = false;
        }

    private:
        friend class UnpackSlot;
        explicit Lease(UnpackSlot* slot) : slot_(slot) {}
        UnpackSlot* slot_;
    };

    // nullopt while another lease is held.
    std::optional<Lease> tryTake() {
        bool expected = false;
        if (!busy_.compare_exchange_strong(expected, true)) return std::nullopt;
        return Lease(this);
    }
    bool busy() const { return busy_.load(); }

private:
    std::atomic<bool> busy_{false};
};

}  // namespace orvo::archive

#pragma once
// Reference counting on both sides of the library boundary: ComPtr releases
// what the library hands us, ComObject gives our own objects the IUnknown
// part (the library releases them when it is done with them).
#include "archive/core/comapi.h"

#include <atomic>
#include <new>
#include <tuple>
#include <utility>

namespace orvo::archive::sz {

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    // Takes over one reference the caller already holds.
    explicit ComPtr(T* p) : p_(p) {}
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ComPtr& operator=(ComPtr&& o) noexcept {
        if (this != &o) {
            reset();
            p_ = std::exchange(o.p_, nullptr);
        }
        return *this;
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() { reset(); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For out parameters: releases what is held and exposes the slot.
    T** put() {
        reset();
        return &p_;
    }
    void reset() {
        if (p_) std::exchange(p_, nullptr)->Release();
    }

    // Asks the object for another of its interfaces; empty when it has none.
    template <class U>
    ComPtr<U> query() const {
        void* out = nullptr;
        if (!p_ || p_->QueryInterface(U::iid, &out) != kOk) return {};
        return ComPtr<U>(static_cast<U*>(out));
    }

private:
    T* p_ = nullptr;
};

namespace detail {
template <class I>
bool answers(const GUID& iid) {
    if (iid == I::iid) return true;
    if constexpr (requires { typename I::Parent; }) return answers<typename I::Parent>(iid);
    return false;
}
}  // namespace detail

// Implements IUnknown for an object offering the interfaces Is...: created
// with one reference, deleted by the last Release.
template <class... Is>
class ComObject : public Is... {
public:
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        *out = nullptr;
        if (iid == IUnknown::iid) *out = static_cast<IUnknown*>(static_cast<First*>(this));
        else ((*out == nullptr && detail::answers<Is>(iid) ? (void)(*out = static_cast<Is*>(this)) : (void)0), ...);
        if (!*out) return kNoInterface;
        AddRef();
        return kOk;
    }
    std::uint32_t AddRef() override { return ++refs_; }
    std::uint32_t Release() override {
        std::uint32_t left = --refs_;
        if (left == 0) delete this;
        return left;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

private:
    using First = std::tuple_element_t<0, std::tuple<Is...>>;
    std::atomic<std::uint32_t> refs_{1};
};

// Runs the body of one of our methods the library calls: no exception may
// unwind through the library's frames, so each becomes a result code.
template <class Body>
HRESULT guarded(Body body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    } catch (...) {
        return kFail;
    }
}

// Makes an object of one of our classes; the ComPtr holds its first reference.
template <class T, class... Args>
ComPtr<T> makeCom(Args&&... args) {
    return ComPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace orvo::archive::sz

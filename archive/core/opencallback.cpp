/*
 * Answers the library's questions while an archive opens. Both progress calls only check for
 * cancellation, and the password question goes to the PasswordSource. kpidName is the only
 * property given, as the archive's name in a library string. Every request for another volume is
 * answered kFalse with no stream.
 */
#include "archive/core/opencallback.h"

#include "archive/core/passwordsource.h"
#include "archive/core/sevenziplib.h"
#include "base/job.h"

namespace orvo::archive {

sz::HRESULT OpenCallback::SetTotal(const std::uint64_t*, const std::uint64_t*) {
    return job_.cancelled() ? sz::kAbort : sz::kOk;
}

sz::HRESULT OpenCallback::SetCompleted(const std::uint64_t*, const std::uint64_t*) {
    return job_.cancelled() ? sz::kAbort : sz::kOk;
}

sz::HRESULT OpenCallback::CryptoGetTextPassword(sz::BSTR* password) { return passwords_.answer(password); }

sz::HRESULT OpenCallback::GetProperty(sz::PROPID propId, sz::PROPVARIANT* value) {
    // VT_EMPTY is set first, so any property not answered and a failed allocation both leave the
    // value empty.
    value->vt = sz::VT_EMPTY;
    if (propId != sz::kpidName) return sz::kOk;
    return sz::guarded([&] {
        value->bstrVal = lib_.allocString(archiveName_);
        if (!value->bstrVal) return sz::kOutOfMemory;
        value->vt = sz::VT_BSTR;
        return sz::kOk;
    });
}

sz::HRESULT OpenCallback::GetStream(const wchar_t*, sz::IInStream** stream) {
    *stream = nullptr;
    return sz::kFalse;
}

sz::HRESULT OpenCallback::SetSubArchiveName(const wchar_t*) { return sz::kOk; }

}  // namespace orvo::archive

/*
 * Answers the library's password requests under one mutex, with the password given up front or
 * else one asked through the job's prompts. asked() and cancelled() report afterwards whether a
 * request came and whether it was refused.
 */
#include "archive/core/passwordsource.h"

#include "archive/core/sevenziplib.h"
#include "base/job.h"
#include "base/prompts.h"

namespace orvo::archive {

sz::HRESULT PasswordSource::answer(sz::BSTR* out) {
    *out = nullptr;
    std::lock_guard lock(mutex_);
    asked_ = true;
    if (cancelled_) return sz::kAbort;
    if (!password_ && !job_.cancelled()) {
        try {
            password_ = job_.prompts().password(kCaption, kText);
        } catch (const base::JobCancelled&) {
            // The runner ends an open question this way when the job is cancelled.
        }
    }
    // No password here means the question was refused or the job was cancelled; this is
    // remembered, so later requests abort without asking again.
    if (!password_) {
        cancelled_ = true;
        return sz::kAbort;
    }
    *out = lib_.allocString(*password_);
    return *out ? sz::kOk : sz::kOutOfMemory;
}

bool PasswordSource::asked() const {
    std::lock_guard lock(mutex_);
    return asked_;
}

bool PasswordSource::cancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
}

}  // namespace orvo::archive

#pragma once
// The password the library asks for while it opens or decodes an archive:
// the one given with the command, or else asked once through the job's prompts.
#include "archive/core/archivetexts.h"
#include "archive/core/comapi.h"

#include <mutex>
#include <optional>
#include <string>

namespace base {
class JobContext;
}

namespace orvo::archive {

class SevenZipLibrary;

class PasswordSource {
public:
    // Caption and text of the question (the wrong-password dialog's words).
    static constexpr const char* kCaption = texts::kInvalidPasswordCaption;
    static constexpr const char* kText = texts::kInvalidPasswordText;

    PasswordSource(const SevenZipLibrary& lib, std::optional<std::string> given, base::JobContext& job)
        : lib_(lib), password_(std::move(given)), job_(job) {}

    // The library's request: a new string of its own allocator, or "aborted"
    // when the user cancels the question.
    sz::HRESULT answer(sz::BSTR* out);
    bool asked() const;
    bool cancelled() const;

private:
    const SevenZipLibrary& lib_;
    std::optional<std::string> password_;
    base::JobContext& job_;
    mutable std::mutex mutex_;
    bool asked_ = false;
    bool cancelled_ = false;
};

}  // namespace orvo::archive

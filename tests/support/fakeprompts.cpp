/*
 * Every call is appended to the asked list under one mutex, and each question takes the front of
 * the script queue and checks that its variant holds the question's return type. Messages never
 * use up a script entry. The lock covers both the recording and the pop, so questions asked from
 * several threads still pair with answers in one order.
 */
#include "tests/support/fakeprompts.h"

#include <gtest/gtest.h>

namespace testsupport {

void FakePrompts::script(Answer answer) {
    std::lock_guard lock(mutex_);
    script_.push_back(std::move(answer));
}

std::vector<FakePrompts::Asked> FakePrompts::asked() const {
    std::lock_guard lock(mutex_);
    return asked_;
}

std::vector<std::string> FakePrompts::texts() const {
    std::vector<std::string> out;
    // asked() copies the list under the lock, so texts() works on a snapshot and never holds the
    // mutex itself.
    for (const Asked& a : asked()) out.push_back(a.text);
    return out;
}

size_t FakePrompts::unanswered() const {
    std::lock_guard lock(mutex_);
    return script_.size();
}

void FakePrompts::record(const char* kind, const std::string& caption, const std::string& text) {
    std::lock_guard lock(mutex_);
    asked_.push_back({kind, caption, text});
}

template <class T>
T FakePrompts::answer(const char* kind, const std::string& caption, const std::string& text, T fallback) {
    std::lock_guard lock(mutex_);
    // The question is recorded before the script is checked, so an unscripted or mismatched
    // question still shows up in asked().
    asked_.push_back({kind, caption, text});
    if (script_.empty()) {
        ADD_FAILURE() << "unscripted " << kind << " question: " << text;
        return fallback;
    }
    // The entry is popped even when its type does not fit, so one mismatch fails the test without
    // shifting later answers onto the wrong questions.
    Answer next = std::move(script_.front());
    script_.pop_front();
    if (const T* a = std::get_if<T>(&next)) return *a;
    ADD_FAILURE() << "the scripted answer does not fit the " << kind << " question: " << text;
    return fallback;
}

void FakePrompts::information(const std::string& caption, const std::string& text) {
    record("information", caption, text);
}
void FakePrompts::warning(const std::string& caption, const std::string& text) { record("warning", caption, text); }
void FakePrompts::error(const std::string& caption, const std::string& text) { record("error", caption, text); }

bool FakePrompts::yesNo(const std::string& caption, const std::string& text) {
    return answer<bool>("yesNo", caption, text, false);
}
base::YesNoCancel FakePrompts::yesNoCancel(const std::string& caption, const std::string& text) {
    return answer<base::YesNoCancel>("yesNoCancel", caption, text, base::YesNoCancel::Cancel);
}
base::OverwriteAnswer FakePrompts::overwrite(const std::string& caption, const std::string& text) {
    return answer<base::OverwriteAnswer>("overwrite", caption, text, base::OverwriteAnswer::None);
}
std::optional<std::string> FakePrompts::password(const std::string& caption, const std::string& text) {
    return answer<std::optional<std::string>>("password", caption, text, std::nullopt);
}
base::RetryAnswer FakePrompts::retryIgnoreAbort(const std::string& caption, const std::string& text) {
    return answer<base::RetryAnswer>("retryIgnoreAbort", caption, text, base::RetryAnswer::Abort);
}
bool FakePrompts::retryCancel(const std::string& caption, const std::string& text) {
    return answer<bool>("retryCancel", caption, text, false);
}

}  // namespace testsupport

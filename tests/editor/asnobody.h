#pragma once
// Runs a check the way an ordinary user would meet it. Tests run as root
// here, and root writes into read-only folders; a forked child that has
// dropped to "nobody" does not. Without root the check runs in place.
#include <functional>

namespace editortest {

// The check's result (true = passed); false also when the child could not
// drop its privileges or died.
bool runAsNobody(const std::function<bool()>& check);

}  // namespace editortest

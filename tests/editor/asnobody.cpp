/*
 * Runs the check directly when not root. Otherwise it forks a child that drops its supplementary
 * groups, then its group ids, then its user ids to kNobody, and the child reports the check's
 * result through its exit status.
 */
#include "tests/editor/asnobody.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace editortest {

bool runAsNobody(const std::function<bool()>& check) {
    if (::geteuid() != 0) return check();
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        constexpr uid_t kNobody = 65534;
        // The order matters: once the user ids are dropped, the child could no longer change its
        // groups.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
            ::setresuid(kNobody, kNobody, kNobody) != 0)
            ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return false;
    // Only a normal exit with status 0 counts as passed; a check failure (1), a failed drop (2) or
    // death by a signal all give false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace editortest

/*
 * Calls getrandom until all n bytes are filled, since a call may return fewer. EINTR retries; any
 * other error throws.
 */
#include "zip/write/randombytes.h"

#include "zip/zipexceptions.h"

#include <cerrno>
#include <sys/random.h>

namespace orvo::zip {

void fillRandom(uint8_t* out, size_t n) {
    size_t done = 0;
    while (done < n) {
        ssize_t got = ::getrandom(out + done, n - done, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw EOrvoZipException("No random bytes available for encryption");
        }
        done += size_t(got);
    }
}

}  // namespace orvo::zip

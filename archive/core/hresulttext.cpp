/*
 * Turns the library's result codes into sentences. hresultText gives fixed text for the handful of
 * named codes. It recovers an operating-system error number from codes of the 0x8007xxxx family,
 * and prints any other code in hex. operationResultText words the outcome the library reports for
 * one item; callers can say whether the item was encrypted and whether the RAR codec is missing,
 * so the likeliest cause is named.
 */
#include "archive/core/hresulttext.h"

#include <cstdio>
#include <cstring>

namespace orvo::archive {

std::string hresultText(sz::HRESULT code) {
    switch (code) {
    case sz::kOk: return "The operation completed successfully.";
    case sz::kFalse: return "The data is not of the expected format.";
    case sz::kNotImpl: return "Not implemented.";
    case sz::kNoInterface: return "No such interface supported.";
    case sz::kAbort: return "Operation aborted.";
    case sz::kFail: return "Unspecified error.";
    case sz::kOutOfMemory: return "Not enough memory.";
    case sz::kInvalidArg: return "The parameter is incorrect.";
    default: break;
    }
    // Codes of the 0x8007xxxx family carry an operating-system error number.
    if ((std::uint32_t(code) & 0xFFFF0000u) == 0x80070000u) return std::strerror(int(code & 0xFFFF));
    // Example: a code of 0x80010000 matches no case and is not of the 0x8007 family, so it reads
    // "Error 0x80010000."; those 17 characters fit well inside the 32-byte buffer.
    char buf[32];
    std::snprintf(buf, sizeof buf, "Error 0x%08X.", unsigned(code));
    return buf;
}

std::string operationResultText(std::int32_t result, bool encrypted, bool rarCodecMissing) {
    switch (result) {
    case sz::kResUnsupportedMethod:
        return rarCodecMissing ? "unsupported compression method: this machine's 7-Zip library has no RAR codec"
                               : "unsupported compression method";
    // A data or CRC error on an encrypted item most often comes from a wrong key, so the hint is
    // added only when encrypted is true.
    case sz::kResDataError: return encrypted ? "data error (wrong password?)" : "data error";
    case sz::kResCrcError: return encrypted ? "CRC error (wrong password?)" : "CRC error";
    case sz::kResWrongPassword: return "wrong password";
    case sz::kResUnavailable: return "data unavailable (a part of the archive is missing)";
    case sz::kResUnexpectedEnd: return "unexpected end of data";
    case sz::kResDataAfterEnd: return "data after the end of the item";
    case sz::kResIsNotArc: return "not an archive";
    case sz::kResHeadersError: return "headers error";
    // Results with no case fall back to their number, e.g. 42 gives "error 42".
    default: return "error " + std::to_string(result);
    }
}

}  // namespace orvo::archive

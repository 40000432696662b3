#pragma once
// Failures of the unpack path that end it as a whole; the texts are the ones
// the user sees. Failures of single items are collected in the report instead.
#include <stdexcept>
#include <string>

namespace orvo::archive {

class EUnpackError : public std::runtime_error {
public:
    explicit EUnpackError(const std::string& text) : std::runtime_error(text) {}
};

// The 7-Zip library is missing, cannot be loaded, or is not one we can use.
class ESevenZipLibrary : public EUnpackError {
    using EUnpackError::EUnpackError;
};

// The archive's extension is in no format table.
class EArchiveTypeNotSupported : public EUnpackError {
public:
    EArchiveTypeNotSupported() : EUnpackError("\r\nArchive type not supported.") {}
};

// The archive file cannot be read or the library cannot open it as its type.
class EArchiveOpen : public EUnpackError {
    using EUnpackError::EUnpackError;
};

}  // namespace orvo::archive

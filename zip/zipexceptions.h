#pragma once
// Every failure of the zip engine is one of these; the texts are the ones the
// user sees.
#include <stdexcept>
#include <string>

namespace orvo::zip {

class EOrvoZipException : public std::runtime_error {
public:
    explicit EOrvoZipException(const std::string& text) : std::runtime_error(text) {}
};

#define ORVO_ZIP_EXCEPTION(Name, DefaultText)                                            \
    class Name : public EOrvoZipException {                                               \
    public:                                                                               \
        explicit Name(const std::string& text = DefaultText) : EOrvoZipException(text) {} \
    };

ORVO_ZIP_EXCEPTION(EListError, "Duplicate Object index")
ORVO_ZIP_EXCEPTION(EUserCanceled, "User Aborted Operation")
ORVO_ZIP_EXCEPTION(EIncompleteZip, "Incomplete Zip File")
ORVO_ZIP_EXCEPTION(ENotAZipFile, "Not a valid zip file!")
ORVO_ZIP_EXCEPTION(EBadZipFile, "Not a valid zip file!")
ORVO_ZIP_EXCEPTION(EFatalUnzipError, "Premature end of file reached")
ORVO_ZIP_EXCEPTION(EBiggerThanUncompressed, "File is larger than uncompressed size!")
ORVO_ZIP_EXCEPTION(ECantWriteUCF, "Cant write uncompressed file")
ORVO_ZIP_EXCEPTION(EZCompressionError, "error")
ORVO_ZIP_EXCEPTION(ENotEnoughRoom, "Not enough room to write archive")
// The archive file itself cannot be opened or read (path and reason in the text).
ORVO_ZIP_EXCEPTION(EZipFileError, "Cannot open the zip file")

#undef ORVO_ZIP_EXCEPTION

// "Index %d is out of range"
EListError indexOutOfRange(long long index);

}  // namespace orvo::zip

/*
 * Declares the library's interfaces, result codes, property ids and value types so that our
 * callbacks and the loaded library agree on binary layout. Each interface is an abstract class of
 * pure virtual methods with a static iid. Derived interfaces name their base as Parent, so a query
 * by iid is also answered for the base. The GUID and PROPVARIANT sizes are checked at compile time
 * because both are shared by raw layout.
 */
#pragma once
// Our declarations of the 7-Zip library's COM-style interfaces, written from
// their published descriptions. In the Linux build of the library IUnknown has
// no virtual destructor, so every vtable is QueryInterface, AddRef, Release and
// then the interface's own methods in their published order; the library's
// module property "interface type" confirms that layout when it is loaded.
// Strings are 4-byte wchar_t BSTRs and PROPVARIANT is 16 bytes.
#include <cstdint>
#include <cstring>

namespace orvo::archive::sz {

using HRESULT = std::int32_t;
using PROPID = std::uint32_t;
using VARTYPE = std::uint16_t;
using BSTR = wchar_t*;

// kOk and kFalse are the non-negative results; every failure code below has the top bit set and so
// is negative as an int32.
constexpr HRESULT kOk = 0;
constexpr HRESULT kFalse = 1;
constexpr HRESULT kNotImpl = HRESULT(0x80004001u);
constexpr HRESULT kNoInterface = HRESULT(0x80004002u);
constexpr HRESULT kAbort = HRESULT(0x80004004u);
constexpr HRESULT kFail = HRESULT(0x80004005u);
constexpr HRESULT kOutOfMemory = HRESULT(0x8007000Eu);
constexpr HRESULT kInvalidArg = HRESULT(0x80070057u);

// Field widths of 4+2+2+8 bytes fill exactly 16 bytes with no padding.
struct GUID {
    std::uint32_t d1;
    std::uint16_t d2;
    std::uint16_t d3;
    std::uint8_t d4[8];
};
// A byte comparison is exact here only because no padding lies between or after the fields.
inline bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
static_assert(sizeof(GUID) == 16);

// Interface ids: {23170F69-40C1-278A-0000-000gg0ss0000}, group gg, id ss.
constexpr GUID interfaceId(std::uint8_t group, std::uint8_t sub) {
    // Puts group and sub into d4 bytes 3 and 5, so interfaceId(0x06, 0x60) gives d4
    // {0,0,0,0x06,0,0x60,0,0}.
    return {0x23170F69, 0x40C1, 0x278A, {0, 0, 0, group, 0, sub, 0, 0}};
}
// Format class ids: {23170F69-40C1-278A-1000-000110ff0000}, format ff.
constexpr GUID formatClassId(std::uint8_t format) {
    // Only d4[5] depends on the argument, so two format ids are equal exactly when their format
    // bytes are.
    return {0x23170F69, 0x40C1, 0x278A, {0x10, 0, 0, 0x01, 0x10, format, 0, 0}};
}

// A subset of the variant tags; vt selects which union member of PROPVARIANT is meaningful.
enum VarType : VARTYPE {
    VT_EMPTY = 0,
    VT_BSTR = 8,
    VT_BOOL = 11,
    VT_UI4 = 19,
    VT_UI8 = 21,
    VT_FILETIME = 64,
};

// VT_BSTR uses bstrVal, VT_BOOL uses boolVal, VT_UI4 uses ulVal, VT_UI8 uses uhVal and VT_FILETIME
// uses filetime; VT_EMPTY leaves none meaningful.
struct PROPVARIANT {
    VARTYPE vt = VT_EMPTY;
    std::uint16_t reserved1 = 0, reserved2 = 0, reserved3 = 0;
    union {
        std::uint32_t ulVal;
        std::uint64_t uhVal;
        std::int16_t boolVal;  // VARIANT_TRUE is -1
        BSTR bstrVal;
        std::uint64_t filetime;
    };
    // Zeroes all eight union bytes through the widest member, so an unset value reads as 0 under
    // any tag.
    PROPVARIANT() : uhVal(0) {}
};
// Two bytes of tag, six reserved and eight of union, the layout in which the library fills values
// in place.
static_assert(sizeof(PROPVARIANT) == 16);

// Item properties (published property ids).
enum PropId : PROPID {
    kpidPath = 3,
    kpidName = 4,
    kpidIsDir = 6,
    kpidSize = 7,
    kpidAttrib = 9,
    kpidMTime = 12,
    kpidEncrypted = 15,
    kpidMethod = 22,
    kpidPosixAttrib = 53,
    kpidSymLink = 54,
    kpidErrorFlags = 71,
    kpidHardLink = 90,
};

// The 16 bits above the Windows attributes hold a Unix mode when this bit is set.
constexpr std::uint32_t kAttribUnixExtension = 0x8000;

// Archive-level error flags (kpidErrorFlags).
enum ErrorFlag : std::uint32_t {
    // Bits of one mask that can be set together, so each must be tested with & rather than
    // compared with ==.
    kErrIsNotArc = 1u << 0,
    kErrHeadersError = 1u << 1,
    kErrEncryptedHeadersError = 1u << 2,
    kErrUnavailableStart = 1u << 3,
    kErrUnconfirmedStart = 1u << 4,
    kErrUnexpectedEnd = 1u << 5,
    kErrDataAfterEnd = 1u << 6,
    kErrUnsupportedFeature = 1u << 7,
    kErrUnsupportedMethod = 1u << 8,
    kErrDataError = 1u << 9,
    kErrCrcError = 1u << 10,
};

// GetStream's askMode: ExtractCallback hands out an output stream only for kAskExtract and treats
// kAskSkip items as settled.
enum AskMode : std::int32_t { kAskExtract = 0, kAskTest = 1, kAskSkip = 2, kAskReadExternal = 3 };

// The per-item result given to SetOperationResult; anything but kResOk makes ExtractCallback
// discard the item's temporary file.
enum OperationResult : std::int32_t {
    kResOk = 0,
    kResUnsupportedMethod = 1,
    kResDataError = 2,
    kResCrcError = 3,
    kResUnavailable = 4,
    kResUnexpectedEnd = 5,
    kResDataAfterEnd = 6,
    kResIsNotArc = 7,
    kResHeadersError = 8,
    kResWrongPassword = 9,
};

// Handler (format) properties for GetHandlerProperty2.
enum HandlerProp : PROPID { kHandlerName = 0, kHandlerClassId = 1, kHandlerExtension = 2, kHandlerAddExtension = 3 };
// Codec properties for GetMethodProperty.
enum MethodProp : PROPID { kMethodId = 0, kMethodName = 1 };
// Module properties for GetModuleProp.
enum ModuleProp : PROPID { kModuleInterfaceType = 0, kModuleVersion = 1 };

// --- interfaces -------------------------------------------------------------

class IUnknown {
public:
    // These three come first in every interface's vtable, so their order here must not change.
    virtual HRESULT QueryInterface(const GUID& iid, void** out) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;
    // ComObject answers this id with the IUnknown part of its first listed interface.
    static constexpr GUID iid = {0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

protected:
    // Protected and non-virtual, so no destructor slot enters the vtable and no caller deletes
    // through an interface pointer; objects end only through Release.
    ~IUnknown() = default;
};

class IProgress : public IUnknown {
public:
    virtual HRESULT SetTotal(std::uint64_t total) = 0;
    virtual HRESULT SetCompleted(const std::uint64_t* completed) = 0;
    static constexpr GUID iid = interfaceId(0x00, 0x05);

protected:
    ~IProgress() = default;
};

class ISequentialInStream : public IUnknown {
public:
    virtual HRESULT Read(void* data, std::uint32_t size, std::uint32_t* processed) = 0;
    static constexpr GUID iid = interfaceId(0x03, 0x01);

protected:
    ~ISequentialInStream() = default;
};

class ISequentialOutStream : public IUnknown {
public:
    virtual HRESULT Write(const void* data, std::uint32_t size, std::uint32_t* processed) = 0;
    static constexpr GUID iid = interfaceId(0x03, 0x02);

protected:
    ~ISequentialOutStream() = default;
};

// Parent lets ComObject's QueryInterface answer an ISequentialInStream request with the same
// object.
class IInStream : public ISequentialInStream {
public:
    using Parent = ISequentialInStream;
    virtual HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) = 0;
    static constexpr GUID iid = interfaceId(0x03, 0x03);

protected:
    ~IInStream() = default;
};

class IOutStream : public ISequentialOutStream {
public:
    using Parent = ISequentialOutStream;
    virtual HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) = 0;
    virtual HRESULT SetSize(std::uint64_t newSize) = 0;
    static constexpr GUID iid = interfaceId(0x03, 0x04);

protected:
    ~IOutStream() = default;
};

class IStreamGetSize : public IUnknown {
public:
    virtual HRESULT GetSize(std::uint64_t* size) = 0;
    static constexpr GUID iid = interfaceId(0x03, 0x06);

protected:
    ~IStreamGetSize() = default;
};

class IOutStreamFlush : public IUnknown {
public:
    virtual HRESULT Flush() = 0;
    static constexpr GUID iid = interfaceId(0x03, 0x07);

protected:
    ~IOutStreamFlush() = default;
};

class ICryptoGetTextPassword : public IUnknown {
public:
    // ExtractCallback passes this straight to its PasswordSource, which fills the BSTR.
    virtual HRESULT CryptoGetTextPassword(BSTR* password) = 0;
    static constexpr GUID iid = interfaceId(0x05, 0x10);

protected:
    ~ICryptoGetTextPassword() = default;
};

class IArchiveOpenCallback : public IUnknown {
public:
    virtual HRESULT SetTotal(const std::uint64_t* files, const std::uint64_t* bytes) = 0;
    virtual HRESULT SetCompleted(const std::uint64_t* files, const std::uint64_t* bytes) = 0;
    static constexpr GUID iid = interfaceId(0x06, 0x10);

protected:
    ~IArchiveOpenCallback() = default;
};

class IArchiveExtractCallback : public IProgress {
public:
    using Parent = IProgress;
    // ExtractCallback sets *stream to null before deciding and leaves it null for items it refuses
    // while still returning kOk.
    virtual HRESULT GetStream(std::uint32_t index, ISequentialOutStream** stream, std::int32_t askMode) = 0;
    virtual HRESULT PrepareOperation(std::int32_t askMode) = 0;
    // ExtractCallback applies the result to the item it last opened through GetStream.
    virtual HRESULT SetOperationResult(std::int32_t result) = 0;
    static constexpr GUID iid = interfaceId(0x06, 0x20);

protected:
    ~IArchiveExtractCallback() = default;
};

class IArchiveOpenVolumeCallback : public IUnknown {
public:
    virtual HRESULT GetProperty(PROPID propId, PROPVARIANT* value) = 0;
    virtual HRESULT GetStream(const wchar_t* name, IInStream** stream) = 0;
    static constexpr GUID iid = interfaceId(0x06, 0x30);

protected:
    ~IArchiveOpenVolumeCallback() = default;
};

class IInArchiveGetStream : public IUnknown {
public:
    virtual HRESULT GetStream(std::uint32_t index, ISequentialInStream** stream) = 0;
    static constexpr GUID iid = interfaceId(0x06, 0x40);

protected:
    ~IInArchiveGetStream() = default;
};

class IArchiveOpenSetSubArchiveName : public IUnknown {
public:
    virtual HRESULT SetSubArchiveName(const wchar_t* name) = 0;
    static constexpr GUID iid = interfaceId(0x06, 0x50);

protected:
    ~IArchiveOpenSetSubArchiveName() = default;
};

class IInArchive : public IUnknown {
public:
    virtual HRESULT Open(IInStream* stream, const std::uint64_t* maxCheckStartPosition,
                         IArchiveOpenCallback* callback) = 0;
    virtual HRESULT Close() = 0;
    virtual HRESULT GetNumberOfItems(std::uint32_t* count) = 0;
    virtual HRESULT GetProperty(std::uint32_t index, PROPID propId, PROPVARIANT* value) = 0;
    virtual HRESULT Extract(const std::uint32_t* indices, std::uint32_t count, std::int32_t testMode,
                            IArchiveExtractCallback* callback) = 0;
    virtual HRESULT GetArchiveProperty(PROPID propId, PROPVARIANT* value) = 0;
    virtual HRESULT GetNumberOfProperties(std::uint32_t* count) = 0;
    virtual HRESULT GetPropertyInfo(std::uint32_t index, BSTR* name, PROPID* propId, VARTYPE* type) = 0;
    virtual HRESULT GetNumberOfArchiveProperties(std::uint32_t* count) = 0;
    virtual HRESULT GetArchivePropertyInfo(std::uint32_t index, BSTR* name, PROPID* propId, VARTYPE* type) = 0;
    static constexpr GUID iid = interfaceId(0x06, 0x60);

protected:
    ~IInArchive() = default;
};

// Opening from a stream that cannot seek (a tar inside a compressed stream).
class IArchiveOpenSeq : public IUnknown {
public:
    virtual HRESULT OpenSeq(ISequentialInStream* stream) = 0;
    static constexpr GUID iid = interfaceId(0x06, 0x61);

protected:
    ~IArchiveOpenSeq() = default;
};

}  // namespace orvo::archive::sz

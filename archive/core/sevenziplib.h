#pragma once
// The 7-Zip library, loaded by absolute path with dlopen: its exports, the
// formats and codecs it offers, and its own string and value allocator (what
// it hands us is freed by it, what we hand it is allocated by it).
#include "archive/core/comobject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvo::archive {

class SevenZipLibrary {
public:
    static constexpr const char* kSystemPath = "/usr/lib/p7zip/7z.so";

    // "7z.so" in the program's folder when it exists there, else the system copy.
    static std::string locate(const std::string& programFolder);
    // Whether locate() names a file that exists.
    static bool found(const std::string& programFolder);

    // Loads and checks the library; throws ESevenZipLibrary.
    explicit SevenZipLibrary(const std::string& path);
    ~SevenZipLibrary();
    SevenZipLibrary(const SevenZipLibrary&) = delete;
    SevenZipLibrary& operator=(const SevenZipLibrary&) = delete;

    const std::string& path() const { return path_; }

    struct Format {
        std::string name;
        sz::GUID classId;
        std::vector<std::string> extensions;  // lower case, without dot
        // Per extension, what the content is when unpacked (".tar" for
        // "tgz"), or "*" for nothing more.
        std::vector<std::string> addExtensions;
    };
    const std::vector<Format>& formats() const { return formats_; }
    const std::vector<std::string>& codecNames() const { return codecs_; }

    // A new archive object of the format; throws EArchiveOpen on failure.
    sz::ComPtr<sz::IInArchive> createInArchive(const sz::GUID& formatClass) const;

    sz::BSTR allocString(std::string_view utf8) const;
    void freeString(sz::BSTR s) const;
    void clear(sz::PROPVARIANT& v) const;

private:
    using CreateObjectFn = sz::HRESULT (*)(const sz::GUID*, const sz::GUID*, void**);
    using CountFn = sz::HRESULT (*)(std::uint32_t*);
    using IndexedPropFn = sz::HRESULT (*)(std::uint32_t, sz::PROPID, sz::PROPVARIANT*);
    using ModulePropFn = sz::HRESULT (*)(sz::PROPID, sz::PROPVARIANT*);
    using AllocStringFn = sz::BSTR (*)(const wchar_t*);
    using FreeStringFn = void (*)(sz::BSTR);
    using VariantClearFn = sz::HRESULT (*)(sz::PROPVARIANT*);

    void* symbol(const char* name) const;
    template <class Each>
    void forEachEntry(const char* countName, const char* propName, Each each);
    void readFormats();
    void readCodecs();

    std::string path_;
    void* handle_ = nullptr;
    CreateObjectFn createObject_ = nullptr;
    AllocStringFn allocString_ = nullptr;
    FreeStringFn freeString_ = nullptr;
    VariantClearFn variantClear_ = nullptr;
    std::vector<Format> formats_;
    std::vector<std::string> codecs_;
};

// A value the library filled in, cleared by the library's own VariantClear.
class LibraryValue {
public:
    explicit LibraryValue(const SevenZipLibrary& lib) : lib_(lib) {}
    ~LibraryValue() { lib_.clear(v_); }
    LibraryValue(const LibraryValue&) = delete;
    LibraryValue& operator=(const LibraryValue&) = delete;

    sz::PROPVARIANT* out() {
        lib_.clear(v_);
        return &v_;
    }
    std::optional<std::string> text() const;
    std::optional<bool> flag() const;
    std::optional<std::uint64_t> number() const;
    // The raw bytes of a binary string (class ids come this way).
    std::string bytes() const;

private:
    const SevenZipLibrary& lib_;
    sz::PROPVARIANT v_;
};

// Library text (4-byte wchar_t) to UTF-8 and back.
std::string wideToUtf8(const wchar_t* text);
std::wstring utf8ToWide(std::string_view utf8);

}  // namespace orvo::archive

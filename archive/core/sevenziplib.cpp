/*
 * Loads the 7-Zip library with dlopen, checks its exports in the constructor, and reads its format
 * and codec tables once, so formats() and codecNames() are plain lookups afterwards. Strings and
 * variants that cross the boundary use the library's own SysAllocString, SysFreeString and
 * VariantClear. LibraryValue wraps a PROPVARIANT so that every reuse and every destruction clears
 * it through the library. The free functions convert text between UTF-8 and the library's 4-byte
 * wchar_t strings.
 */
#include "archive/core/sevenziplib.h"

#include "archive/core/hresulttext.h"
#include "archive/core/unpackerrors.h"
#include "base/utf8.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace orvo::archive {

namespace {

bool isFile(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Splits on single spaces, drops empty runs and lower-cases each word. The appended space flushes
// the last word, so "TGZ  Tar" gives {"tgz", "tar"}.
std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string cur;
    for (char c : text + ' ') {
        if (c == ' ') {
            if (!cur.empty()) words.push_back(base::utf8::toLower(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    return words;
}

}  // namespace

std::string SevenZipLibrary::locate(const std::string& programFolder) {
    if (!programFolder.empty()) {
        // A slash is added only when the folder lacks one, so "/opt/app" and "/opt/app/" both give
        // "/opt/app/7z.so".
        std::string beside = programFolder + (programFolder.back() == '/' ? "" : "/") + "7z.so";
        if (isFile(beside)) return beside;
    }
    // The system path is returned without checking that it exists; found() is the call that
    // checks.
    return kSystemPath;
}

bool SevenZipLibrary::found(const std::string& programFolder) { return isFile(locate(programFolder)); }

SevenZipLibrary::SevenZipLibrary(const std::string& path) : path_(path) {
    // Local binding: the library exports thousands of its own C++ symbols.
    handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw ESevenZipLibrary("Error loading library " + path);
    // Every check below throws inside this try. The handler closes the library itself because a
    // destructor does not run for an object whose constructor threw.
    try {
        createObject_ = reinterpret_cast<CreateObjectFn>(symbol("CreateObject"));
        if (!createObject_) throw ESevenZipLibrary(path + " is not a 7z library");
        // This export only shows that the library handles formats; the format table itself is read
        // through GetHandlerProperty2.
        if (!symbol("GetHandlerProperty")) throw ESevenZipLibrary(path + " is not a Format library");
        allocString_ = reinterpret_cast<AllocStringFn>(symbol("SysAllocString"));
        freeString_ = reinterpret_cast<FreeStringFn>(symbol("SysFreeString"));
        variantClear_ = reinterpret_cast<VariantClearFn>(symbol("VariantClear"));
        if (!allocString_ || !freeString_ || !variantClear_) throw ESevenZipLibrary(path + " is not a 7z library");
        // Interface type 0 is the layout our declarations have (no virtual
        // destructor in IUnknown). A library without the export predates the
        // other layout.
        if (auto moduleProp = reinterpret_cast<ModulePropFn>(symbol("GetModuleProp"))) {
            sz::PROPVARIANT v;
            // Only a successful call that returns a 4-byte unsigned 0 passes; any other answer
            // refuses the library.
            if (moduleProp(sz::kModuleInterfaceType, &v) != sz::kOk || v.vt != sz::VT_UI4 || v.ulVal != 0)
                throw ESevenZipLibrary(path + " uses an interface layout this program cannot call");
        }
        // The tables are read last because LibraryValue clears through variantClear_, which must
        // already be resolved.
        readFormats();
        readCodecs();
    } catch (...) {
        ::dlclose(handle_);
        throw;
    }
}

SevenZipLibrary::~SevenZipLibrary() { ::dlclose(handle_); }

void* SevenZipLibrary::symbol(const char* name) const { return ::dlsym(handle_, name); }

// Lists the library exports as a count and a property getter per entry.
template <class Each>
void SevenZipLibrary::forEachEntry(const char* countName, const char* propName, Each each) {
    auto count = reinterpret_cast<CountFn>(symbol(countName));
    auto prop = reinterpret_cast<IndexedPropFn>(symbol(propName));
    std::uint32_t n = 0;
    // A missing count or getter export, or a failing count, leaves the table empty rather than
    // throwing.
    if (!count || !prop || count(&n) != sz::kOk) return;
    for (std::uint32_t i = 0; i < n; ++i) {
        // The value of property `id` of this entry, cleared by the library.
        auto get = [&](sz::PROPID id, LibraryValue& v) { return prop(i, id, v.out()) == sz::kOk; };
        each(get);
    }
}

void SevenZipLibrary::readFormats() {
    forEachEntry("GetNumberOfFormats", "GetHandlerProperty2", [&](auto get) {
        LibraryValue name(*this), id(*this), ext(*this), addExt(*this);
        // Entries without a name or class id are skipped.
        if (!get(sz::kHandlerName, name) || !get(sz::kHandlerClassId, id)) return;
        const std::string idBytes = id.bytes();
        // The id must be exactly GUID-sized. Any other length skips the entry, so a partial id is
        // never copied.
        if (idBytes.size() != sizeof(sz::GUID)) return;
        Format f;
        f.name = name.text().value_or("");
        std::memcpy(&f.classId, idBytes.data(), sizeof f.classId);
        // When the extension properties are missing, the lists stay empty.
        if (get(sz::kHandlerExtension, ext)) f.extensions = splitWords(ext.text().value_or(""));
        if (get(sz::kHandlerAddExtension, addExt)) f.addExtensions = splitWords(addExt.text().value_or(""));
        formats_.push_back(std::move(f));
    });
}

void SevenZipLibrary::readCodecs() {
    forEachEntry("GetNumberOfMethods", "GetMethodProperty", [&](auto get) {
        LibraryValue name(*this);
        // Only names that come back as strings are kept.
        if (get(sz::kMethodName, name))
            if (auto text = name.text()) codecs_.push_back(*text);
    });
}

sz::ComPtr<sz::IInArchive> SevenZipLibrary::createInArchive(const sz::GUID& formatClass) const {
    void* out = nullptr;
    sz::HRESULT hr = createObject_(&formatClass, &sz::IInArchive::iid, &out);
    // A success code with no object is reported as no-interface, so the message always names a
    // failure code.
    if (hr < 0 || !out) throw EArchiveOpen(hresultText(hr < 0 ? hr : sz::kNoInterface));
    return sz::ComPtr<sz::IInArchive>(static_cast<sz::IInArchive*>(out));
}

sz::BSTR SevenZipLibrary::allocString(std::string_view utf8) const {
    // The text is widened first. The result is allocated by the library and must go back through
    // freeString.
    return allocString_(utf8ToWide(utf8).c_str());
}

void SevenZipLibrary::freeString(sz::BSTR s) const {
    // A null string is a no-op.
    if (s) freeString_(s);
}

void SevenZipLibrary::clear(sz::PROPVARIANT& v) const {
    // Only non-empty values reach the library, and the type is reset afterwards, so a second clear
    // does not call it again.
    if (v.vt != sz::VT_EMPTY) variantClear_(&v);
    v.vt = sz::VT_EMPTY;
}

std::optional<std::string> LibraryValue::text() const {
    // A null or non-string value gives nullopt rather than an empty string, so callers can tell a
    // missing value from an empty one.
    if (v_.vt != sz::VT_BSTR || !v_.bstrVal) return std::nullopt;
    return wideToUtf8(v_.bstrVal);
}

std::optional<bool> LibraryValue::flag() const {
    if (v_.vt != sz::VT_BOOL) return std::nullopt;
    return v_.boolVal != 0;
}

std::optional<std::uint64_t> LibraryValue::number() const {
    // Both 4-byte and 8-byte unsigned values widen to 64 bits; any other type gives nullopt.
    if (v_.vt == sz::VT_UI4) return v_.ulVal;
    if (v_.vt == sz::VT_UI8) return v_.uhVal;
    return std::nullopt;
}

std::string LibraryValue::bytes() const {
    if (v_.vt != sz::VT_BSTR || !v_.bstrVal) return {};
    // A BSTR is preceded by its length in bytes.
    std::uint32_t len = 0;
    std::memcpy(&len, reinterpret_cast<const char*>(v_.bstrVal) - sizeof len, sizeof len);
    // The copy uses that length rather than stopping at a terminator, so zero bytes inside the
    // value, as in a class id, are kept.
    return std::string(reinterpret_cast<const char*>(v_.bstrVal), len);
}

std::string wideToUtf8(const wchar_t* text) {
    std::string out;
    if (!text) return out;
    for (; *text; ++text) {
        auto ch = static_cast<char32_t>(*text);
        // Each wchar_t is taken as one code point; anything beyond the Unicode range goes to the
        // encoder as U+FFFD.
        base::utf8::append(out, ch > 0x10FFFF ? char32_t(0xFFFD) : ch);
    }
    return out;
}

std::wstring utf8ToWide(std::string_view utf8) {
    std::wstring out;
    // Each decoded code point becomes one wchar_t, which fits because wchar_t is 4 bytes here.
    for (char32_t ch : base::utf8::codePoints(utf8)) out += static_cast<wchar_t>(ch);
    return out;
}

}  // namespace orvo::archive

#pragma once
// Reading and writing the editor's files: the whole file is read, its
// encoding found (textencoding.h) and its lines indexed (linebreaks.h);
// writing encodes the lines with the file's own break and replaces the file
// in one step.
#include "editor/core/linebreaks.h"
#include "editor/core/textdocument.h"
#include "editor/core/textencoding.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base { class JobContext; }

namespace editor {

// What tells one version of a file from the next: another program's write
// or a replacement changes at least one of these.
struct FileStamp {
    std::int64_t modifiedNs = 0;
    std::uint64_t size = 0;
    std::uint64_t inode = 0;
    std::uint64_t device = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file a path names now; nullopt when there is none.
std::optional<FileStamp> fileStamp(const std::string& path);

struct LoadedText {
    std::shared_ptr<const std::string> storage;  // the decoded text; the lines point into it
    std::vector<LineRef> lines;
    Encoding encoding = Encoding::Utf8;
    LineBreak lineBreak = kNewDocumentBreak;
    std::uint64_t fileSize = 0;
    FileStamp stamp;  // of the file as it was opened
};

// MemAvailable of /proc/meminfo in bytes; nullopt when it cannot be read.
std::optional<std::uint64_t> availableMemory();

// Reads and decodes a whole regular file. A file larger than
// `memoryAvailable` is refused before anything is read: here an allocation
// seldom fails, the process is killed instead. Progress and cancellation go
// through `job` when given. Throws base::IoError (with the reason the system
// gives, ENOMEM's for the size refusal) or base::JobCancelled.
LoadedText readTextFile(const std::string& path, base::JobContext* job = nullptr,
                        std::optional<std::uint64_t> memoryAvailable = std::nullopt);

// The document as file bytes: the mark, then the lines joined with
// `lineBreak` (none after the last). Characters Windows-1252 cannot hold
// become "?" and clear *lossless.
std::string encodeDocument(const TextDocument& doc, Encoding encoding, LineBreak lineBreak, bool* lossless = nullptr);

// Replaces the file through a temporary file in its folder (fsync, then
// rename), so a failed write leaves the old file as it was; the file keeps
// its mode, and a symbolic link is written through to the file it names.
// Throws base::IoError.
void writeTextFile(const std::string& path, std::string_view bytes);

// A read file as text to put into other text (Insert File, drops): every
// line followed by "\n", the last one too; a final break adds no empty line.
std::string textForInsert(const LoadedText& text);

}  // namespace editor

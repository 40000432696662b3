#pragma once
// The output layer of the writer: bytes appended to the new archive, and the
// one rewrite the writer needs (a local header whose sizes became known after
// its data). Every short or failed write raises ENotEnoughRoom, so the
// writing procedure has exactly one failure to clean up after. Tests derive
// from FileOutput to inject write errors.
#include "base/posixio.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvo::zip {

class ArchiveOutput {
public:
    virtual ~ArchiveOutput() = default;
    virtual void write(const void* data, size_t n) = 0;
    void write(std::string_view bytes) { write(bytes.data(), bytes.size()); }
    // Overwrites bytes already written; the append position does not move.
    virtual void writeAt(uint64_t offset, const void* data, size_t n) = 0;
    virtual uint64_t position() const = 0;
    // Drops everything from `offset` on: the append position goes back there.
    virtual void truncate(uint64_t offset) = 0;
    // Makes the content durable (fsync); called before the file is moved into place.
    virtual void finish() = 0;
};

class FileOutput : public ArchiveOutput {
public:
    // Takes ownership of an open, empty (or truncated) file.
    FileOutput(base::posixio::UniqueFd fd, std::string path) : fd_(std::move(fd)), path_(std::move(path)) {}
    void write(const void* data, size_t n) override;
    using ArchiveOutput::write;
    void writeAt(uint64_t offset, const void* data, size_t n) override;
    uint64_t position() const override { return pos_; }
    void truncate(uint64_t offset) override;
    void finish() override;
    const std::string& path() const { return path_; }

private:
    base::posixio::UniqueFd fd_;
    std::string path_;
    uint64_t pos_ = 0;
};

}  // namespace orvo::zip

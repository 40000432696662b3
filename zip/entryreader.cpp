/*
 * Reads one entry's data from a possibly multi-part archive. open() must succeed first, because it
 * sets dataDisk_ and dataOffset_, where passwordMatches and decode both start reading. decode
 * chains an archive source, an optional AES or traditional decryption source, the method decoder
 * and a CheckedOutput that enforces the declared size and computes the CRC.
 */
#include "zip/entryreader.h"

#include "zip/decoders.h"
#include "zip/entryoutput.h"
#include "zip/winzipaes.h"
#include "zip/zipcrypto.h"
#include "zip/zipexceptions.h"

namespace orvo::zip {

bool EntryReader::open() {
    uint32_t disk = entry_.startDisk32();
    uint64_t offset = entry_.localHeaderOffset64();
    std::string fixed = parts_.part(disk).readStringAt(offset, LocalHeader::kSize);
    if (fixed.size() < LocalHeader::kSize) {
        // An empty read in a single-part archive is fatal; a short read, or any failed read in a
        // multi-part archive, just means no header stands here.
        if (fixed.empty() && !parts_.isMultiPart()) throw EFatalUnzipError();
        return false;
    }
    auto h = LocalHeader::decode(fixed);
    if (!h) return false;
    // The local lengths count here, not the central ones.
    dataDisk_ = disk;
    // Example: a name of 8 bytes and an extra field of 4 put the data 12 bytes past the fixed
    // header part.
    dataOffset_ = offset + LocalHeader::kSize + h->nameLength + h->extraLength;
    return true;
}

size_t EntryReader::encryptionOverhead() const {
    // AES adds the salt, the two verifier bytes and the trailing authentication code around the
    // data; traditional encryption adds only its header.
    if (entry_.isAes()) return entry_.AesInfo->saltLength() + kAesVerifierSize + kAesAuthCodeSize;
    if (entry_.Flags & kFlagEncrypted) return kTraditionalHeaderSize;
    return 0;
}

bool EntryReader::passwordMatches(std::string_view password) {
    if (entry_.compressedSize64() < encryptionOverhead()) return false;
    if (entry_.isAes()) {
        size_t keyLen = entry_.AesInfo->keyLength();
        // A key length of zero marks an unrecognised AES strength.
        if (keyLen == 0 || password.size() > kAesMaxPassword) return false;
        size_t saltLen = entry_.AesInfo->saltLength();
        // Room for a salt of up to 16 bytes plus the verifier.
        uint8_t head[16 + kAesVerifierSize];
        EntryDataSource src(parts_, dataDisk_, dataOffset_, saltLen + kAesVerifierSize);
        size_t got = 0;
        while (got < saltLen + kAesVerifierSize) got += src.read(head + got, saltLen + kAesVerifierSize - got);
        AesKeys keys = deriveAesKeys(password, std::string_view(reinterpret_cast<char*>(head), saltLen), keyLen);
        // The derived verifier must equal the two bytes stored right after the salt.
        return keys.verifier[0] == head[saltLen] && keys.verifier[1] == head[saltLen + 1];
    }
    uint8_t head[kTraditionalHeaderSize];
    EntryDataSource src(parts_, dataDisk_, dataOffset_, kTraditionalHeaderSize);
    size_t got = 0;
    while (got < kTraditionalHeaderSize) got += src.read(head + got, kTraditionalHeaderSize - got);
    ZipCryptoKeys keys(password);
    // checkTraditionalHeader gets the check byte computed from the entry's flags, DOS time and
    // CRC.
    return checkTraditionalHeader(keys, head, traditionalCheckByte(entry_.Flags, entry_.DosDateTime, entry_.Crc32));
}

namespace {

void readExactly(ByteSource& src, uint8_t* buf, size_t n) {
    size_t got = 0;
    while (got < n) {
        size_t k = src.read(buf + got, n - got);
        // A source that ends early means the archive is truncated.
        if (k == 0) throw EFatalUnzipError();
        got += k;
    }
}

}  // namespace

EntryReader::Outcome EntryReader::decode(std::string_view password, BlockSink& out,
                                         const std::function<void()>& beforeBlock,
                                         const std::function<void(uint64_t)>& afterBlock) {
    uint64_t stored = entry_.compressedSize64();
    size_t overhead = encryptionOverhead();
    Outcome result;
    // Too small to hold its encryption header: reported as failed authentication, with nothing
    // written.
    if (stored < overhead) {
        result.authOk = false;
        return result;
    }
    EntryDataSource file(parts_, dataDisk_, dataOffset_, stored, beforeBlock);
    CheckedOutput checked(out, entry_.uncompressedSize64(), afterBlock);
    // The decoder sees only the compressed payload, without the encryption overhead.
    DecodeParams params{entry_.Method, entry_.Flags, entry_.uncompressedSize64(), stored - overhead};

    try {
        if (entry_.isAes()) {
            size_t keyLen = entry_.AesInfo->keyLength();
            size_t saltLen = entry_.AesInfo->saltLength();
            uint8_t head[16 + kAesVerifierSize];
            readExactly(file, head, saltLen + kAesVerifierSize);
            AesKeys keys = deriveAesKeys(password, std::string_view(reinterpret_cast<char*>(head), saltLen), keyLen);
            // The data proper: without salt, verifier and the trailing code.
            EntryDataSource data(parts_, file.disk(), file.offset(), stored - overhead, beforeBlock);
            AesDecryptSource plain(data, keys);
            decodeEntryData(params, plain, checked);
            // Whatever the decoder left unread still counts for the code.
            uint8_t rest[4096];
            // Draining the rest makes the computed code cover every encrypted byte, which the
            // comparison below needs.
            while (plain.read(rest, sizeof rest)) {
            }
            uint8_t code[kAesAuthCodeSize];
            // The code follows the data and starts where the data source stopped reading.
            EntryDataSource trailer(parts_, data.disk(), data.offset(), kAesAuthCodeSize, beforeBlock);
            readExactly(trailer, code, kAesAuthCodeSize);
            result.authOk = plain.authCode() == std::string(reinterpret_cast<char*>(code), kAesAuthCodeSize);
        } else if (entry_.Flags & kFlagEncrypted) {
            uint8_t head[kTraditionalHeaderSize];
            readExactly(file, head, kTraditionalHeaderSize);
            ZipCryptoKeys keys(password);
            // Decrypting the header advances the key state to where the data begins.
            for (uint8_t b : head) keys.decryptByte(b);
            TraditionalDecryptSource plain(file, keys);
            decodeEntryData(params, plain, checked);
        } else {
            decodeEntryData(params, file, checked);
        }
    } catch (const EBiggerThanUncompressed&) {
        // Longer than declared: stopped there; the entry fails its check.
        result.overran = true;
        // An overrun entry is also marked unauthenticated, so it cannot pass.
        result.authOk = false;
    }
    // The CRC and the byte count are reported even after an overrun and cover what was decoded.
    result.crc = checked.crc();
    result.written = checked.written();
    return result;
}

}  // namespace orvo::zip

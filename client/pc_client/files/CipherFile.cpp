/*
 * Reads and writes the enciphered data file format on top of the Rijndael base. readRawFile checks
 * the 4-byte length against the file size and returns the frame; readFile then checks the frame's
 * shape, deciphers it into the caller's buffer and requires the padding to come back as zeros.
 * writeFile enciphers into a string that already holds room for the length field and hands it to
 * ReplaceFileContents, and encryptFile chains readPlainFile and writeFile on the same path. setKey
 * must come first: readFile, writeFile and encryptFile refuse to work while GetKeyLength reports a
 * negative length.
 */
#include "files/CipherFile.h"

#include "files/AtomicFile.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

constexpr unsigned kKeyBytes = 16;
// Room for the pad count and one block of padding behind the text.
constexpr unsigned kFrameOverhead = 1 + CCipherFile::kBlockSize;

using FileHandle = std::unique_ptr<FILE, int (*)(FILE*)>;

FileHandle OpenForReading(const char* path) {
    // A null path gives an empty handle, so callers treat it like a file that failed to open;
    // unique_ptr calls fclose only on a non-null FILE.
    return FileHandle(path != nullptr ? std::fopen(path, "rb") : nullptr, &std::fclose);
}

// The size of an open regular file, or -1.
long long FileSize(FILE* file) {
    struct stat info {};
    // Directories and other non-regular files count as failures, so their size is never taken as a
    // byte count to read.
    if (::fstat(::fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        return -1;
    }
    return static_cast<long long>(info.st_size);
}

int Fail(CCipherBuffer& out) {
    // Every failure path ends here, which is how the readers report -1 with an empty buffer.
    out.setLength(0);
    return -1;
}

// Reads `count` bytes from the file into the buffer's storage.
int ReadInto(FILE* file, unsigned count, CCipherBuffer& out) {
    if (!out.reserve(count)) {
        return Fail(out);
    }
    out.setLength(count);
    // The length is set before reading, so the valid range covers exactly the bytes read; a short
    // read empties the buffer, and with count 0 nothing is read, so an empty file gives 0 and an
    // empty buffer.
    if (count > 0 && std::fread(out.storage(), 1, count, file) != count) {
        return Fail(out);
    }
    return 0;
}

// A frame deciphers only if it is a pad count below the block size followed
// by whole blocks that hold at least the padding.
bool IsFrameShape(const CCipherBuffer& frame) {
    if (frame.length() == 0) {
        return false;
    }
    const unsigned cipherLength = frame.length() - 1;
    const unsigned pad = frame.data()[0];
    // Example: a 33-byte frame with pad 5 has 32 cipher bytes and is accepted; a 1-byte frame
    // passes only with pad 0 (an empty text); 17 bytes with pad 16 is refused.
    return cipherLength % CCipherFile::kBlockSize == 0 && pad < CCipherFile::kBlockSize && pad <= cipherLength &&
           (cipherLength > 0 || pad == 0);
}

}  // namespace

CCipherFile::CCipherFile() : CRijndael(nullptr, nullptr, ECB, kKeyBytes, kBlockSize) {}

int CCipherFile::setKey(const char* key) {
    if (key == nullptr) {
        return -1;
    }
    unsigned char bytes[kKeyBytes] = {};
    // strnlen stops at 16, so a longer text is cut to 16 bytes and a shorter one is zero-filled up
    // to 16.
    std::memcpy(bytes, key, ::strnlen(key, kKeyBytes));
    const int result = Init(bytes, bytes, ECB, kKeyBytes, kBlockSize);
    ::explicit_bzero(bytes, sizeof bytes);
    return result;
}

int CCipherFile::readPlainFile(const char* path, CCipherBuffer& out) {
    const FileHandle file = OpenForReading(path);
    if (!file) {
        return Fail(out);
    }
    const long long size = FileSize(file.get());
    // The limit keeps room for kFrameOverhead, so a text read here can later be enciphered without
    // the unsigned capacity sum wrapping.
    if (size < 0 || size > std::numeric_limits<unsigned>::max() - kFrameOverhead) {
        return Fail(out);
    }
    return ReadInto(file.get(), static_cast<unsigned>(size), out);
}

int CCipherFile::readRawFile(const char* path, CCipherBuffer& out) {
    const FileHandle file = OpenForReading(path);
    if (!file) {
        return Fail(out);
    }
    const long long size = FileSize(file.get());
    unsigned char field[kLengthFieldSize];
    // A non-regular file has size -1, which also fails this comparison.
    if (size < kLengthFieldSize || std::fread(field, 1, sizeof field, file.get()) != sizeof field) {
        return Fail(out);
    }
    // Little-endian: bytes 21 00 00 00 give 33, so the file must be exactly 37 bytes long.
    const unsigned frameLength = static_cast<unsigned>(field[0]) | static_cast<unsigned>(field[1]) << 8 |
                                 static_cast<unsigned>(field[2]) << 16 | static_cast<unsigned>(field[3]) << 24;
    // The sum is taken in 64 bits, so a length near the unsigned maximum cannot wrap around and
    // match a small file.
    if (static_cast<unsigned long long>(size) != frameLength + 4ull) {
        return Fail(out);
    }
    return ReadInto(file.get(), frameLength, out);
}

int CCipherFile::readFile(const char* path, CCipherBuffer& out) {
    if (GetKeyLength() < 0) {
        return Fail(out);
    }
    CCipherBuffer frame;
    if (readRawFile(path, frame) != 0 || !IsFrameShape(frame)) {
        return Fail(out);
    }
    // The output gets room for the whole frame plus the overhead, so Decrypt always has at least
    // the frame's size to write into.
    if (frame.length() > std::numeric_limits<unsigned>::max() - kFrameOverhead ||
        !out.reserve(frame.length() + kFrameOverhead)) {
        return Fail(out);
    }
    // Decrypt's result is taken as the text length; it may not exceed the cipher bytes, and the
    // bytes from it up to cipherLength are the padding checked below.
    const int plainLength = Decrypt(frame.data(), frame.length(), out.storage(), out.capacity());
    const unsigned cipherLength = frame.length() - 1;
    if (plainLength < 0 || static_cast<unsigned>(plainLength) > cipherLength) {
        return Fail(out);
    }
    // The padding was zeros when enciphered; anything else means a wrong key
    // or a damaged file.
    for (unsigned i = static_cast<unsigned>(plainLength); i < cipherLength; ++i) {
        if (out.storage()[i] != 0) {
            return Fail(out);
        }
    }
    out.setLength(static_cast<unsigned>(plainLength));
    return 0;
}

int CCipherFile::writeFile(const char* path, std::string_view plain, FileAccess access) {
    if (path == nullptr || GetKeyLength() < 0 ||
        plain.size() > std::numeric_limits<unsigned>::max() - kFrameOverhead - kLengthFieldSize) {
        return -1;
    }
    const unsigned capacity = static_cast<unsigned>(plain.size()) + kFrameOverhead;
    // The string holds the length field, then room for the largest frame (text, pad count and one
    // block); it is cut to the real frame length after enciphering.
    std::string file(kLengthFieldSize + capacity, '\0');
    auto* frame = reinterpret_cast<unsigned char*>(file.data() + kLengthFieldSize);
    static const unsigned char kNothing = 0;
    // An empty text still passes a non-null input pointer to Encrypt.
    const auto* input = plain.empty() ? &kNothing : reinterpret_cast<const unsigned char*>(plain.data());
    const int frameLength = Encrypt(input, static_cast<unsigned>(plain.size()), frame, capacity);
    if (frameLength <= 0) {
        return -1;
    }
    const unsigned length = static_cast<unsigned>(frameLength);
    for (unsigned i = 0; i < kLengthFieldSize; ++i) {
        // The length goes in little-endian, the order readRawFile decodes.
        file[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    }
    file.resize(kLengthFieldSize + length);
    return ReplaceFileContents(path, file, nullptr, access) ? 0 : -1;
}

int CCipherFile::encryptFile(const char* path) {
    CCipherBuffer plain;
    if (GetKeyLength() < 0 || readPlainFile(path, plain) != 0) {
        return -1;
    }
    // The whole file is in memory before writeFile replaces it, so reading and replacing the same
    // path is possible; the access is Usual.
    return writeFile(path, std::string_view(reinterpret_cast<const char*>(plain.data()), plain.length()));
}

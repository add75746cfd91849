// Enciphered data files: any bytes given to the reader either decipher or are
// refused with an empty buffer, and any plain text written reads back whole.
#include "files/CipherFile.h"
#include "files/FileKey.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// The process id in the name keeps parallel fuzz processes off each other's files. Memory-backed
// /dev/shm is used when writable, otherwise /tmp.
std::string ScratchPath(const char* name) {
    const char* shm = "/dev/shm";
    const std::string folder = ::access(shm, W_OK) == 0 ? shm : "/tmp";
    return folder + "/" + name + "." + std::to_string(::getpid());
}

bool WriteRaw(const std::string& path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool ok = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

// The cipher is keyed once per process. A failed setKey aborts, so every input runs against a
// keyed cipher.
CCipherFile& KeyedCipher() {
    static CCipherFile cipher;
    static const bool keyed = [] {
        const CFileKey key;
        return cipher.setKey(key.text()) == 0;
    }();
    if (!keyed) {
        std::abort();
    }
    return cipher;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CCipherFile& cipher = KeyedCipher();
    static const std::string rawPath = ScratchPath("cipher_fuzz_raw");
    static const std::string roundPath = ScratchPath("cipher_fuzz_round");

    if (WriteRaw(rawPath, data, size)) {
        CCipherBuffer out;
        const int result = cipher.readFile(rawPath.c_str(), out);
        // A refused file must leave the output buffer empty.
        if (result != 0 && out.length() != 0) {
            std::abort();
        }
        // An accepted file must be at least 5 bytes and decipher to at most 5 bytes fewer; for
        // example, a 12-byte file may give up to 7. Testing size < 5 first keeps size - 5 from
        // wrapping.
        if (result == 0 && (size < 5 || out.length() > size - 5)) {
            std::abort();
        }
    }

    const std::string_view plain(reinterpret_cast<const char*>(data), size);
    // The raw bytes are then used as plain text. Whatever the writer accepts must read back with
    // the same length and bytes. memcmp is skipped for empty input.
    if (cipher.writeFile(roundPath.c_str(), plain) == 0) {
        CCipherBuffer back;
        if (cipher.readFile(roundPath.c_str(), back) != 0 || back.length() != size ||
            (size > 0 && std::memcmp(back.data(), data, size) != 0)) {
            std::abort();
        }
    }
    return 0;
}

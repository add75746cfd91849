/*
 * Reads a file whole in binary mode, giving no value when it cannot be opened or a read fails, and
 * writes one by handing it to ReplaceFileContents.
 */
#include "FileBytes.h"

#include "files/AtomicFile.h"

#include <fstream>
#include <iterator>

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) { return ReplaceFileContents(path, bytes); }

// fileencipher <plain file> <enciphered file>
// Writes the enciphered data file of a plain file under the build's file key,
// then reads it back with the client's reader to prove it.
#include "FileBytes.h"

#include "files/CipherFile.h"
#include "files/FileKey.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fileencipher <plain file> <enciphered file>\n");
        return 2;
    }
    const auto plain = ReadWholeFile(argv[1]);
    if (!plain) {
        std::fprintf(stderr, "fileencipher: cannot read %s\n", argv[1]);
        return 1;
    }
    CCipherFile cipher;
    {
        const CFileKey key;
        cipher.setKey(key.text());
    }
    if (cipher.writeFile(argv[2], *plain) != 0) {
        std::fprintf(stderr, "fileencipher: cannot write %s\n", argv[2]);
        return 1;
    }
    CCipherBuffer check;
    if (cipher.readFile(argv[2], check) != 0 || check.length() != plain->size() ||
        (!plain->empty() && std::memcmp(check.data(), plain->data(), plain->size()) != 0)) {
        std::fprintf(stderr, "fileencipher: %s does not read back\n", argv[2]);
        return 1;
    }
    return 0;
}

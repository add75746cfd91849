// filedecipher <enciphered file> <plain file>
// For maintainers: the plain text of an enciphered data file made with the
// build's file key.
#include "FileBytes.h"

#include "files/CipherFile.h"
#include "files/FileKey.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: filedecipher <enciphered file> <plain file>\n");
        return 2;
    }
    CCipherFile cipher;
    {
        const CFileKey key;
        cipher.setKey(key.text());
    }
    CCipherBuffer plain;
    if (cipher.readFile(argv[1], plain) != 0) {
        std::fprintf(stderr, "filedecipher: %s is not an enciphered data file of this build\n", argv[1]);
        return 1;
    }
    const std::string bytes(reinterpret_cast<const char*>(plain.data()), plain.length());
    if (!WriteWholeFile(argv[2], bytes)) {
        std::fprintf(stderr, "filedecipher: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

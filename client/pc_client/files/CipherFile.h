// Enciphered data files: a 4-byte little-endian length N, then an N-byte
// cipher frame (pad count, then 16-byte blocks in ECB under a 16-byte key).
// The file is exactly N + 4 bytes long. Paths are narrow texts in the ANSI
// code page.
//
// Every read checks the whole format and reports -1 with an empty buffer on
// any fault; every write enciphers in memory and replaces the file only once
// the new contents are safely on disk.
#pragma once

#include "files/AtomicFile.h"
#include "files/CipherBuffer.h"
#include "crypto/Rijndael.h"

#include <string_view>

class CCipherFile : public public_crypt::CRijndael {
public:
    CCipherFile();

    // Keys the cipher with the first 16 bytes of the text (a 15-character
    // text and its terminating zero). The result of Init: 0 or -1.
    int setKey(const char* key);

    // Reads and deciphers an enciphered data file: 0, or -1 (unkeyed object,
    // unreadable file, wrong size, damaged frame, padding that does not
    // decipher to zeros as it does under a wrong key).
    int readFile(const char* path, CCipherBuffer& out);
    // Enciphers the plain file at `path` in its place: 0, or -1 with the
    // file unchanged.
    int encryptFile(const char* path);
    // Enciphers `plain` into a new enciphered data file at `path` (replacing
    // any file there): 0, or -1 with the old file unchanged. The file key
    // ships with every client, so the cipher only hides the text from a
    // glance: files with secrets also need FileAccess::OwnerOnly.
    int writeFile(const char* path, std::string_view plain, FileAccess access = FileAccess::Usual);
    // The frame of an enciphered data file, unchanged: 0 or -1.
    int readRawFile(const char* path, CCipherBuffer& out);
    // A whole file, unchanged: 0 or -1.
    int readPlainFile(const char* path, CCipherBuffer& out);

    static constexpr unsigned kBlockSize = 16;
    static constexpr unsigned kLengthFieldSize = 4;
};

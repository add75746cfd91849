#include "files/FileKey.h"

#include "files/FileKeyValue.h"

#include <cstring>

namespace {

// The setting is kept masked so that the key never stands in the program as
// one readable string.
constexpr unsigned char kMaskedKey[CFileKey::kLength] = CORVINA_FILE_KEY_MASKED_BYTES;

constexpr unsigned char MaskAt(size_t position) { return static_cast<unsigned char>(0x5A + 29 * position); }

}  // namespace

CFileKey::CFileKey() {
    for (size_t i = 0; i < kLength; ++i) {
        m_text[i] = static_cast<char>(kMaskedKey[i] ^ MaskAt(i));
    }
    m_text[kLength] = '\0';
}

CFileKey::~CFileKey() { ::explicit_bzero(m_text, sizeof m_text); }

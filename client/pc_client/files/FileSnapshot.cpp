/*
 * Records a file's state at construction, converting the wide path to UTF-8 once. restore writes
 * the kept bytes back through ReplaceFileContents or removes a file that did not exist.
 */
#include "files/FileSnapshot.h"

#include "files/AtomicFile.h"
#include "platform/win/TextCodec.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

CFileSnapshot::CFileSnapshot(const std::wstring& path) : m_path(win::WideToUtf8(path)) {
    struct stat info {};
    if (::stat(m_path.c_str(), &info) != 0) {
        // Only a missing file becomes Missing; any other stat failure stays Unreadable, so restore
        // leaves that file alone.
        if (errno == ENOENT) {
            m_state = State::Missing;
        }
        return;
    }
    std::ifstream file(m_path, std::ios::binary);
    if (!file) {
        return;
    }
    m_bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!file.bad()) {
        m_state = State::Kept;
    }
}

bool CFileSnapshot::restore() const {
    switch (m_state) {
        case State::Missing:
            return ::unlink(m_path.c_str()) == 0 || errno == ENOENT;
        case State::Kept:
            return ReplaceFileContents(m_path, m_bytes);
        case State::Unreadable:
            break;
    }
    return false;
}

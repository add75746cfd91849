#include "platform/win/FileLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/win/TextCodec.h"

namespace win {
namespace {

// Open-file-description locks: like flock they belong to the open file, not
// to the process, and unlike flock they can be asked about without being
// taken, so a look never makes a taker fail.
struct flock WholeFile(short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 0;
    return range;
}

}  // namespace

FileLock::FileLock(const std::wstring& path) {
    const int fd = ::open(WideToUtf8(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    struct flock range = WholeFile(F_WRLCK);
    if (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
        m_heldElsewhere = errno == EAGAIN || errno == EACCES;
        ::close(fd);
        return;
    }
    m_fd = fd;
}

FileLock::~FileLock() {
    if (m_fd >= 0) ::close(m_fd);
}

bool IsFileLockHeld(const std::wstring& path) {
    const int fd = ::open(WideToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock range = WholeFile(F_WRLCK);
    const bool held = ::fcntl(fd, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

}  // namespace win

/*
 * Replaces a file's contents by writing a uniquely named temporary file beside it, flushing it
 * with fsync, and renaming it over the target. Readers see either the old or the new contents. On
 * failure it returns false, stores an errno-style code in the optional out parameter, and removes
 * the temporary file. SystemErrorText turns such a code into a short, one-line wide text.
 */
#include "files/AtomicFile.h"

#include "platform/win/TextCodec.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr size_t kMaxErrorTextLength = 100;

// write may accept fewer bytes than asked, so the loop continues from where it stopped. EINTR is
// retried.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::string TemporaryPathFor(const std::string& path) {
    // The pid and the counter keep names distinct across processes and across calls within this
    // process, for example "a.xml.tmp1234.0" and then "a.xml.tmp1234.1".
    static std::atomic<unsigned> counter{0};
    return path + ".tmp" + std::to_string(::getpid()) + "." + std::to_string(counter++);
}

bool Fail(int* error, int code) {
    if (error != nullptr) {
        *error = code;
    }
    return false;
}

}  // namespace

bool ReplaceFileContents(const std::string& path, std::string_view bytes, int* error, FileAccess access) {
    if (path.empty()) {
        return Fail(error, ENOENT);
    }
    // A new file gets 0666, reduced by the umask. An existing file keeps its permission bits.
    mode_t mode = 0666;
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) {
            return Fail(error, EISDIR);
        }
        // A read-only file stays read-only, whoever we run as.
        if ((existing.st_mode & 0222) == 0) {
            return Fail(error, EACCES);
        }
        if (::access(path.c_str(), W_OK) != 0) {
            return Fail(error, errno);
        }
        mode = existing.st_mode & 07777;
    }
    // OwnerOnly overrides both choices, giving 0600.
    if (access == FileAccess::OwnerOnly) {
        mode = S_IRUSR | S_IWUSR;
    }
    const std::string temporary = TemporaryPathFor(path);
    // O_EXCL makes the open fail if the temporary name already exists, instead of writing into
    // that file.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        return Fail(error, errno);
    }
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        // errno is saved first because close and unlink can change it.
        const int code = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return Fail(error, code);
    }
    if (::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return Fail(error, code);
    }
    return true;
}

std::wstring SystemErrorText(int error) {
    std::string text = std::generic_category().message(error);
    // Only the first line of the message is kept, and the result is then cut to 100 wide
    // characters.
    const size_t lineEnd = text.find_first_of("\r\n");
    if (lineEnd != std::string::npos) {
        text.resize(lineEnd);
    }
    std::wstring wide = win::Utf8ToWide(text);
    if (wide.size() > kMaxErrorTextLength) {
        wide.resize(kMaxErrorTextLength);
    }
    return wide;
}

// A lock that one process at a time holds on a file, for as long as it keeps
// the lock object: it goes with the descriptor, so it also ends when the
// process is killed. Others can ask whether it is held without taking it.
#pragma once

#include <string>

namespace win {

class FileLock {
public:
    // Takes the lock on `path`, creating the file when missing, without
    // waiting; held() says whether it was taken, heldElsewhere() whether
    // another holder was the reason it was not (rather than a file that
    // cannot be opened).
    explicit FileLock(const std::wstring& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return m_fd >= 0; }
    bool heldElsewhere() const { return m_heldElsewhere; }

private:
    int m_fd = -1;
    bool m_heldElsewhere = false;
};

// True while a FileLock (of any process) holds `path`. A missing file is
// not held; nothing is created.
bool IsFileLockHeld(const std::wstring& path);

}  // namespace win

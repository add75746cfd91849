// A file's contents kept aside before a change, so that the change can be
// taken back when the step it was made for fails.
#pragma once

#include <string>

class CFileSnapshot {
public:
    // Keeps what is at `path` now: its bytes, or that there is no file.
    explicit CFileSnapshot(const std::wstring& path);

    // Puts the kept bytes back, or removes the file when there was none.
    // A file that could not be read is left as it is now. False when the
    // old state could not be restored.
    bool restore() const;

private:
    enum class State { Missing, Kept, Unreadable };

    std::string m_path;
    State m_state = State::Unreadable;
    std::string m_bytes;
};

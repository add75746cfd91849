// Where the pointer is on the screen.
//
// The answer comes from a source: the UI kit installs one that reads the
// display's pointer when it opens the display; tests install their own to
// put the pointer where they want it. Without a source nobody knows where
// the pointer is.
#pragma once

#include <functional>
#include <optional>

namespace win {

struct POINT {
    int x = 0;
    int y = 0;
    friend bool operator==(const POINT&, const POINT&) = default;
};

// The pointer's screen position, or nothing (no source, or the source
// cannot tell).
using CursorSource = std::function<std::optional<POINT>()>;

// Fills `pt` with the pointer's screen position; false, leaving `pt` alone,
// when it is not known.
bool GetCursorPos(POINT* pt);

// Replaces the source (an empty function removes it); returns the one it
// replaced.
CursorSource SetCursorSource(CursorSource source);

// Installs `source` only when there is none yet, so that a source a test
// installed stays.
void SetDefaultCursorSource(CursorSource source);

}  // namespace win

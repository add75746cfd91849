/*
 * Holds one process-wide cursor source behind a mutex. GetCursorPos copies the source under the
 * lock and calls the copy, so replacing the source never waits on a call in progress.
 */
#include "platform/win/CursorPos.h"

#include <mutex>
#include <utility>

namespace win {
namespace {

struct Cursor {
    std::mutex mutex;
    CursorSource source;
};

Cursor& TheCursor() {
    static Cursor cursor;
    return cursor;
}

}  // namespace

bool GetCursorPos(POINT* pt) {
    CursorSource source;
    {
        Cursor& cursor = TheCursor();
        std::lock_guard lock(cursor.mutex);
        source = cursor.source;
    }
    // Asked outside the lock: a source may take its time or ask again.
    const std::optional<POINT> at = source ? source() : std::nullopt;
    if (!at || !pt) return false;
    *pt = *at;
    return true;
}

CursorSource SetCursorSource(CursorSource source) {
    Cursor& cursor = TheCursor();
    std::lock_guard lock(cursor.mutex);
    return std::exchange(cursor.source, std::move(source));
}

void SetDefaultCursorSource(CursorSource source) {
    Cursor& cursor = TheCursor();
    std::lock_guard lock(cursor.mutex);
    // A source that is already installed, even one from a test, is left unchanged.
    if (!cursor.source) cursor.source = std::move(source);
}

}  // namespace win

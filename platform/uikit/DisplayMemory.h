// Memory the display connection keeps on the process's side.
#pragma once

namespace ui {

// Gives back the shared memory that pictures reach an X display through.
// cairo keeps that pool while any upload is in flight, which on a window that
// keeps drawing is always; pages a busy window (a room) touched stay with the
// process after it is gone. After a sync nothing is in flight, and a
// throwaway picture taken from the pool and given back lets cairo drop it;
// the next upload starts a fresh one.
void ReleaseDisplayUploadMemory();

}  // namespace ui

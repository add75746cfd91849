// Replacing a file's contents so that a failure never leaves it half written:
// the bytes go to a temporary file beside it, are flushed to disk, and only
// then take the old file's place.
#pragma once

#include <string>
#include <string_view>

// Who may read a replaced file. Usual: an existing file keeps its mode, a new
// one gets 0666 less the umask. OwnerOnly, for files that hold passwords or
// tokens: the file is 0600 from its first byte on, also when it was looser
// before.
enum class FileAccess { Usual, OwnerOnly };

// False, with *error set to the errno of the failing step, when the bytes
// could not be stored; the old file is then untouched. An existing file that
// is read-only, or that we may not write, is refused (EACCES) as an in-place
// write would be.
bool ReplaceFileContents(const std::string& path, std::string_view bytes, int* error = nullptr,
                         FileAccess access = FileAccess::Usual);

// The system's text for an errno value: its first line, at most 100 characters.
std::wstring SystemErrorText(int error);

// Decoded pictures shared by every window of the process: a file shown by
// several windows (a skin background under every dialog) is decoded once and
// kept while any window holds it.
#pragma once

#include <cairo.h>

#include <string>

namespace ui {

// A reference to the decoded picture at `path`, decoded now unless a window
// holds it already and the file is unchanged since; nullptr when the file
// cannot be read as a picture. Give it back with ReleaseSharedImage.
cairo_surface_t* AcquireSharedImage(const std::wstring& path);
// Gives back a reference from AcquireSharedImage; the last one frees the
// picture.
void ReleaseSharedImage(cairo_surface_t* image);

}  // namespace ui

// mp4 gift effects through GStreamer: reading one frame after the other at
// the pace of its time stamps, and writing one from drawn pictures.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace kinetta {

// Calls `frame` with the picture of every video frame of the file (ARGB32,
// half the video's width, see AlphaFrame.h) on the calling thread, each at
// its time when `paced`, else as fast as they decode. The picture is the
// callee's to keep or destroy. Returns an empty text at the file's end, or
// what went wrong.
std::string ReadEffect(const std::string& path, bool paced, const std::function<void(cairo_surface_t*)>& frame);

// Writes the pictures (ARGB32, all of one size, even sides) as an H.264 mp4
// at `fps` frames a second, colour and mask side by side. Returns an empty
// text, or what went wrong.
std::string WriteEffect(const std::string& path, const std::vector<cairo_surface_t*>& pictures, int fps);

}  // namespace kinetta

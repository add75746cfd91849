// mp4 gift effects through GStreamer: reading one frame after the other at
// the pace of its time stamps, and writing one from drawn pictures.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace kinetta {

// The largest frame an effect may declare: at most 4096 pixels on a side and
// 4096x2304 in all, the largest frame of H.264's levels 5.1 and 5.2 (36864
// macroblocks). A full-HD picture beside its mask (3840x1080) fits well,
// while a hostile 8000x8000 frame would take a quarter of a gigabyte.
inline constexpr int kMaxFrameSide = 4096;
inline constexpr long kMaxFramePixels = 4096L * 2304;

bool FrameSizeAllowed(int width, int height);

// Calls `frame` with the picture of every video frame of the file (ARGB32,
// half the video's width, see AlphaFrame.h) on the calling thread, each at
// its time when `paced`, else as fast as they decode. The picture is the
// callee's to keep or destroy. Returns an empty text at the file's end, or
// what went wrong: a file whose container or stream declares frames larger
// than FrameSizeAllowed takes is refused before a decoder is made for it.
std::string ReadEffect(const std::string& path, bool paced, const std::function<void(cairo_surface_t*)>& frame);

// Writes the pictures (ARGB32, all of one size, even sides) as an H.264 mp4
// at `fps` frames a second, colour and mask side by side. Returns an empty
// text, or what went wrong.
std::string WriteEffect(const std::string& path, const std::vector<cairo_surface_t*>& pictures, int fps);

}  // namespace kinetta

/*
 * Keeps one pipeline's newest picture, spectrum and failure flag behind a single mutex, so
 * streaming threads write them and the frame thread reads them without tearing. A picture is
 * converted once on arrival and copied out on each read; takeFrame consumes its fresh mark,
 * lastFrame does not.
 */
#include "platform/rtc/MediaTap.h"

#include "platform/rtc/LogText.h"

#include <libyuv.h>

#include <cstdio>

namespace rtc {

void MediaTap::putI420(const unsigned char* y, int yStride, const unsigned char* u, int uStride, const unsigned char* v,
                       int vStride, int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    // Four bytes a pixel: a 640x480 picture needs 1,228,800 bytes, and the buffer follows each
    // picture's size.
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pixels.resize(size);
    // libyuv's ARGB is the bytes B, G, R, A: the frames' BGRx once A is cleared.
    libyuv::I420ToARGB(y, yStride, u, uStride, v, vStride, m_pixels.data(), width * 4, width, height);
    // Every fourth byte, from index 3, is the A byte.
    for (size_t i = 3; i < size; i += 4) {
        m_pixels[i] = 0;
    }
    m_width = width;
    m_height = height;
    // m_fresh is the mark takeFrame consumes; m_frames lets lastFrame tell whether any picture has
    // come.
    m_fresh = true;
    ++m_frames;
    m_lastFrameAt = Clock::now();
}

bool MediaTap::takeFrame(std::vector<unsigned char>& pixels, int& width, int& height) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_fresh) {
        return false;
    }
    m_fresh = false;
    // A copy, so the caller's pixels stay valid once the lock is released and the next picture
    // overwrites m_pixels.
    pixels = m_pixels;
    width = m_width;
    height = m_height;
    return true;
}

bool MediaTap::lastFrame(std::vector<unsigned char>& pixels, int& width, int& height) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_frames == 0) {
        return false;
    }
    pixels = m_pixels;
    width = m_width;
    height = m_height;
    return true;
}

int64_t MediaTap::frames() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frames;
}

MediaTap::Clock::time_point MediaTap::lastFrameAt() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastFrameAt;
}

void MediaTap::putSpectrum(std::vector<float> levels) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_spectrum = std::move(levels);
}

std::optional<std::vector<float>> MediaTap::spectrum() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_spectrum;
}

void MediaTap::fail(const std::string& reason) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Later failures are not logged again until recover clears the flag.
    if (!m_failed) {
        std::fprintf(stderr, "rtc: %s\n", WithoutQueries(reason).c_str());
    }
    m_failed = true;
}

bool MediaTap::failed() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failed;
}

void MediaTap::recover() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failed = false;
}

}  // namespace rtc

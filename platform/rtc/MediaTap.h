// What a running pipeline hands the engine across threads: its newest
// picture (32-bit BGRx), its newest spectrum levels, and whether it failed.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace rtc {

class MediaTap {
public:
    using Clock = std::chrono::steady_clock;

    // A decoded I420 picture, converted to BGRx.
    void putI420(const unsigned char* y, int yStride, const unsigned char* u, int uStride, const unsigned char* v,
                 int vStride, int width, int height);
    // The newest picture not taken yet; false when none came since.
    bool takeFrame(std::vector<unsigned char>& pixels, int& width, int& height);
    // The newest picture, taken or not; false before the first.
    bool lastFrame(std::vector<unsigned char>& pixels, int& width, int& height) const;
    int64_t frames() const;
    // When the last picture came (the tap's making before the first).
    Clock::time_point lastFrameAt() const;

    void putSpectrum(std::vector<float> levels);
    std::optional<std::vector<float>> spectrum() const;

    // The first failure is logged on stderr, without the queries of the
    // addresses it names.
    void fail(const std::string& reason);
    bool failed() const;
    // The pipeline was mended: its next failure is marked and logged anew.
    void recover();

private:
    mutable std::mutex m_mutex;
    std::vector<unsigned char> m_pixels;
    int m_width = 0;
    int m_height = 0;
    bool m_fresh = false;
    int64_t m_frames = 0;
    Clock::time_point m_lastFrameAt = Clock::now();
    std::optional<std::vector<float>> m_spectrum;
    bool m_failed = false;
};

}  // namespace rtc

// Decoding a 40-frame 240 x 240 GIF with transparency and disposal into whole
// frames, beside stb_image's all-frames GIF loader in the same run; prints
// both times per file and the ratio ours / stb (goal: at most 1.5). The
// compared file disposes by "keep" and "clear to background" only: Debian's
// stb_image crashes on this animation with "restore previous" frames, which
// are timed for our decoder alone.
#include <stb_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/picture/GifImage.h"
#include "platform/picture/GifWriter.h"

namespace {

constexpr int kSide = 240;
constexpr int kFrames = 40;

std::string MakeAnimation(int disposals) {
    std::vector<uint32_t> palette;
    for (uint32_t i = 0; i < 64; ++i) palette.push_back((i * 4) << 16 | (255 - i * 4) << 8 | (i * 37 % 256));
    std::vector<picture::GifWriterFrame> frames;
    for (int i = 0; i < kFrames; ++i) {
        picture::GifWriterFrame frame;
        const bool full = i % 10 == 0;
        frame.width = full ? kSide : 120;
        frame.height = full ? kSide : 120;
        frame.left = full ? 0 : (i * 7) % (kSide - 120);
        frame.top = full ? 0 : (i * 11) % (kSide - 120);
        frame.delayCs = 5;
        frame.disposal = i % disposals;
        frame.transparent = 0;
        frame.pixels.resize(static_cast<size_t>(frame.width * frame.height));
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                // Rings with holes: runs LZW can pack, and transparent pixels.
                int ring = ((x - 60) * (x - 60) + (y - 60) * (y - 60) + i * 40) / 90;
                frame.pixels[static_cast<size_t>(y * frame.width + x)] =
                    !full && (ring % 5 == 0) ? 0 : static_cast<uint8_t>(1 + (ring + i) % 63);
            }
        frames.push_back(std::move(frame));
    }
    return picture::GifWriter::write(kSide, kSide, palette, frames);
}

using Clock = std::chrono::steady_clock;

template <class Decode>
double MillisecondsPerFile(Decode decode, int files) {
    Clock::time_point start = Clock::now();
    for (int i = 0; i < files; ++i) decode();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / files;
}

}  // namespace

int main() {
    const std::string gif = MakeAnimation(3);
    const std::string restoring = MakeAnimation(4);
    if (gif.empty() || restoring.empty()) return 1;
    auto ours = [&] {
        auto image = picture::GifImage::decode(gif);
        if (!image || image->frameCount() != kFrames) std::abort();
    };
    auto stb = [&] {
        int* delays = nullptr;
        int width = 0, height = 0, frames = 0, channels = 0;
        stbi_uc* pixels =
            stbi_load_gif_from_memory(reinterpret_cast<const stbi_uc*>(gif.data()), static_cast<int>(gif.size()),
                                      &delays, &width, &height, &frames, &channels, 4);
        if (!pixels || frames != kFrames) std::abort();
        stbi_image_free(pixels);
        stbi_image_free(delays);
    };
    ours();
    stb();
    std::vector<double> oursTimes, stbTimes;
    for (int round = 0; round < 7; ++round) {
        oursTimes.push_back(MillisecondsPerFile(ours, 20));
        stbTimes.push_back(MillisecondsPerFile(stb, 20));
    }
    std::sort(oursTimes.begin(), oursTimes.end());
    std::sort(stbTimes.begin(), stbTimes.end());
    const double oursMedian = oursTimes[oursTimes.size() / 2];
    const double stbMedian = stbTimes[stbTimes.size() / 2];
    const double restoringTime = MillisecondsPerFile(
        [&] {
            auto image = picture::GifImage::decode(restoring);
            if (!image || image->frameCount() != kFrames) std::abort();
        },
        20);
    std::printf("GIF %d frames %dx%d (%zu bytes): ours %.2f ms   stb_image %.2f ms   ratio %.2f (goal <= 1.5)\n",
                kFrames, kSide, kSide, gif.size(), oursMedian, stbMedian, oursMedian / stbMedian);
    std::printf("with restore-previous frames as well: ours %.2f ms\n", restoringTime);
    return 0;
}

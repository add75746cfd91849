/*
 * Checks rtc::RenderTestPattern, which paints a picture of four bytes per pixel into a caller's
 * buffer from a text label and a frame number. Render prefills the buffer with 0xee, so any byte
 * the renderer leaves untouched still shows in whole-buffer comparisons and byte scans.
 */
#include "platform/rtc/TestPattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The stride is width * 4, so rows are packed with no padding; the 160x120 default gives 76,800
// bytes.
std::vector<unsigned char> Render(const std::string& label, int64_t frame, int width = 160, int height = 120) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * 4 * static_cast<size_t>(height), 0xee);
    rtc::RenderTestPattern(pixels.data(), width, height, width * 4, label, frame);
    return pixels;
}

TEST(RtcTestPattern, MovesWithTheFrameAndNamesItsSource) {
    EXPECT_EQ(Render("42", 5), Render("42", 5));
    EXPECT_NE(Render("42", 5), Render("42", 6));
    EXPECT_NE(Render("42", 5), Render("43", 5));
}

TEST(RtcTestPattern, TheFourthByteIsAlwaysZero) {
    const std::vector<unsigned char> pixels = Render("测试摄像头", 1, 33, 17);
    // Starting at index 3 and stepping by 4 visits the fourth byte of every pixel; 33x17 gives 561
    // pixels, each checked.
    for (size_t i = 3; i < pixels.size(); i += 4) {
        ASSERT_EQ(0, pixels[i]) << i;
    }
}

}  // namespace

namespace {

TEST(RtcTestPattern, TheLabelStaysInTheMiddleTwoFifthsThatANarrowPaneShows) {
    const int width = 320;
    const int height = 240;
    for (const char* label : {"300297", "12345678901", "很长的用户名字"}) {
        const std::vector<unsigned char> pixels = Render(label, 3, width, height);
        int left = width;
        int right = -1;
        // The label's black plate, in the band it is written in.
        for (int y = height / 4; y < height * 6 / 10; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
                // A pixel counts as plate only if its first three bytes are all zero; left and
                // right end as the outermost such columns in the band.
                if (p[0] == 0 && p[1] == 0 && p[2] == 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        // left > right means no black pixel was found in the band at all.
        ASSERT_LE(left, right) << label;
        // For width 320 the allowed span is columns 91 to 229, that is 96 - 5 to 224 + 5.
        EXPECT_GE(left, width * 3 / 10 - 5) << label;
        EXPECT_LE(right, width * 7 / 10 + 5) << label;
    }
}

TEST(RtcTestPattern, ChineseLabelsAreWrittenWithTheirOwnGlyphs) {
    // Characters no face holds would all draw as the same empty box.
    EXPECT_NE(Render("测试", 1, 320, 240), Render("摄像", 1, 320, 240));
}

}  // namespace

#include "platform/rtc/TestPattern.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<unsigned char> Render(const std::string& label, int64_t frame, int width = 160, int height = 120)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * 4 * static_cast<size_t>(height), 0xee);
    rtc::RenderTestPattern(pixels.data(), width, height, width * 4, label, frame);
    return pixels;
}

TEST(RtcTestPattern, MovesWithTheFrameAndNamesItsSource)
{
    EXPECT_EQ(Render("42", 5), Render("42", 5));
    EXPECT_NE(Render("42", 5), Render("42", 6));
    EXPECT_NE(Render("42", 5), Render("43", 5));
}

TEST(RtcTestPattern, TheFourthByteIsAlwaysZero)
{
    const std::vector<unsigned char> pixels = Render("测试摄像头", 1, 33, 17);
    for (size_t i = 3; i < pixels.size(); i += 4) {
        ASSERT_EQ(0, pixels[i]) << i;
    }
}

}  // namespace

// The toasts that float gains over the room, offscreen from the built skin:
// the amounts they keep, their colours and fonts, the slide driven through
// the timer, and the white key colour that leaves only the text to see.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "controls/tests/OffscreenClientKit.h"
#include "core/AppContext.h"
#include "dialogs/WndShowMinute.h"
#include "dialogs/WndShowMoeny.h"
#include "dialogs/WndShowValue.h"
#include "platform/uikit/LabelUI.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/tests/TestWindow.h"

namespace {

// Each test gets its own scratch folder in the temp directory, named by process id and test name,
// so tests never share config files. The fixture owns the toasts and closes them in TearDown.
class AmountToasts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";
        scratch = std::filesystem::temp_directory_path() /
                  ("toasts_" + std::to_string(::getpid()) + "_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(scratch / "config");
        context.init(scratch.wstring() + L"/");
    }
    void TearDown() override {
        // Each toast is closed and the message loop pumped before the owning pointers are freed,
        // so the windows are gone before their objects.
        for (CWndShowAmount* toast : made) toast->Close();
        uitest::Pump();
        toasts.clear();
        std::filesystem::remove_all(scratch);
    }

    template <class Toast>
    Toast& make() {
        // EXPECT rather than ASSERT, so a failed create still returns a toast and the test goes
        // on. made keeps the raw pointers for TearDown, and toasts owns the objects.
        auto toast = std::make_unique<Toast>(context);
        EXPECT_TRUE(toast->createToast({}));
        Toast& made_ = *toast;
        made.push_back(toast.get());
        toasts.push_back(std::move(toast));
        return made_;
    }
    static ui::CLabelUI* label(CWndShowAmount& toast) {
        return static_cast<ui::CLabelUI*>(toast.GetPaintManager().FindControl(L"user_money_draw"));
    }
    // One tick of the slide, as the timer delivers it.
    static void tick(CWndShowAmount& toast) { toast.SendMessage(ui::WM_TIMER, CWndShowAmount::kTimer, 0); }
    // The texts the toast shows, in order, until it hides; the step the
    // slide ran at while each was shown.
    struct Shown {
        std::wstring text;
        unsigned step;
        bool operator==(const Shown&) const = default;
    };
    // A text is recorded only when it is non-empty and differs from the last one. Its step is read
    // before the tick that showed it. The guard ends the loop after 1000 ticks if a toast never
    // hides.
    static std::vector<Shown> runDown(CWndShowAmount& toast) {
        std::vector<Shown> shown;
        for (int guard = 0; guard < 1000 && toast.isShown(); ++guard) {
            const unsigned step = toast.step();
            tick(toast);
            const std::wstring text = label(toast)->GetText();
            if (!text.empty() && (shown.empty() || shown.back().text != text)) shown.push_back({text, step});
        }
        return shown;
    }

    std::filesystem::path scratch;
    CAppContext context;
    std::vector<std::unique_ptr<CWndShowAmount>> toasts;
    std::vector<CWndShowAmount*> made;
};

TEST_F(AmountToasts, FiveQuickGainsMinuteAndValueShowTheLastThreeMoneyAll) {
    CWndShowAmount& minute = make<CWndShowMinute>();
    CWndShowAmount& value = make<CWndShowValue>();
    CWndShowAmount& money = make<CWndShowMoeny>();
    for (CWndShowAmount* toast : {&minute, &value, &money}) {
        for (int amount : {100, 200, 300, 400, 500}) toast->showAmount(amount);
        EXPECT_TRUE(toast->IsWindowVisible());
        EXPECT_EQ(CWndShowAmount::kFastStep, toast->step());
    }
    // +300 and +400 slide at kFastStep, here 10, because more amounts wait behind them. The last
    // one, +500, runs at 70. Minute and value drop +100 and +200, while money keeps all five.
    const std::vector<Shown> lastThree = {{L"+300", 10}, {L"+400", 10}, {L"+500", 70}};
    EXPECT_EQ(lastThree, runDown(minute));
    EXPECT_EQ(lastThree, runDown(value));
    const std::vector<Shown> all = {{L"+100", 10}, {L"+200", 10}, {L"+300", 10}, {L"+400", 10}, {L"+500", 70}};
    EXPECT_EQ(all, runDown(money));
    for (CWndShowAmount* toast : {&minute, &value, &money}) {
        EXPECT_FALSE(toast->IsWindowVisible());
        EXPECT_FALSE(toast->isShown());
        // Once done, a toast hides with step 0 and no entries left.
        EXPECT_EQ(0u, toast->step());
        EXPECT_TRUE(toast->entries().empty());
    }
}

// Each tick moves the text 2 pixels down; past 39 the entry is done.
TEST_F(AmountToasts, AnAmountSlidesDownUntilItPasses39) {
    CWndShowAmount& minute = make<CWndShowMinute>();
    minute.showAmount(7);
    EXPECT_EQ(CWndShowAmount::kSlowStep, minute.step());
    // Nineteen ticks move the text through 2 to 38. The 20th passes 39, clears the text and
    // padding and empties the entries. The window hides only on the tick after that.
    for (int top = 2; top <= 38; top += 2) {
        tick(minute);
        EXPECT_EQ(top, label(minute)->GetPadding().top);
        EXPECT_EQ(L"+7", label(minute)->GetText());
    }
    tick(minute);
    EXPECT_EQ(0, label(minute)->GetPadding().top);
    EXPECT_EQ(L"", label(minute)->GetText());
    EXPECT_TRUE(minute.entries().empty());
    EXPECT_TRUE(minute.IsWindowVisible());
    tick(minute);
    EXPECT_FALSE(minute.IsWindowVisible());
}

TEST_F(AmountToasts, BigGainsArePurpleAndMinuteAndValueUseTheLargerFontOnlyForThem) {
    const struct {
        std::int64_t amount;
        ui::Color colour;
        int minuteFont;
    } cases[] = {{199999, 0xFFFF0000, 0}, {200000, 0xFF9900FF, 1}, {-5, 0xFFFF0000, 0}, {INT64_MAX, 0xFF9900FF, 1}};
    CWndShowAmount& minute = make<CWndShowMinute>();
    CWndShowAmount& value = make<CWndShowValue>();
    CWndShowAmount& money = make<CWndShowMoeny>();
    for (const auto& c : cases) {
        for (CWndShowAmount* toast : {&minute, &value, &money}) {
            // Clearing first makes each case start from an empty toast.
            toast->clear();
            toast->showAmount(c.amount);
            // One tick puts the entry on the label.
            tick(*toast);
            EXPECT_EQ(L"+" + std::to_wstring(c.amount), label(*toast)->GetText());
            EXPECT_EQ(c.colour, label(*toast)->GetTextColor()) << c.amount;
            EXPECT_EQ(toast == &money ? 1 : c.minuteFont, label(*toast)->GetFont()) << c.amount;
        }
    }
}

TEST_F(AmountToasts, OnlyTheTextShowsTheWhiteAroundItIsTransparent) {
    CWndShowAmount& money = make<CWndShowMoeny>();
    money.showAmount(888);
    // Five ticks put the amount on the label before the surface is rendered.
    for (int i = 0; i < 5; ++i) tick(money);
    cairo_surface_t* image = static_cast<ui::OffscreenSurface*>(money.GetSurface())->Render();
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    int transparent = 0;
    int red = 0;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            // Each pixel is read as a 32-bit ARGB word. Zero is fully transparent. A pixel counts
            // as red when its red byte is over 0x80 and its blue byte under 0x80.
            if (row[x] == 0)
                ++transparent;
            else if ((row[x] & 0xFF0000u) > 0x800000u && (row[x] & 0xFFu) < 0x80u)
                ++red;
        }
    }
    EXPECT_EQ(0u, reinterpret_cast<const uint32_t*>(data)[0]) << "the corner is white, so transparent";
    // More than half the surface must be transparent, which shows the white around the text was
    // keyed out.
    EXPECT_GT(transparent, width * height / 2);
    EXPECT_GT(red, 0) << "the amount is drawn";
}

}  // namespace

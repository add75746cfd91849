// The status icon on a display (run under Xvfb): the tip the desktop shows
// and the clicks its signals report.
#include <gtest/gtest.h>

#include <vector>

#include "platform/tray/StatusIcon.h"

namespace {

class StatusIconOnDisplay : public ::testing::Test {
protected:
    // Every test fails here when GTK cannot open a display, instead of later through a false
    // return from show.
    void SetUp() override { ASSERT_TRUE(tray::DisplayAvailable()) << "runs under Xvfb"; }
};

TEST_F(StatusIconOnDisplay, ShowsItsTipAndReportsEachKindOfClick) {
    std::vector<tray::Click> clicks;
    tray::StatusIcon icon;
    // An empty file name makes show use the stock application icon.
    ASSERT_TRUE(icon.show("", "直播系统 帐号:10001", [&](tray::Click click) { clicks.push_back(click); }));
    EXPECT_EQ(icon.tip(), "直播系统 帐号:10001");
    for (tray::Click click : {tray::Click::Left, tray::Click::Right, tray::Click::Double})
        EXPECT_TRUE(icon.raiseClick(click));
    // raiseClick invokes the handler synchronously, so all three clicks are recorded, in order, by
    // this check.
    EXPECT_EQ(clicks, (std::vector<tray::Click>{tray::Click::Left, tray::Click::Right, tray::Click::Double}));
}

TEST_F(StatusIconOnDisplay, AHiddenIconReportsNothingAndShowsAgainWithItsNewHandler) {
    int first = 0;
    int second = 0;
    tray::StatusIcon icon;
    ASSERT_TRUE(icon.show("", "first", [&](tray::Click) { ++first; }));
    icon.hide();
    EXPECT_FALSE(icon.raiseClick(tray::Click::Left));
    EXPECT_EQ(icon.tip(), "");
    // hide deleted the first handler, and this show installs its own, so only second counts the
    // click.
    ASSERT_TRUE(icon.show("", "second", [&](tray::Click) { ++second; }));
    EXPECT_TRUE(icon.raiseClick(tray::Click::Right));
    EXPECT_EQ(icon.tip(), "second");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace

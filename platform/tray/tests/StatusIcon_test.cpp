#include "platform/tray/StatusIcon.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Without a display nothing is shown and the icon says so; with one (the
// GUI runs under Xvfb) the icon exists until hidden.
TEST(StatusIcon, ShowsWhereADisplayExists) {
    tray::StatusIcon icon;
    const bool shown = icon.show("", "tip", [](tray::Click) {});
    EXPECT_EQ(shown, tray::DisplayAvailable());
    EXPECT_EQ(icon.shown(), shown);
    EXPECT_FALSE(icon.show("", "again", {})) << "one icon at a time";
    icon.hide();
    EXPECT_FALSE(icon.shown());
    icon.hide();
}

TEST(StatusIcon, DestroyedWhileShown) {
    auto icon = std::make_unique<tray::StatusIcon>();
    icon->show("", "tip", {});
    icon.reset();
    SUCCEED();
}

}  // namespace

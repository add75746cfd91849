// The siege strip on the test's own timer: a notice starts it from the
// right edge, a second one starts it again with its own line, the line
// wraps once its code page 936 bytes (6 pixels each) have left the strip,
// and a gift the catalogue lacks shows nothing. A step lays out the strip
// alone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "channels/ChannelRecords.h"
#include "config/AppConfig.h"
#include "config/CatalogueReplies.h"
#include "controls/ViewSiegeUI.h"
#include "core/AppContext.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace {

namespace fs = std::filesystem;

// Replaces the strip's timer with a log of calls, so ticks come only when the test calls tick().
class ClockedSiege : public CViewSiegeUI {
public:
    using CViewSiegeUI::CViewSiegeUI;
    std::vector<std::string> timer;

protected:
    void startTimer(int period) override { timer.push_back("start " + std::to_string(period)); }
    void stopTimer() override { timer.push_back("stop"); }
};

class SiegeStrip : public ::testing::Test {
protected:
    void SetUp() override {
        ui::CWindowWnd::SetHostKind(ui::HostKind::Offscreen);
        // The folder name carries the process id, so test processes running at the same time do
        // not share a folder.
        root = fs::temp_directory_path() / ("siege-strip-" + std::to_string(::getpid()));
        fs::create_directories(root / "config");
        context.init(win::Utf8ToWide(root.string()) + L"/");
        _msg_prop_data_resp catalogue;
        catalogue.childitems.push_back({});
        catalogue.childitems.back().nGiftId = 4;
        catalogue.childitems.back().nGiftName = L"城堡";
        catalogue.childitems.back().nGiftUnit = L"座";
        // Gift 4 gets its name and unit here. Together with propnum 1, they make the "1座城堡" in the
        // expected notice text.
        ASSERT_TRUE(context.m_pConfig->savePropXml(catalogue, 1));
        ASSERT_TRUE(window.Create(ui::HWND(), L"siege", ui::WS_VISIBLE, 0));
        host = static_cast<ui::CContainerUI*>(window.Find(L"root")->GetInterface(L"IContainer"));
        siege = new ClockedSiege(window.GetPaintManager(), context);
        siege->SetFixedWidth(360);
        host->Add(siege);
        // The strip is 360 wide, and that width is the offset every notice starts from.
        siege->SetPos({0, 0, 360, 20});
    }
    void TearDown() override { fs::remove_all(root); }

    _tagSiegeListResp record(const std::wstring& from, int propid = 4) {
        _tagSiegeListResp r;
        r.fromid = 20001;
        r.fromname = from;
        r.toid = 20002;
        r.toname = L"乙";
        r.propid = propid;
        r.propnum = 1;
        r.sendtime = L"21:05";
        return r;
    }
    ui::CControlUI* text() { return window.Find(L"view_text"); }

    fs::path root;
    CAppContext context;
    uitest::TestWindow window{L"<Window size=\"600,40\"><HorizontalLayout name=\"root\"/></Window>"};
    ui::CContainerUI* host = nullptr;
    ClockedSiege* siege = nullptr;
};

TEST_F(SiegeStrip, ANoticeRunsFromTheRightAndASecondStartsAgain) {
    bool done = false;
    // The callback runs before showNotice returns and receives true.
    siege->showNotice(record(L"甲"), [&done](bool ok) { done = ok; });
    EXPECT_TRUE(done);
    ASSERT_NE(text(), nullptr);
    EXPECT_EQ(text()->GetText(), L"甲(20001)用1座城堡攻下了主城送给乙(20002)Ta们成为了城主与城主夫人[攻城时间:21:05]");
    EXPECT_FALSE(window.Find(L"view_container")->IsVisible());
    EXPECT_EQ(siege->offset(), 360);
    // Ten ticks move the line from 360 to 340, which is 2 pixels a tick. The container stays
    // hidden until the first tick and is then placed by its left padding.
    for (int i = 0; i < 10; ++i) siege->tick();
    EXPECT_EQ(siege->offset(), 340);
    EXPECT_TRUE(window.Find(L"view_container")->IsVisible());
    EXPECT_EQ(window.Find(L"view_container")->GetPadding().left, 340);

    siege->showNotice(record(L"丙"), nullptr);
    EXPECT_EQ(siege->offset(), 360);
    EXPECT_FALSE(window.Find(L"view_container")->IsVisible());
    EXPECT_EQ(text()->GetText().substr(0, 1), L"丙");
    // The second notice stops the running timer and starts it again with the same 50 ms period.
    EXPECT_EQ(siege->timer, (std::vector<std::string>{"start 50", "stop", "start 50"}));
}

TEST_F(SiegeStrip, TheLineWrapsWhenItsBytesHaveLeftTheStrip) {
    siege->showNotice(record(L"甲"), nullptr);
    // 100 bytes in code page 936.
    text()->SetText(std::wstring(20, L'城') + std::wstring(60, L'a'));
    // In code page 936, 20 '城' take 40 bytes and 60 'a' take 60, so the line is 600 pixels long.
    // Starting at 360 and moving 2 a tick, the 479th tick reaches -598. The 480th, (360 + 600) /
    // 2, would reach -600, where the whole line has left, so the offset jumps back to 360. The
    // loop stops at the first rise, and the 1000 cap ends it if the line never wraps.
    int ticks = 0;
    int last = siege->offset();
    while (ticks < 1000) {
        siege->tick();
        ++ticks;
        if (siege->offset() > last) break;
        last = siege->offset();
    }
    EXPECT_EQ(last, -598);
    EXPECT_EQ(siege->offset(), 360);
    EXPECT_EQ(ticks, (360 + 600) / 2);
}

// Each step moves the line inside the strip alone: the window is neither
// laid out again nor repainted as a whole 20 times a second.
TEST_F(SiegeStrip, AStepMovesTheLineWithoutLayingOutTheWindow) {
    siege->showNotice(record(L"甲"), nullptr);
    siege->tick();
    ui::CPaintManagerUI& manager = window.GetPaintManager();
    // The layout runs once here, so after that IsUpdateNeeded can only be set by the ticks that
    // follow.
    manager.UpdateLayout();
    for (int i = 0; i < 3; ++i) {
        siege->tick();
        EXPECT_FALSE(manager.IsUpdateNeeded()) << "step " << i;
        EXPECT_EQ(window.Find(L"view_container")->GetPos().left, siege->GetPos().left + siege->offset());
    }
}

TEST_F(SiegeStrip, AGiftTheCatalogueLacksShowsNothing) {
    // Gift 99 is not in the catalogue, so no view_text is created, yet the container still exists
    // and stays hidden after a tick.
    siege->showNotice(record(L"甲", 99), nullptr);
    EXPECT_EQ(text(), nullptr);
    EXPECT_NE(window.Find(L"view_container"), nullptr);
    siege->tick();
    EXPECT_FALSE(window.Find(L"view_container")->IsVisible());
}

TEST_F(SiegeStrip, HostileNamesStayText) {
    // If the name were read as markup, a Button named "evil" would appear; instead the name shows
    // as literal characters.
    siege->showNotice(record(L"\"/><Button name=\"evil\"/>"), nullptr);
    EXPECT_EQ(window.Find(L"evil"), nullptr);
    ASSERT_NE(text(), nullptr);
    EXPECT_EQ(text()->GetText().substr(0, 5), L"\"/><B");
}

}  // namespace

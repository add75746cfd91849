// Room 8001 as a visitor sees it while a castle plays: its users with their
// head photos, chat lines with emoticons and the gift's line, drawn
// offscreen from the installed skins and pictures, with the engine's still
// of the castle (giftpack --still) laid over the middle of the room page,
// and compared with a kept picture. The README shows that picture.
#include "frame/tests/FrameTestIds.h"
#include "frame/tests/RoomLookTest.h"

#include <glib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "channels/ChannelMessages.h"
#include "channels/ChannelRecords.h"
#include "chat/AppChatMessage.h"
#include "controls/HtmlContainerUI.h"
#include "controls/tests/InstalledFolderCopy.h"
#include "frame/WndHall.h"
#include "platform/uikit/LabelUI.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/TextLayout.h"
#include "platform/uikit/tests/GoldenImage.h"

namespace mainfrmtest {
namespace {

constexpr int kCastle = 4;

class RoomGiftLook : public RoomLookTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";
        // The chat's moving pictures (level badges, emoticons) show the frame
        // of the kit's clock: one fixed moment keeps the picture the same.
        ui::CPaintManagerUI::SetTickSource([] { return uint64_t{0}; });
        copyInstallation("roomgiftlook", {"config", "html", "level", "photo", "icon", "emotion", "skin", "prop"});
        // The panes read the lines' emoticons from below the copy.
        ui::ClientKit::setUp((installRoot / "Bin" / "corvina_client").wstring());
        openHall(20, 15);
    }
    void TearDown() override {
        RoomLookTest::TearDown();
        ui::CPaintManagerUI::SetTickSource(nullptr);
    }

    void fillRoom() {
        const std::vector<Member> members = {
            {kSelf, L"小明", 5, L"#2B6CD5", 3},  {20001, L"阿杰", 9, L"#C2601E", 25},
            {20002, L"小美", 7, L"#8A5CD0", 16}, {20003, L"大卫", 6, L"#2E9E7A", 27},
            {20004, L"月月", 4, L"#333A45", 14}, {20005, L"老王", 3, L"#333A45", 4},
            {20006, L"晚风", 8, L"#333A45", 29}, {20007, L"青柠", 2, L"#333A45", 20},
        };
        std::vector<int> others;
        for (const Member& m : members)
            if (m.id != kSelf) others.push_back(m.id);
        enterRoom(kRoom, kSelf, others);
        const auto room = context.getCurrentRoom();
        room->setRoomName(L"欢乐大厅");
        room->setRoomNote(L"欢迎来到欢乐大厅，送出礼物为喜欢的主播加油");
        room->setOwnerId(20001);
        dressMembers(members);
        context.getCurrentUser()->setUserName(L"小明");
        context.getCurrentUser()->setUserMoney(12800);
    }

    void say(int from, const wchar_t* name, const std::wstring& content) {
        _tagChatMsgResp line;
        line.roomid = kRoom;
        line.fromid = from;
        line.fromname = name;
        line.fromlevel = 5;
        line.content = content;
        context.m_pChatMessage->showChatMessage(line);
    }
};

TEST_F(RoomGiftLook, Room8001WithACastlePlayingLooksAsDrawn) {
    fillRoom();
    CWndHall& hall = showRoomAt1280By800();
    say(20002, L"小美", L"大家晚上好<img src='{FACE}1.gif'/>");
    say(20003, L"大卫", L"今天的歌太好听了<img src='{FACE}201.gif'/><img src='{FACE}201.gif'/>");
    say(20004, L"月月", L"为阿杰加油<img src='{FACE}204.gif'/>");
    auto gift = std::make_unique<_tagSendPropResp>();
    gift->roomid = kRoom;
    gift->fromid = 20002;
    gift->toid = 20001;
    gift->propid = kCastle;
    gift->propnum = 1;
    gift->propname = L"城堡";
    gift->propunit = L"座";
    send(WM_SEND_PROP, 0, 0, win::Payload(std::move(gift)));
    for (int turn = 0; turn < 200; ++turn) g_main_context_iteration(nullptr, FALSE);

    auto* surface = dynamic_cast<ui::OffscreenSurface*>(hall.GetSurface());
    ASSERT_NE(surface, nullptr);
    // The panes load the lines' pictures as they first draw them.
    surface->Render();
    for (int turn = 0; turn < 200; ++turn) {
        g_main_context_iteration(nullptr, FALSE);
        g_usleep(2000);
    }
    cairo_surface_t* image = surface->Render();
    ASSERT_NE(image, nullptr);

    // The engine's picture of the castle at 1.4 s, over the middle of the page.
    const std::filesystem::path still = installRoot / "castle.png";
    const std::string program = GIFTPACK_PROGRAM;
    const std::string package = (kittest::InstalledRoot() / "prop" / "prop_4.zip").string();
    const std::string root = kittest::InstalledRoot().string();
    const std::string out = still.string();
    const char* argv[] = {program.c_str(), "--still", package.c_str(), root.c_str(), "big", "1400", "城堡", "座", "1",
                          out.c_str(),     nullptr};
    gint status = -1;
    ASSERT_TRUE(g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr,
                             nullptr, &status, nullptr));
    ASSERT_TRUE(g_spawn_check_wait_status(status, nullptr));
    cairo_surface_t* castle = cairo_image_surface_create_from_png(still.c_str());
    ASSERT_EQ(cairo_surface_status(castle), CAIRO_STATUS_SUCCESS);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_surface(cr, castle, (1280 - cairo_image_surface_get_width(castle)) / 2,
                             (800 - cairo_image_surface_get_height(castle)) / 2);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(castle);

    EXPECT_EQ(hallControl(L"label_room_name")->GetText(), L"欢乐大厅");
    uitest::GoldenResult result = uitest::CompareWithGolden(image, "room_8001_gift_1280x800");
    EXPECT_EQ(result.pixels, 0) << "worst difference " << result.worst << ", see " << result.actualPath;
}

// The gift panel's cells stand side by side: each name, five characters at
// most, leaves a gap on both sides, so neighbouring names never read as one.
TEST_F(RoomGiftLook, GiftNamesInThePanelStandApartFromTheirNeighbours) {
    fillRoom();
    CWndHall& hall = *frame->getHall();
    hall.switchView(true);
    hall.showRoom();
    hall.GetPaintManager().UpdateLayout();
    auto* pages = static_cast<ui::CContainerUI*>(hallControl(L"btn_min_gift_list")->GetInterface(L"IContainer"));
    ASSERT_NE(pages, nullptr);
    std::vector<ui::CLabelUI*> names;
    pages->FindControl(
        [&names](ui::CControlUI* control) -> ui::CControlUI* {
            auto* label = static_cast<ui::CLabelUI*>(control->GetInterface(L"Label"));
            if (label && !control->GetInterface(L"Button") && !control->GetInterface(L"Option") &&
                !label->GetText().empty() && control->GetParent() && control->GetParent()->GetFixedHeight() == 14)
                names.push_back(label);
            return nullptr;
        },
        ui::UIFIND_VISIBLE);
    ASSERT_GE(names.size(), 4u);
    constexpr int kGap = 2;
    int fiveCharacterNames = 0;
    for (ui::CLabelUI* name : names) {
        ui::TextLayout layout;
        const ui::Size size =
            layout.Measure(&hall.GetPaintManager(), name->GetText(), name->GetFont(), ui::DT_SINGLELINE, false, 0);
        fiveCharacterNames += name->GetText().size() == 5;
        EXPECT_LE(size.cx, name->GetPos().GetWidth() - 2 * kGap) << win::WideToUtf8(name->GetText());
    }
    EXPECT_GT(fiveCharacterNames, 0);
}

}  // namespace
}  // namespace mainfrmtest

// Room 8003 as its vice owner sees it once the room listed its users: its
// owner and manager, a crowd of named and nameless users, the notice and the
// first chat lines, the lucky-gift pane with a win and the gift track waiting,
// drawn offscreen from the installed skins and compared with a kept picture.
#include "frame/tests/FrameTestIds.h"
#include "frame/tests/RoomLookTest.h"

#include <filesystem>
#include <vector>

#include "channels/ChannelMessages.h"
#include "channels/ChannelRecords.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/tests/GoldenImage.h"

namespace mainfrmtest {
namespace {

constexpr int kOwner = 20006;
constexpr int kManager = 20007;

class CrowdedRoomLook : public RoomLookTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";
        copyInstallation("crowdedroom", {"config", "html", "level", "photo", "icon", "emotion", "skin"});
        // The gift panel is not this picture's subject: it stays empty.
        std::filesystem::remove(installRoot / "config" / "Prop.xml");
        openHall(21, 30);
    }

    // The room as the channel leaves it before it posts the user list.
    void fillRoom() {
        std::vector<int> crowd;
        for (int id = 300290; id < 300330; ++id) crowd.push_back(id);
        enterRoom(kCrowdedRoom, kSelf, crowd);
        const auto room = context.getCurrentRoom();
        room->setRoomName(L"午夜电台");
        room->setRoomNote(L"夜深了，听一首歌再睡");
        room->setOwnerId(kOwner);
        room->addVice(kSelf);
        const wchar_t* const crowdNames[] = {L"听雨", L"星河", L"木子", L"阿宁", L"南风", L"一只鱼", L"青柠", L"半夏"};
        std::vector<Member> members = {
            {kSelf, L"小明", 5, L"#2B6CD5", 3},
            {kOwner, L"晚风", 11, L"#C2601E", 8},
            {kManager, L"老陈", 4, L"#2E9E7A", 5},
            {300293, L"夜猫子", 7, L"#8A5CD0", 12},
        };
        for (int i = 0; i < static_cast<int>(crowd.size()); ++i) {
            const int id = crowd[static_cast<size_t>(i)];
            if (id == 300293) continue;
            // The service lists some of the crowd without a name.
            const bool nameless = id == 300297 || id == 300299;
            members.push_back(
                {id, nameless ? L"" : crowdNames[i % 8], nameless ? 3 : 1 + i % 3, L"#333A45", 10 + i % 10});
        }
        dressMembers(members);
        room->findUser(kManager)->setRoomManager(true);
        context.getCurrentUser()->setUserName(L"小明");
        context.getCurrentUser()->setUserMoney(12800);
    }
};

TEST_F(CrowdedRoomLook, TheCrowdedRoomLooksAsDrawnAt1280By800) {
    fillRoom();
    CWndHall& hall = showRoomAt1280By800();
    hallControl(L"label_show_vte")->SetVisible(true);
    _tagChatMsgResp line;
    line.roomid = kCrowdedRoom;
    line.fromid = kManager;
    line.fromname = L"老陈";
    line.fromlevel = 4;
    line.content = L"晚上好，欢迎来到午夜电台！想听什么歌，打在公屏上。";
    context.m_pChatMessage->showChatMessage(line);
    // A lucky win shows whole in the lucky pane, its share link included.
    _tagLuckyPropResp win;
    win.roomid = kCrowdedRoom;
    win.fromid = 300293;
    win.propid = 41;
    win.propname = L"幸运星";
    win.items = {{500, 1, 5000}, {10, 2, 200}};
    context.m_pChatMessage->showLuckyGift(win);

    EXPECT_EQ(hallControl(L"label_room_name")->GetText(), L"午夜电台");
    auto* surface = dynamic_cast<ui::OffscreenSurface*>(hall.GetSurface());
    ASSERT_NE(surface, nullptr);
    cairo_surface_t* image = surface->Render();
    ASSERT_NE(image, nullptr);
    uitest::GoldenResult result = uitest::CompareWithGolden(image, "room_8003_1280x800");
    EXPECT_EQ(result.pixels, 0) << "worst difference " << result.worst << ", see " << result.actualPath;
}

}  // namespace
}  // namespace mainfrmtest

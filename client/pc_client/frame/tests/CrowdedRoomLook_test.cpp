// Room 8003 as its vice owner sees it once the room listed its users: its
// owner and manager, a crowd of named and nameless users, the notice and the
// first chat lines, the lucky-gift pane with a win and the gift track waiting,
// drawn offscreen from the installed skins and compared with a kept picture.
#include "frame/tests/FrameTestIds.h"
#include "frame/tests/MainFrmTestHost.h"

#include <glib.h>

#include <ctime>
#include <filesystem>
#include <vector>

#include "channels/ChannelMessages.h"
#include "channels/ChannelRecords.h"
#include "chat/AppChatMessage.h"
#include "controls/HtmlContainerUI.h"
#include "frame/WndHall.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/tests/GoldenImage.h"
#include "controls/tests/InstalledFolderCopy.h"

namespace mainfrmtest {
namespace {

constexpr int kOwner = 20006;
constexpr int kManager = 20007;

// An evening of the demo's, whatever the clock says.
std::tm Evening() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 14;
    t.tm_hour = 21;
    t.tm_min = 30;
    return t;
}

class EveningLayers : public TestLayers {
public:
    explicit EveningLayers(CAppContext& context) : TestLayers(context), m_context(context) {}
    CAppChatMessage* createChatMessage() override { return new CAppChatMessage(m_context, Evening); }

private:
    CAppContext& m_context;
};

class CrowdedRoomLook : public MainFrmTest {
protected:
    // The frame over a copy of the installation's data, so that the rows show
    // their pictures and the panes their templates and style sheet.
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";
        installRoot = std::filesystem::temp_directory_path() /
                      ("crowdedroom_" + TestFolderName() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(installRoot);
        std::filesystem::create_directories(installRoot);
        for (const char* folder : {"config", "html", "level", "photo", "icon", "emotion", "skin"})
            kittest::CopyInstalledFolder(kittest::InstalledRoot() / folder, installRoot / folder);
        // The gift panel is not this picture's subject: it stays empty.
        std::filesystem::remove(installRoot / "config" / "Prop.xml");
        layers = std::make_unique<EveningLayers>(context);
        context.init(win::Utf8ToWide(installRoot.string() + "/"), layers.get());
        sendMsg = static_cast<FrameSendMsg*>(context.m_pSendMsg);
        frame = std::make_unique<TestMainFrm>(context);
        ASSERT_TRUE(frame->Create({}, L"Main", ui::WS_VISIBLE | ui::WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0))
            << win::WideToUtf8(frame->GetSkinError());
        frame->ShowWindow(false);
        g_pMainFrm = frame.get();
        frame->createHall();
        ASSERT_NE(frame->getHall(), nullptr);
        // The panes write their pages once the loop runs; the lines come after.
        for (int turn = 0; turn < 1000 && !panesReady(); ++turn) g_main_context_iteration(nullptr, FALSE);
        ASSERT_TRUE(panesReady());
    }
    void TearDown() override {
        g_pMainFrm = nullptr;
        MainFrmTest::TearDown();
    }

    ui::CControlUI* hallControl(const wchar_t* name) { return frame->getHall()->GetPaintManager().FindControl(name); }
    bool panesReady() {
        for (const wchar_t* name : {L"ie_pubChat", L"ie_priChat", L"ie_vteChat", L"ie_min_horn_chat"}) {
            auto* pane = dynamic_cast<ui::CHtmlContainerUI*>(hallControl(name));
            if (!pane || !pane->isPageReady()) return false;
        }
        return true;
    }

    struct Member {
        int id;
        const wchar_t* name;
        int level;
        const wchar_t* colour;
        int head;
    };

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
        for (const Member& m : members) {
            auto user = room->findUser(m.id);
            if (!user) {
                user = std::make_shared<CUserObj>();
                user->setUserId(m.id);
                room->addUser(m.id, user);
            }
            user->setUserName(m.name);
            user->setUserLevel(m.level);
            user->setLevelColor(m.colour);
            user->setUserHeadId(m.head);
        }
        room->findUser(kManager)->setRoomManager(true);
        context.getCurrentUser()->setUserName(L"小明");
        context.getCurrentUser()->setUserMoney(12800);
    }
};

TEST_F(CrowdedRoomLook, TheCrowdedRoomLooksAsDrawnAt1280By800) {
    fillRoom();
    send(WM_USER_LIST, 0, 0);
    CWndHall& hall = *frame->getHall();
    const ui::Rect at = hall.GetWindowRect();
    hall.MoveWindow({at.left, at.top, at.left + 1280, at.top + 800});
    hall.switchView(true);
    hall.showRoom();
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

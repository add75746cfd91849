// The hall's item views drawn offscreen: the category tree, the room cards
// and banners, the room rows and the user choice rows, with the pattern they
// share (first parse kept, reloads, escaping) and the room pictures.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cairo.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "controls/ClientKit.h"
#include "controls/GifAnimationUI.h"
#include "controls/ViewMassItemUI.h"
#include "controls/ViewRoomChildUI.h"
#include "controls/ViewRoomParentUI.h"
#include "controls/ViewTreeUI.h"
#include "config/AppConfig.h"
#include "core/AppDownload.h"
#include "core/AppContext.h"
#include "files/AppRoute.h"
#include "frame/tests/InstallRoot.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/DisplayDriver.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"
#include "webapi/WebsRecords.h"

namespace {

namespace fs = std::filesystem;

// Fills only the id, user count, name and picture name of a room record. The picture name defaults
// to empty, and the other fields keep the record's own defaults.
_tagRoomItems Room(int id, int users, std::wstring name, std::wstring image = L"") {
    _tagRoomItems room;
    room.roomid = id;
    room.usernumber = users;
    room.roomname = std::move(name);
    room.roomimage = std::move(image);
    return room;
}

// Paints a solid-colour ARGB image of the given size with cairo and saves it as PNG, so the
// picture tests have a real, decodable file to serve.
void WritePng(const fs::path& path, int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

class HallViews : public ::testing::Test {
protected:
    // Runs once for the whole suite, because these settings are process-wide: the data home moves
    // under the test temporary folder, windows are hosted offscreen, and the UI kit starts from
    // the installed client binary path.
    static void SetUpTestSuite() {
        ::setenv("XDG_DATA_HOME", (std::string(::testing::TempDir()) + "hall-views-data").c_str(), 1);
        ui::CWindowWnd::SetHostKind(ui::HostKind::Offscreen);
        ui::ClientKit::setUp(Wide(InstallRoot()) + L"Bin/corvina_client");
    }

    // Gives each test a fresh context loaded from the installation with its limits read, a current
    // user 10001 at level 5, and a private picture folder used as the download address. It also
    // shows a window whose "root" container receives every view. The first assertion stops the
    // test before init when the installation variable is unset.
    void SetUp() override {
        ASSERT_FALSE(InstallRoot().empty()) << "CORVINA_ROOT names the built installation";
        context.init(Wide(InstallRoot()));
        context.m_pConfig->loadLimitsXml();
        user = context.getCurrentUser();
        user->setUserId(10001);
        user->setUserLevel(5);
        // The process id in the folder name keeps test processes that run at the same time from
        // sharing one picture folder.
        pictures = fs::path(::testing::TempDir()) / ("hall-views-pictures-" + std::to_string(::getpid()));
        fs::create_directories(pictures);
        context.m_pConfig->setAppDown(L"file://" + Wide(pictures.string()));
        ASSERT_TRUE(window.Create(ui::HWND(), L"views", ui::WS_VISIBLE, 0));
        window.ShowWindow(true);
        root = static_cast<ui::CContainerUI*>(window.Find(L"root")->GetInterface(L"IContainer"));
    }

    // Only the picture folder is removed; copies made in the application data path stay behind
    // after the test.
    void TearDown() override { fs::remove_all(pictures); }

    // Adds the view to the root container and hands the same pointer back, so a test can create,
    // place and use a view in one expression.
    template <class View>
    View* place(View* view) {
        root->Add(view);
        return view;
    }
    ui::CPaintManagerUI& manager() { return window.GetPaintManager(); }
    // Searches below the given control through the paint manager and yields null when nothing has
    // that name, which is why tests assert before dereferencing.
    ui::CControlUI* find(ui::CControlUI* under, const std::wstring& name) {
        return manager().FindSubControlByName(under, name);
    }
    // Returns every control with the name, in visiting order. Card views give the picture and the
    // small join button the same name, and the visitor returns null so the search never stops
    // early.
    std::vector<ui::CControlUI*> all(ui::CControlUI* under, const std::wstring& name) {
        std::vector<ui::CControlUI*> found;
        under->FindControl(
            [&](ui::CControlUI* c) -> ui::CControlUI* {
                if (c->GetName() == name) found.push_back(c);
                return nullptr;
            },
            ui::UIFIND_ALL);
        return found;
    }

    CAppContext context;
    std::shared_ptr<CUserObj> user;
    fs::path pictures;
    // A 900 by 700 window holding a single vertical layout named "root", with skin files read from
    // "skin/".
    uitest::TestWindow window{L"<Window size=\"900,700\"><VerticalLayout name=\"root\"/></Window>", L"skin/"};
    ui::CContainerUI* root = nullptr;
};

// Parent 1 has three children (11, 12, 13) and parent 2 has one. Child 99 points at parent 7,
// which is not in the parent list.
_msg_hall_nav_resp Navigation() {
    _msg_hall_nav_resp nav;
    nav.parent = {{1, 1, L"热门", L""}, {2, 0, L"我的", L""}};
    nav.child = {{11, 1, 2, 0, L"新人", L""},
                 {12, 1, 2, 0, L"推荐", L""},
                 {13, 1, 2, 0, L"唱歌", L""},
                 {1, 2, 1, 0, L"我的收藏", L""},
                 {99, 7, 2, 0, L"孤儿", L""}};
    return nav;
}

// With three children placed two to a row, 11 and 12 share one row container and 13 sits alone in
// a second row whose count is 1.
TEST_F(HallViews, TreeShowsEveryParentWithItsChildrenTwoToARowAndHidesOrphans) {
    auto* tree = place(new CViewTreeUI(manager()));
    const _msg_hall_nav_resp nav = Navigation();
    int calls = 0;
    // Adding the bool counts only successful calls: true adds 1 and false adds 0.
    tree->showNavigation(&nav, [&](bool ok) { calls += ok; });
    EXPECT_EQ(calls, 1);
    ASSERT_NE(tree->itemContainer(), nullptr);
    ui::CControlUI* parent = find(tree, L"nav_parent_1");
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetText(), L"热门");
    EXPECT_EQ(parent->GetUserData(), L"1");
    ui::CControlUI* third = find(tree, L"nav_child_13");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetUserData(), L"2");
    EXPECT_EQ(find(tree, L"nav_child_11")->GetParent(), find(tree, L"nav_child_12")->GetParent());
    EXPECT_NE(find(tree, L"nav_child_12")->GetParent(), third->GetParent());
    EXPECT_EQ(static_cast<ui::CContainerUI*>(third->GetParent()->GetInterface(L"IContainer"))->GetCount(), 1);
    EXPECT_EQ(find(tree, L"nav_child_99"), nullptr) << "a child of no parent is hidden";

    // A second call replaces the whole tree. Its parent name holds markup and an ampersand, which
    // must appear verbatim while no control named "evil" is created, so the text is escaped before
    // any layout is parsed.
    _msg_hall_nav_resp fewer;
    fewer.parent = {{5, 1, L"<Button name=\"evil\"/>&", L""}};
    tree->showNavigation(&fewer, [&](bool ok) { calls += ok; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(find(tree, L"nav_parent_1"), nullptr);
    EXPECT_EQ(find(tree, L"nav_parent_5")->GetText(), L"<Button name=\"evil\"/>&");
    EXPECT_EQ(find(tree, L"evil"), nullptr);
}

// A card carries two controls with the same join name: the picture and the small button. With the
// menu flag set, the picture uses a context menu, and the category given (2) is stored as its user
// data.
TEST_F(HallViews, CardsFollowThePermissionAndCarryTheCategoryAndMenuFlag) {
    auto* cards = place(new CViewRoomChildUI(manager(), context));
    int calls = 0;
    cards->showRooms({Room(8001, 5, L"欢乐"), Room(8002, 0, L"")}, true, 2, [&](bool ok) { calls += ok; });
    EXPECT_EQ(calls, 1);
    std::vector<ui::CControlUI*> joins = all(cards, L"btn_join_room_8001");
    ASSERT_EQ(joins.size(), 2u) << "the picture and the small button";
    EXPECT_TRUE(joins[0]->IsContextMenuUsed());
    EXPECT_EQ(joins[0]->GetUserData(), L"2");
    EXPECT_EQ(joins[1]->GetText(), L"进入");
    EXPECT_EQ(find(cards, L"btn_hide_room_8001"), nullptr);

    user->setUserHost(25);  // a group that may enter invisibly
    // The second list turns the menu flag off and passes category 3. Because the user's group now
    // allows invisible entry, a hide button appears.
    cards->showRooms({Room(8001, 5, L"欢乐")}, false, 3, [&](bool ok) { calls += ok; });
    EXPECT_EQ(calls, 2);
    joins = all(cards, L"btn_join_room_8001");
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_FALSE(joins[0]->IsContextMenuUsed());
    EXPECT_EQ(joins[0]->GetUserData(), L"3");
    ASSERT_NE(find(cards, L"btn_hide_room_8001"), nullptr);
    EXPECT_EQ(find(cards, L"btn_hide_room_8001")->GetText(), L"隐身");
    EXPECT_EQ(find(cards, L"btn_join_room_8002"), nullptr) << "the second list replaced the first";
}

// Room 7 has a name that tries to close an attribute and add a button, a user count of -40, and a
// picture name that tries to inject a source attribute. Rooms with ids 0 and -3 must produce no
// card.
TEST_F(HallViews, HostileNamesAndBadIdsStayText) {
    auto* cards = place(new CViewRoomChildUI(manager(), context));
    const std::wstring hostile = L"x\"/><Button name=\"evil\"/><Label text=\"";
    // An empty callback is accepted, since nothing here checks completion.
    cards->showRooms({Room(7, -40, hostile, L"a' source='0,0,1,1"), Room(0, 1, L"zero"), Room(-3, 1, L"negative")},
                     false, 0, {});
    EXPECT_EQ(find(cards, L"evil"), nullptr);
    EXPECT_EQ(find(cards, L"btn_join_room_0"), nullptr);
    EXPECT_EQ(find(cards, L"btn_join_room_-3"), nullptr);
    bool shown = false;
    cards->FindControl(
        [&](ui::CControlUI* c) -> ui::CControlUI* {
            shown = shown || c->GetText() == hostile;
            return nullptr;
        },
        ui::UIFIND_ALL);
    EXPECT_TRUE(shown);
    bool negative = false;
    cards->FindControl(
        [&](ui::CControlUI* c) -> ui::CControlUI* {
            negative = negative || c->GetText().find(L"-40") != std::wstring::npos;
            return nullptr;
        },
        ui::UIFIND_ALL);
    EXPECT_FALSE(negative) << "a negative count shows as 0";
    // The injected picture name does not become an image source; the card falls back to the
    // default room picture.
    EXPECT_NE(all(cards, L"btn_join_room_7")[0]->GetBkImage().find(L"app_room_default.png"), std::wstring::npos);
}

// Both reload calls on a view that has never loaded do nothing: neither callback fires and no
// child is added.
TEST_F(HallViews, ReloadBeforeLoadDoesNothingAndASecondLoadReusesTheFirstParse) {
    auto* first = place(new CViewRoomChildUI(manager(), context));
    int calls = 0;
    first->reloadItems({Room(1, 1, L"一")}, false, 0, [&](bool) { ++calls; });
    first->reloadRows(L"<Control/>", [&](bool) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(first->GetCount(), 0);

    first->showRooms({Room(1, 1, L"一")}, false, 0, {});
    EXPECT_TRUE(first->hasParse());
    auto* second = place(new CViewRoomChildUI(manager(), context));
    second->showRooms({Room(2, 1, L"二")}, false, 0, {});
    // The layout text is shared by the class and holds the most recently built markup, here the
    // second view's room 2.
    EXPECT_NE(CViewRoomChildUI::layoutText().find(L"btn_join_room_2"), std::wstring::npos);
    // The first view rebuilds from the parse it kept from its own first load, not from the shared
    // text, so only room 1 comes back.
    first->loadLayout();
    EXPECT_FALSE(all(first, L"btn_join_room_1").empty()) << "rebuilt from its own first parse";
    EXPECT_TRUE(all(first, L"btn_join_room_2").empty());
    EXPECT_TRUE(all(second, L"btn_join_room_1").empty()) << "each instance finds its own container";
}

// Each row added here gets its tag pointing at a room record, and the view fills the row's named
// labels and buttons from that record as it is added.
TEST_F(HallViews, RowsTurnRedAtThirtyUsersAndOfferHidingOnlyWithThePermission) {
    auto* rows = place(new CViewRoomParentUI(manager(), context));
    const char* rowText =
        "<Window><ListContainerElement><Control name=\"items_room_images\"/><Label name=\"items_room_id\"/>"
        "<Label name=\"items_room_name\"/><Label name=\"items_user_number\"/><Button name=\"btn_join_room\"/>"
        "<HorizontalLayout name=\"show_hide_room\" visible=\"false\"><Button name=\"btn_hide_room\"/></HorizontalLayout>"
        "</ListContainerElement></Window>";
    const _tagRoomItems quiet = Room(8001, 29, L"安静");
    const _tagRoomItems busy = Room(8002, 30, L"热闹");
    for (const _tagRoomItems* room : {&quiet, &busy}) {
        ui::CDialogBuilder builder;
        ui::CControlUI* row = builder.Create(Wide(rowText), nullptr, &manager());
        ASSERT_NE(row, nullptr);
        // The tag holds the address of a room record that lives on the stack, so the record must
        // outlive the Add call that reads it.
        row->SetTag(reinterpret_cast<uintptr_t>(room));
        EXPECT_TRUE(rows->Add(row));
    }
    // Add refuses a null control, and it accepts a control without a room tag but leaves its text
    // alone.
    EXPECT_FALSE(rows->Add(nullptr));
    ui::CControlUI* plain = new ui::CLabelUI;
    plain->SetText(L"unchanged");
    EXPECT_TRUE(rows->Add(plain));
    EXPECT_EQ(plain->GetText(), L"unchanged");

    auto nameColour = [&](int index) {
        return static_cast<ui::CLabelUI*>(find(rows->GetItemAt(index), L"items_room_name"))->GetTextColor();
    };
    // A room with 29 users keeps the normal name colour, while 30 users turns the name red, so the
    // threshold is reached at exactly 30.
    EXPECT_EQ(nameColour(0), 0x004E77AAu);
    EXPECT_EQ(nameColour(1), 0x00FF0000u);
    EXPECT_EQ(find(rows->GetItemAt(1), L"items_room_id")->GetText(), L"8002");
    EXPECT_EQ(find(rows->GetItemAt(1), L"items_user_number")->GetText(), L"30");
    // The join button's tag carries the room id that was read from the record.
    EXPECT_EQ(find(rows->GetItemAt(1), L"btn_join_room")->GetTag(), 8002u);
    // This fresh user's group has no hide permission, so the row's hide group keeps its hidden
    // markup state.
    EXPECT_FALSE(find(rows->GetItemAt(1), L"show_hide_room")->IsVisible());
}

// The folder holds a valid PNG, an HTML page saved under a picture name, and no file for the third
// room. The valid picture is copied into the data path, while the others leave the default picture
// in place.
TEST_F(HallViews, APictureIsFetchedOnceThenReadLocally) {
    WritePng(pictures / "room_77.png", 40, 30);
    std::ofstream(pictures / "page.png") << "<html>not a picture</html>";
    auto* cards = place(new CViewRoomChildUI(manager(), context));
    cards->showRooms(
        {Room(77, 1, L"有图", L"room_77.png"), Room(78, 1, L"假图", L"page.png"), Room(79, 1, L"无图", L"missing.png")},
        false, 0, {});
    const std::wstring local = context.m_pRoute->getAppDataPath() + L"room_77.png";
    // The fetch finishes away from the window thread, and the card changes only when window events
    // are processed, so the test pumps until the background names the local copy.
    EXPECT_TRUE(uitest::PumpUntil(
        [&] { return all(cards, L"btn_join_room_77")[0]->GetBkImage().find(local) != std::wstring::npos; }));
    // This waits for every pending picture fetch, and one more pump lets their results reach the
    // cards.
    context.m_pDownload->waitForRoomPictures();
    uitest::Pump();
    EXPECT_NE(all(cards, L"btn_join_room_78")[0]->GetBkImage().find(L"app_room_default.png"), std::wstring::npos);
    EXPECT_NE(all(cards, L"btn_join_room_79")[0]->GetBkImage().find(L"app_room_default.png"), std::wstring::npos);
    // The data path is turned into UTF-8 and back to wide text before being checked on disk; the
    // HTML page must not have been kept there.
    EXPECT_FALSE(fs::exists(Wide(win::WideToUtf8(context.m_pRoute->getAppDataPath())) + L"page.png"));

    // With the source gone, a new showing can only find the picture in the local copy made by the
    // first fetch.
    fs::remove(pictures / "room_77.png");
    cards->showRooms({Room(77, 1, L"有图", L"room_77.png")}, false, 0, {});
    EXPECT_NE(all(cards, L"btn_join_room_77")[0]->GetBkImage().find(local), std::wstring::npos);
}

// Stands for a download address that never answers.
class SilentDownload : public CAppDownload {
public:
    using CAppDownload::CAppDownload;
    // Counts each call and reports a time-out with the default picture without opening any
    // connection.
    Picture fetchRoomImage(const std::wstring&, const std::wstring&, std::wstring& localPath) override {
        ++fetches;
        localPath = kDefaultRoomPicture;
        return Picture::TimedOut;
    }
    int fetches = 0;
};

// After the first fetch reports a time-out, the remaining rooms of that list are not fetched:
// three rooms lead to one fetch. A new list starts over and fetches again. The real download is
// restored before the local replacement goes out of scope.
TEST_F(HallViews, AfterOneFetchRanOutOfTimeTheListFetchesNoMore) {
    SilentDownload silent(*context.m_pRoute);
    CAppDownload* kept = context.m_pDownload;
    context.m_pDownload = &silent;
    auto* cards = place(new CViewRoomChildUI(manager(), context));
    cards->showRooms({Room(1, 1, L"a", L"a.png"), Room(2, 1, L"b", L"b.png"), Room(3, 1, L"c", L"c.png")}, false, 0,
                     {});
    silent.waitForRoomPictures();
    EXPECT_EQ(silent.fetches, 1);
    uitest::Pump();
    EXPECT_NE(all(cards, L"btn_join_room_3")[0]->GetBkImage().find(L"app_room_default.png"), std::wstring::npos);
    cards->showRooms({Room(4, 1, L"d", L"d.png")}, false, 0, {});
    silent.waitForRoomPictures();
    EXPECT_EQ(silent.fetches, 2) << "the next list tries again";
    context.m_pDownload = kept;
}

// A picture server that holds every request until released, then answers
// each with a small PNG.
class HeldPictureServer {
public:
    // The listener binds to loopback on port 0, so the system picks a free port, which getsockname
    // then reads back. Serving runs on its own thread, and up to 16 connections may wait to be
    // accepted.
    explicit HeldPictureServer(std::string picture) : m_picture(std::move(picture)) {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(m_listener, 16);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    // Release comes first, so a request waiting for it can finish. Shutting the listener down
    // makes the blocked accept fail, which ends the serving loop before the thread is joined and
    // the socket closed.
    ~HeldPictureServer() {
        release();
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }
    std::wstring baseUrl() const { return L"http://127.0.0.1:" + std::to_wstring(m_port) + L"/"; }
    int requests() const { return m_requests; }
    // The flag is set under the mutex, so the serving thread cannot test it and then miss the
    // wake-up.
    void release() {
        const std::lock_guard lock(m_mutex);
        m_released = true;
        m_wake.notify_all();
    }

private:
    // Handles one client at a time: it reads once without parsing, counts the request, waits for
    // release, then sends a 200 reply carrying the picture and closes. The flag stays set, so
    // requests after a release are answered at once, and an accept failure ends the loop.
    void serve() {
        while (true) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0) return;
            char buffer[1024];
            (void)!::recv(client, buffer, sizeof(buffer), 0);
            // The request is counted before waiting, so a test can see a request that the server
            // is still holding.
            ++m_requests;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_released; });
            }
            std::ostringstream reply;
            reply << "HTTP/1.1 200 OK\r\nContent-Length: " << m_picture.size() << "\r\nConnection: close\r\n\r\n"
                  << m_picture;
            const std::string bytes = reply.str();
            ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    std::string m_picture;
    int m_listener = -1;
    int m_port = 0;
    // Atomic because the serving thread writes it while the test thread reads it.
    std::atomic<int> m_requests{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_released = false;
    std::thread m_thread;
};

// Both cards name the same picture, yet the server must see exactly one request. While that
// request is held, cards show the default picture; after release, both switch to the shared local
// copy.
TEST_F(HallViews, CardsShowTheDefaultPictureWhileTheServerHoldsTheirsAndTheirOwnOnceItComes) {
    WritePng(pictures / "source.png", 20, 10);
    std::ostringstream png;
    png << std::ifstream(pictures / "source.png", std::ios::binary).rdbuf();
    HeldPictureServer server(png.str());
    context.m_pConfig->setAppDown(server.baseUrl());
    auto* cards = place(new CViewRoomChildUI(manager(), context));
    // The data folder outlives the run: a name of this run's own.
    const std::wstring name = L"slow_" + std::to_wstring(::getpid()) + L".png";
    cards->showRooms({Room(5, 1, L"慢图", name), Room(6, 1, L"同图", name)}, false, 0, {});
    EXPECT_TRUE(uitest::PumpUntil([&] { return server.requests() == 1; })) << "the fetch runs while the hall does";
    EXPECT_NE(all(cards, L"btn_join_room_5")[0]->GetBkImage().find(L"app_room_default.png"), std::wstring::npos);

    server.release();
    const std::wstring local = context.m_pRoute->getAppDataPath() + name;
    for (int room : {5, 6}) {
        ui::CControlUI* picture = all(cards, L"btn_join_room_" + std::to_wstring(room))[0];
        EXPECT_TRUE(uitest::PumpUntil([&] { return picture->GetBkImage().find(local) != std::wstring::npos; }));
    }
    EXPECT_EQ(server.requests(), 1);
}

// The card list is replaced by one with the same room id and no picture while the first fetch is
// still held. The picture arriving later must not reach the new card.
TEST_F(HallViews, APictureArrivingForReplacedCardsIsNotShown) {
    WritePng(pictures / "late.png", 20, 10);
    std::ostringstream png;
    png << std::ifstream(pictures / "late.png", std::ios::binary).rdbuf();
    HeldPictureServer server(png.str());
    context.m_pConfig->setAppDown(server.baseUrl());
    auto* cards = place(new CViewRoomChildUI(manager(), context));
    cards->showRooms({Room(5, 1, L"慢图", L"late_" + std::to_wstring(::getpid()) + L".png")}, false, 0, {});
    EXPECT_TRUE(uitest::PumpUntil([&] { return server.requests() == 1; }));
    cards->showRooms({Room(5, 1, L"无图", L"")}, false, 0, {});
    server.release();
    context.m_pDownload->waitForRoomPictures();
    uitest::Pump();
    EXPECT_NE(all(cards, L"btn_join_room_5")[0]->GetBkImage().find(L"app_room_default.png"), std::wstring::npos);
}

// Without a download address or picture names, no fetching takes place. Of 1500 rooms, cards exist
// only up to room 1000.
TEST_F(HallViews, AVeryLongListShowsItsFirstThousandRooms) {
    context.m_pConfig->setAppDown(L"");
    std::vector<_tagRoomItems> rooms;
    for (int i = 1; i <= 1500; ++i) rooms.push_back(Room(i, i, L"房间"));
    auto* cards = place(new CViewRoomChildUI(manager(), context));
    cards->showRooms(rooms, false, 0, {});
    EXPECT_FALSE(all(cards, L"btn_join_room_1000").empty());
    EXPECT_TRUE(all(cards, L"btn_join_room_1001").empty());
}

// Banner rows go into a separate container passed in by the caller. Each row has three controls
// named for the jump, and the middle one is the 750 wide picture cut to a 750 by 220 source.
TEST_F(HallViews, BannerRowsShowTheirPictureAcrossTheWidth) {
    auto* cards = place(new CViewRoomChildUI(manager(), context));
    auto* swiper = place(new ui::CVerticalLayoutUI);
    _tagSwiperItems banner;
    banner.imgUrl = L"banner.png";
    banner.title = L"欢迎 <来到> \"演示\"大厅";
    _tagSwiperItems untitled = banner;
    untitled.title.clear();
    int calls = 0;
    cards->setBanner({banner, untitled}, swiper, [&](bool ok) { calls += ok; });
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(swiper->GetCount(), 2);
    std::vector<ui::CControlUI*> parts = all(swiper->GetItemAt(0), L"btn_jump_url");
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_NE(parts[1]->GetBkImage().find(L"source='0,0,750,220'"), std::wstring::npos);
    EXPECT_EQ(parts[1]->GetFixedWidth(), 750);
    // The service's title shows on the picture, as it was given.
    EXPECT_EQ(parts[1]->GetText(), banner.title);
    // An empty title leaves the picture without text.
    EXPECT_EQ(all(swiper->GetItemAt(1), L"btn_jump_url")[1]->GetText(), L"");
}

// User 20001 both owns room 8001 and manages it. The row shows the user's name in the user's level
// colour, and the role icon and tip show the owner role, which is checked before the manager role.
TEST_F(HallViews, AMassRowShowsLevelNameAndTheFirstRoleThatHolds) {
    std::shared_ptr<CRoomObj> room = context.getCurrentRoom();
    room->setRoomId(8001);
    room->setOwnerId(20001);
    auto owner = std::make_shared<CUserObj>();
    owner->setUserId(20001);
    owner->setUserName(L"房主");
    owner->setUserLevel(3);
    owner->setLevelColor(L"#FF8800");
    owner->setRoomManager(true);
    room->addUser(20001, owner);
    auto* rows = place(new CViewMassItemUI(manager(), context));
    ui::CControlUI* row = rows->createRow();
    ASSERT_NE(row, nullptr);
    int id = 20001;
    // The row's tag points at a stack int holding the user id, and Add reads it from there while
    // filling the row.
    row->SetTag(reinterpret_cast<uintptr_t>(&id));
    ASSERT_TRUE(rows->Add(row));
    EXPECT_EQ(find(row, L"btn_choose")->GetUserData(), L"20001");
    auto* name = static_cast<ui::CLabelUI*>(find(row, L"items_user_name"));
    EXPECT_EQ(name->GetText(), L"房主");
    // Masking to the low 24 bits compares only the colour and ignores the top byte.
    EXPECT_EQ(name->GetTextColor() & 0xFFFFFF, 0xFF8800u);
    EXPECT_NE(find(row, L"items_manage_level")->GetBkImage().find(L"d_2.png"), std::wstring::npos);
    EXPECT_EQ(find(row, L"items_manage_level")->GetToolTip(), L"房主");

    // User 5 is not in the room, so the choose button gets no user data.
    ui::CControlUI* stranger = rows->createRow();
    int nobody = 5;
    stranger->SetTag(reinterpret_cast<uintptr_t>(&nobody));
    ASSERT_TRUE(rows->Add(stranger));
    EXPECT_EQ(find(stranger, L"btn_choose")->GetUserData(), L"");
}

}  // namespace

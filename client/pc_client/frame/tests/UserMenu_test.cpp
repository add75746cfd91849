// The user context menu: entries, order, enabled state and the submenu,
// parsed back from the built text, and one menu opened in the kit's window.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "frame/UserMenu.h"
#include "frame/tests/RoomTestWorld.h"
#include "platform/uikit/MenuUI.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace {

using roomtest::NewUser;

// One menu element read back from the built XML, reduced to plain strings, so tests can compare
// names, texts and enabled values without walking the XML tree.
struct Entry {
    std::string name;  // "-" for a separator, ">" for the submenu
    std::string text;
    std::string enabled;  // "" when the entry has no enabled attribute
    // Names of this element's direct MenuElement children in document order. A child with a
    // linetype attribute is "-". Parse reads only this one level of nesting.
    std::vector<std::string> sub;
};

// Converts the wide XML to UTF-8 for pugixml and walks only the MenuElement children of
// Window/Menu. A load failure is recorded as a test failure, but parsing goes on over the empty
// document, which yields no entries.
std::vector<Entry> Parse(const std::wstring& xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(win::WideToUtf8(xml).c_str()));
    std::vector<Entry> entries;
    for (pugi::xml_node node : doc.child("Window").child("Menu").children("MenuElement")) {
        Entry e;
        // The linetype test comes first, so a separator is "-" even if it also has a name. An
        // element with neither linetype nor name is taken to be the submenu and gets ">".
        e.name = node.attribute("linetype") ? "-" : node.attribute("name") ? node.attribute("name").value() : ">";
        e.text = node.attribute("text").value();
        // pugixml returns an empty string for a missing attribute, which is how Entry::enabled
        // ends up "" for entries without one.
        e.enabled = node.attribute("enabled").value();
        // Children are named only by their name attribute, so a nested element without a name and
        // without linetype gives "" here, not ">".
        for (pugi::xml_node child : node.children("MenuElement"))
            e.sub.push_back(child.attribute("linetype") ? "-" : child.attribute("name").value());
        entries.push_back(e);
    }
    return entries;
}

// Flattens entries to their names so a whole menu order can be compared in one EXPECT_EQ.
std::vector<std::string> Names(const std::vector<Entry>& entries) {
    std::vector<std::string> names;
    for (const Entry& e : entries) names.push_back(e.name);
    return names;
}

// Returns the first entry with the given name, or nullptr. With several separators, "-" finds only
// the first. The pointer refers into the given vector, so callers use it while that vector is
// alive, as in the single expressions below.
const Entry* FindEntry(const std::vector<Entry>& entries, const std::string& name) {
    for (const Entry& e : entries) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

// Every test builds its viewer (self), room state (host) and targets (addUser) through the
// RoomWorld fixture, so each test starts from its own room.
class UserMenu : public roomtest::RoomWorld {};

TEST_F(UserMenu, WithoutRightsEveryActionIsDisabledButTheCopies) {
    // The viewer is never made a manager in this test; only the depot is set.
    self->setUserDepot(101);
    auto target = addUser({20001, L"张三"});
    const std::vector<Entry> menu = Parse(BuildUserMenuXml(host, target));
    // The full order is pinned, including the adjacent separators, so any added, removed or moved
    // entry for a viewer without rights fails here.
    EXPECT_EQ(Names(menu),
              (std::vector<std::string>{"_menu_open_user_info", "-", "_menu_put_mic_1", "_menu_put_mic_2",
                                        "_menu_put_mic_3", "_menu_pub_down_mic", "_menu_pri_upper_mic",
                                        "_menu_pri_down_mic", "-", "-", "_menu_copy_user_id", "_menu_copy_user_name",
                                        "-", "_menu_kicked_room", "_menu_freeze_user", "_menu_add_blacklist", "-"}));
    // Separators carry no enabled value to check. Of the rest, only the entries whose names start
    // with _menu_copy_ are expected to have no enabled attribute; every other entry must say
    // "false" explicitly.
    for (const Entry& e : menu) {
        if (e.name == "-") continue;
        EXPECT_EQ(e.enabled, e.name.find("_menu_copy_") == 0 ? "" : "false") << e.name;
    }
    // The first entry's text is the nickname followed by the id in parentheses.
    EXPECT_EQ(menu[0].text, "张三(20001)");
}

TEST_F(UserMenu, AManagerGetsTheEntriesThatFitTheTarget) {
    makeSelfManager();
    // present and absent only test existence. Names in enabled and disabled are dereferenced after
    // FindEntry, so each must also be in the built menu.
    struct Case {
        const char* what;
        NewUser plan;
        bool manager;
        bool tempManager;
        bool banned;
        std::vector<std::string> present;
        std::vector<std::string> absent;
        std::vector<std::string> enabled;
        std::vector<std::string> disabled;
    };
    const Case cases[] = {
        {"plain user",
         {20001, L"甲"},
         false,
         false,
         false,
         {"_menu_add_spwak", "_menu_add_room_mgr", "_menu_add_room_temp_mgr"},
         {"_menu_pick_mic", "_menu_del_room_mgr", "_menu_invite_pri_mic", "_menu_view_pri_mic"},
         {"_menu_put_mic_1", "_menu_pri_upper_mic", "_menu_kicked_room"},
         {"_menu_pub_down_mic", "_menu_pri_down_mic"}},
        {"room manager",
         {20002, L"乙"},
         true,
         false,
         true,
         {"_menu_del_spwak", "_menu_del_room_mgr"},
         {"_menu_add_room_mgr", "_menu_add_room_temp_mgr", "_menu_del_room_temp_mgr", "_menu_add_spwak"},
         {},
         {}},
        {"temporary manager on a private mic",
         {20003, L"丙", 1, 0, 0, 2},
         false,
         true,
         false,
         {"_menu_del_room_temp_mgr", "_menu_add_room_mgr", "_menu_view_pri_mic"},
         {"_menu_add_room_temp_mgr", "_menu_invite_pri_mic"},
         {"_menu_pri_down_mic"},
         {"_menu_put_mic_1", "_menu_pri_upper_mic"}},
    };
    // Each case adds a user with its own id to the same room, so targets from earlier cases stay
    // in the room while later cases run.
    for (const Case& c : cases) {
        auto target = addUser(c.plan);
        // The role and ban flags are set after addUser, so these values, not the plan, decide the
        // case.
        target->setRoomManager(c.manager);
        target->setTempManager(c.tempManager);
        target->setBanChat(c.banned);
        const std::vector<Entry> menu = Parse(BuildUserMenuXml(host, target));
        // Each failure message carries the case label and entry name, pointing at one case and one
        // entry.
        for (const std::string& name : c.present) EXPECT_NE(FindEntry(menu, name), nullptr) << c.what << " " << name;
        for (const std::string& name : c.absent) EXPECT_EQ(FindEntry(menu, name), nullptr) << c.what << " " << name;
        for (const std::string& name : c.enabled)
            EXPECT_EQ(FindEntry(menu, name)->enabled, "true") << c.what << " " << name;
        for (const std::string& name : c.disabled)
            EXPECT_EQ(FindEntry(menu, name)->enabled, "false") << c.what << " " << name;
    }
}

TEST_F(UserMenu, TakingOffAPublicMicNeedsTheTargetInHisMicWindow) {
    makeSelfManager();
    auto target = addUser({20001, L"公麦", 1, 0, 0, 1, 1});
    // With another user's id (30000) in mic window 1, the take-off entry is disabled. Putting the
    // target's own id 20001 there enables it.
    host.micWindows[1] = 30000;
    EXPECT_EQ(FindEntry(Parse(BuildUserMenuXml(host, target)), "_menu_pub_down_mic")->enabled, "false");
    host.micWindows[1] = 20001;
    EXPECT_EQ(FindEntry(Parse(BuildUserMenuXml(host, target)), "_menu_pub_down_mic")->enabled, "true");
}

// The three users are added with last plan values 0, 1 and 2. The submenu lists their insert
// entries in that same order (20005, 20001, 20003), not by id, then a separator and the final
// entry.
TEST_F(UserMenu, AQueuedTargetGetsThePickEntryAndTheQueueAsSubmenu) {
    makeSelfManager();
    addUser({20005, L"排一", 1, 0, 0, 4, 0});
    auto target = addUser({20001, L"排二", 1, 0, 0, 4, 1});
    addUser({20003, L"排三", 1, 0, 0, 4, 2});
    const std::vector<Entry> menu = Parse(BuildUserMenuXml(host, target));
    ASSERT_NE(FindEntry(menu, "_menu_pick_mic"), nullptr);
    // The submenu is the element with neither name nor linetype, which Parse names ">".
    const Entry* sub = FindEntry(menu, ">");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->text, "插麦到哪里？");
    EXPECT_EQ(sub->sub, (std::vector<std::string>{"_menu_insert_mic_20005", "_menu_insert_mic_20001",
                                                  "_menu_insert_mic_20003", "-", "_menu_final_mic"}));
}

TEST_F(UserMenu, NobodyInvitesHimselfToALinkedMic) {
    makeSelfManager();
    // Mic status 1 on the viewer himself; looking at his own menu, the invite entry must be
    // absent.
    self->setMicStatus(1);
    EXPECT_EQ(FindEntry(Parse(BuildUserMenuXml(host, self)), "_menu_invite_pri_mic"), nullptr);
    auto target = addUser({20001, L"甲"});
    EXPECT_NE(FindEntry(Parse(BuildUserMenuXml(host, target)), "_menu_invite_pri_mic"), nullptr);
    // Once mic window 3 holds another user's id, the invite entry also disappears for another
    // target.
    host.micWindows[3] = 30000;
    EXPECT_EQ(FindEntry(Parse(BuildUserMenuXml(host, target)), "_menu_invite_pri_mic"), nullptr);
}

TEST_F(UserMenu, AHostileNicknameStaysText) {
    makeSelfManager();
    // The nickname closes the text attribute and opens a new element. If the builder copied it
    // into the XML unescaped, Parse would find an entry named _menu_evil.
    const std::wstring nick = L"x\"/><MenuElement name=\"_menu_evil\" text=\"&amp;<b>";
    auto target = addUser({20001, nick, 1, 0, 0, 4, 0});
    const std::vector<Entry> menu = Parse(BuildUserMenuXml(host, target));
    EXPECT_EQ(FindEntry(menu, "_menu_evil"), nullptr);
    // The nickname must come back unchanged after parsing, so every special character is escaped
    // in a way the XML parser undoes exactly.
    EXPECT_EQ(menu[0].text, win::WideToUtf8(nick + L"(20001)"));
    // The target is queued, so the submenu exists. Its three children (his insert entry, the
    // separator and the final entry) show that no element was added there either.
    EXPECT_EQ(FindEntry(menu, ">")->sub.size(), 3u);
}

TEST_F(UserMenu, OpensInTheKitsMenuWindow) {
    makeSelfManager();
    auto target = addUser({20001, L"张三"});
    // The owner window whose paint manager the menu is created against.
    uitest::TestWindow owner{L"<Window size=\"400,300\"><VerticalLayout/></Window>"};
    ASSERT_TRUE(owner.Create({}, L"owner"));
    // The same XML the other tests parse is handed to the kit, which opens the menu at (10, 10).
    ui::CMenuWnd* menu = ui::CMenuWnd::CreateMenu(BuildUserMenuXml(host, target), {10, 10}, &owner.GetPaintManager());
    ASSERT_NE(menu, nullptr);
    ui::CMenuElementUI* card = menu->FindMenuItem(L"_menu_open_user_info");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetText(), L"张三(20001)");
    // For a manager viewer the info entry is enabled, unlike in the test without rights.
    EXPECT_TRUE(card->IsEnabled());
    // Even for a manager, this default target's public take-off entry comes out disabled in the
    // kit's menu, matching the enabled="false" in the XML.
    EXPECT_FALSE(menu->FindMenuItem(L"_menu_pub_down_mic")->IsEnabled());
    // Counts separator items over the whole control tree. The callback always returns nullptr, so
    // FindControl never stops early and visits every control.
    int lines = 0;
    menu->GetPaintManager().GetRoot()->FindControl(
        [&lines](ui::CControlUI* c) -> ui::CControlUI* {
            if (auto* item = dynamic_cast<ui::CMenuElementUI*>(c); item && item->IsLine()) ++lines;
            return nullptr;
        },
        ui::UIFIND_ALL);
    // The kit builds five line items from this manager's menu for an unqueued target.
    EXPECT_EQ(lines, 5);
    // Closing the menu keeps its window from outliving the test.
    menu->Close();
}

}  // namespace

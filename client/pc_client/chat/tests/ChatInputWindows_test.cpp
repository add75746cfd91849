// The common messages, automatic reply and quick send windows, offscreen
// from the built skins, driven by control name against a scratch
// installation and a frame that records what the windows ask of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include "chat/ChatFrameInterface.h"
#include "chat/WndAddMsg.h"
#include "chat/WndAutoReply.h"
#include "chat/WndEditMsg.h"
#include "chat/WndShortcut.h"
#include "controls/tests/OffscreenClientKit.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/uikit/ListUI.h"
#include "platform/uikit/MenuUI.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/RichEditUI.h"
#include "platform/uikit/tests/TestWindow.h"

namespace {

// One sendRoomChat call as the frame received it. The defaulted == lets whole vectors of sends be
// compared in a single EXPECT_EQ.
struct SentChat {
    int target;
    int type;
    std::wstring text;
    bool operator==(const SentChat&) const = default;
};

// Stands in for the chat frame. Its getters return whatever the test last put in the public
// fields, and each show or send call is counted or appended instead of opening anything. A test
// can therefore drive a window and then read back what the window asked of its frame.
class RecordingFrame : public IChatFrame {
public:
    win::HWND hallWindow() const override { return {}; }
    int chatTargetUserId() const override { return target; }
    bool isSendDense() const override { return dense; }
    void sendRoomChat(int targetUserId, int msgType, const std::wstring& text) override {
        sent.push_back({targetUserId, msgType, text});
    }
    // Counts the run and returns editorResult as set, so the test decides the outcome the window
    // must handle.
    int showEditMsg(win::HWND) override {
        ++editorRuns;
        return editorResult;
    }
    // Records (addFlag, messageId) in call order; the tests tell the edit window's update and
    // increase buttons apart by this pair.
    int showAddMsg(win::HWND, int addFlag, int messageId) override {
        addRuns.emplace_back(addFlag, messageId);
        return addResult;
    }
    void showEmotion(win::HWND, const ui::Rect&) override { ++emotionRuns; }
    void chooseFont(win::HWND, ui::CRichEditUI*) override {}

    int target = 0;
    bool dense = false;
    std::vector<SentChat> sent;
    int editorRuns = 0;
    // Both results default to 2. The tests set 1 before the clicks whose outcome they check.
    int editorResult = 2;
    std::vector<std::pair<int, int>> addRuns;
    int addResult = 2;
    int emotionRuns = 0;
};

class ChatInputWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";
        // The folder is named by process id and test name, so concurrent runs and separate tests
        // each get their own.
        scratch = std::filesystem::temp_directory_path() /
                  ("chatinput_" + std::to_string(::getpid()) + "_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears anything an earlier run of the same name left behind before the config folder is
        // created.
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch / "config");
        context.init(scratch.wstring() + L"/");
        // User 1 is signed in. Users 1 and 2 are the room's members, so a chat target of 2 is in
        // the room and 9 is not.
        context.getCurrentUser()->setUserId(1);
        context.getCurrentRoom()->setRoomId(8001);
        for (int id : {1, 2}) {
            auto user = std::make_shared<CUserObj>();
            user->setUserId(id);
            context.getCurrentRoom()->addUser(id, user);
        }
    }
    void TearDown() override {
        // Closes any context menu a test opened, and pumps so the closes are handled before the
        // scratch folder is removed.
        ui::CMenuWnd::CloseAll();
        uitest::Pump();
        std::filesystem::remove_all(scratch);
    }

    // Writes the messages (id, text) as the file and reads them back.
    void saveMessages(const std::vector<std::pair<int, std::wstring>>& messages) {
        // Replaces the config's in-memory list, whose entries it owns through unique_ptr, and then
        // writes that list out. A window opened afterwards sees exactly these ids and texts.
        CAppConfig& config = *context.m_pConfig;
        config.clearMessages();
        for (const auto& [id, text] : messages) {
            auto message = std::make_unique<_tagCommonMessages>();
            message->id = id;
            message->text = text;
            config.m_messages.push_back(std::move(message));
        }
        config.saveMessages();
    }
    // The installed emoticon catalogue and pictures, as the client has them.
    void useInstalledEmotions() {
        // The catalogue is copied but the picture folder is linked, so the scratch root reaches
        // the installed pictures without copying them.
        const std::filesystem::path installed = kittest::InstalledRoot();
        std::filesystem::copy_file(installed / "config" / "Emotion.xml", scratch / "config" / "Emotion.xml");
        std::filesystem::create_directory_symlink(installed / "emotion", scratch / "emotion");
        context.m_pConfig->setFileKey();
        context.m_pConfig->loadEmotionXml();
    }
    std::vector<std::pair<int, std::wstring>> messages() const {
        std::vector<std::pair<int, std::wstring>> listed;
        // Snapshot of the config's in-memory list as (id, text) pairs in stored order, which is
        // the form the tests compare.
        for (const auto& message : context.m_pConfig->m_messages) listed.emplace_back(message->id, message->text);
        return listed;
    }
    static void click(ui::WindowImplBase& window, const wchar_t* name) {
        // Sends the same click notification a press on the named control would, with no mouse
        // input involved.
        window.GetPaintManager().SendNotify(window.GetPaintManager().FindControl(name), L"click");
    }
    static std::wstring text(ui::WindowImplBase& window, const wchar_t* name) {
        return window.GetPaintManager().FindControl(name)->GetText();
    }
    static ui::CRichEditUI* edit(ui::WindowImplBase& window, const wchar_t* name) {
        return dynamic_cast<ui::CRichEditUI*>(window.GetPaintManager().FindControl(name));
    }
    // Chooses row `index` as a press and release on it would.
    static void chooseRow(ui::WindowImplBase& window, const wchar_t* list, int index) {
        // Both steps are taken because a real click on a row both selects it and notifies the
        // window.
        auto* rows = dynamic_cast<ui::CListUI*>(window.GetPaintManager().FindControl(list));
        rows->SelectItem(index);
        window.GetPaintManager().SendNotify(rows->GetItemAt(index), L"itemclick");
    }

    std::filesystem::path scratch;
    CAppContext context;
    RecordingFrame frame;
};

// With no saved reply, the window shows kDefaultText. Turning the option on and confirming saves
// that text, marks the signed-in user as auto-replying and closes the window.
TEST_F(ChatInputWindows, AutoReplyOffersTheDefaultSentenceAndSavesIt) {
    CWndAutoReply window(context, frame);
    ASSERT_TRUE(window.createHidden({}));
    EXPECT_EQ(edit(window, L"edit_auto_reply")->GetText(), CWndAutoReply::kDefaultText);
    EXPECT_EQ(text(window, L"label_word_hint"), L"您还可以输入181个字");
    EXPECT_FALSE(context.getCurrentUser()->isAutoReply());
    static_cast<ui::COptionUI*>(window.GetPaintManager().FindControl(L"btn_auto_reply_on"))->Selected(true);
    click(window, L"btn_confirm");
    uitest::Pump();
    EXPECT_FALSE(window.hasWindow());
    EXPECT_EQ(context.m_pConfig->loadAutoReply(), CWndAutoReply::kDefaultText);
    EXPECT_TRUE(context.getCurrentUser()->isAutoReply());
}

// A text of spaces only counts as empty. Confirm then leaves the window open and the earlier saved
// reply untouched, while cancel closes the window without saving.
TEST_F(ChatInputWindows, AutoReplyKeepsAnEmptyTextOpenAndUnsaved) {
    context.m_pConfig->saveAutoReply(L"稍后回复");
    CWndAutoReply window(context, frame);
    ASSERT_TRUE(window.createHidden({}));
    EXPECT_EQ(edit(window, L"edit_auto_reply")->GetText(), L"稍后回复");
    edit(window, L"edit_auto_reply")->SetText(L"  ");
    click(window, L"btn_confirm");
    uitest::Pump();
    EXPECT_TRUE(window.hasWindow());
    EXPECT_EQ(context.m_pConfig->loadAutoReply(), L"稍后回复");
    click(window, L"btn_cancel");
    uitest::Pump();
    EXPECT_FALSE(window.hasWindow());
}

// Flag 1 with id -1 opens the add form. Line breaks in inserted text are dropped, so "ab\r\ncd\ne"
// becomes the five characters "abcde" and the hint falls from 100 to 95 characters left.
TEST_F(ChatInputWindows, AddMsgKeepsOneLineOfAtMostAHundredCharacters) {
    CWndAddMsg window(context, frame, 1, -1);
    ASSERT_TRUE(window.createHidden({}));
    EXPECT_EQ(text(window, L"label_title"), L"添加常用消息");
    EXPECT_EQ(text(window, L"label_hint"), L"您还可以输入100个字符");
    ui::CRichEditUI* input = edit(window, L"edit_message");
    input->ReplaceSel(L"ab\r\ncd\ne");
    EXPECT_EQ(input->GetText(), L"abcde");
    EXPECT_EQ(text(window, L"label_hint"), L"您还可以输入95个字符");
    input->SetText(L"");
    // The window is shown and pumped before the mouse messages below, which are aimed at the
    // input's laid-out position.
    window.showWithFocus();
    uitest::Pump();
    // 150 characters through the input's menu: a paste from the clipboard.
    ui::CRichEditUI source;
    source.SetText(std::wstring(150, L'字'));
    source.SetSel(0, -1);
    source.Copy();
    const ui::Rect rc = input->GetPos();
    // Aims at the input's centre. The move is sent before the right button press so the press
    // lands on the control under it.
    const ui::LPARAM at = ui::MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    window.SendMessage(ui::WM_MOUSEMOVE, 0, at);
    window.SendMessage(ui::WM_RBUTTONDOWN, 0, at);
    ui::CMenuWnd* menu = ui::CMenuWnd::GetActiveMenu();
    ASSERT_NE(menu, nullptr);
    menu->ItemClicked(menu->FindMenuItem(L"_menu_chat_paste"));
    uitest::Pump();
    // The 150 pasted characters are cut to the limit of 100, which leaves 0 in the hint.
    EXPECT_EQ(input->GetText(), std::wstring(100, L'字'));
    EXPECT_EQ(text(window, L"label_hint"), L"您还可以输入0个字符");
    // The font-face button is expected to open the emoticon picker through the frame exactly once.
    click(window, L"btn_font_face");
    EXPECT_EQ(frame.emotionRuns, 1);
    window.Close();
    uitest::Pump();
}

// Saved ids 0 and 5 give the new text id 6, and a reload from disk finds it last. With an empty
// list, the first message gets id 0.
TEST_F(ChatInputWindows, NewMessagesTakeTheHighestIdPlusOne) {
    saveMessages({{0, L"早上好"}, {5, L"晚安"}});
    CWndAddMsg window(context, frame, 1, -1);
    ASSERT_TRUE(window.createHidden({}));
    edit(window, L"edit_message")->ReplaceSel(L"你好");
    click(window, L"btn_confirm");
    uitest::Pump();
    EXPECT_EQ(messages(), (std::vector<std::pair<int, std::wstring>>{{0, L"早上好"}, {5, L"晚安"}, {6, L"你好"}}));
    context.m_pConfig->clearMessages();
    context.m_pConfig->loadMessagesXml();
    EXPECT_EQ(messages().size(), 3u);
    EXPECT_EQ(messages().back(), (std::pair<int, std::wstring>{6, L"你好"}));

    CWndAddMsg first(context, frame, 1, -1);
    // The list is emptied after the window object is built but before createHidden, and the new
    // message still gets id 0.
    saveMessages({});
    ASSERT_TRUE(first.createHidden({}));
    edit(first, L"edit_message")->ReplaceSel(L"第一条");
    click(first, L"btn_confirm");
    uitest::Pump();
    EXPECT_EQ(messages(), (std::vector<std::pair<int, std::wstring>>{{0, L"第一条"}}));
}

// Adds "新消息" through the window.
void AddThroughWindow(CAppContext& context, IChatFrame& frame) {
    CWndAddMsg window(context, frame, 1, -1);
    ASSERT_TRUE(window.createHidden({}));
    dynamic_cast<ui::CRichEditUI*>(window.GetPaintManager().FindControl(L"edit_message"))->ReplaceSel(L"新消息");
    window.GetPaintManager().SendNotify(window.GetPaintManager().FindControl(L"btn_confirm"), L"click");
    uitest::Pump();
}

// Each case overwrites Messages.xml with something that cannot be read as a message list: bytes
// that are not enciphered, an empty file, plain unfinished XML, or a readable file of another
// kind. Loading lists nothing, and one add then writes a fresh file that reloads as just the new
// message with id 0.
TEST_F(ChatInputWindows, DamagedEmptyOrForeignFilesListNothingAndAreReplacedByTheFirstMessage) {
    const std::filesystem::path file = scratch / "config" / "Messages.xml";
    // Saving an auto reply creates AutoReply.xml, which serves below as the readable file of
    // another kind.
    context.m_pConfig->saveAutoReply(L"别的文件");
    const std::filesystem::path foreign = scratch / "config" / "AutoReply.xml";
    struct Case {
        const char* name;
        std::function<void()> write;
    } cases[] = {
        {"damaged", [&] { std::ofstream(file, std::ios::binary) << "not an enciphered file"; }},
        {"empty", [&] { std::ofstream(file, std::ios::binary); }},
        {"plain", [&] { std::ofstream(file) << "<Root><Messages id='1' data='x'"; }},
        {"foreign",
         [&] { std::filesystem::copy_file(foreign, file, std::filesystem::copy_options::overwrite_existing); }},
    };
    for (const Case& c : cases) {
        c.write();
        context.m_pConfig->clearMessages();
        context.m_pConfig->loadMessagesXml();
        EXPECT_TRUE(messages().empty()) << c.name;
        AddThroughWindow(context, frame);
        context.m_pConfig->clearMessages();
        context.m_pConfig->loadMessagesXml();
        EXPECT_EQ(messages(), (std::vector<std::pair<int, std::wstring>>{{0, L"新消息"}})) << c.name;
    }
}

TEST_F(ChatInputWindows, AnUnwritableFileLosesNothingFromTheList) {
    saveMessages({{0, L"早上好"}, {1, L"晚安"}});
    const std::filesystem::path file = scratch / "config" / "Messages.xml";
    // Messages.xml is replaced by a non-empty folder, so the save cannot write a file there.
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "blocked");
    AddThroughWindow(context, frame);
    // The add still appears in memory, with id 2: the highest id, 1, plus one.
    EXPECT_EQ(messages(), (std::vector<std::pair<int, std::wstring>>{{0, L"早上好"}, {1, L"晚安"}, {2, L"新消息"}}));
    CWndEditMsg window(context, frame);
    ASSERT_TRUE(window.createHidden({}));
    window.loadMessageList();
    chooseRow(window, L"message_items", 0);
    // Deleting row 0 while saving fails keeps all three messages and all three rows.
    click(window, L"btn_delete");
    EXPECT_EQ(messages().size(), 3u);
    EXPECT_EQ(dynamic_cast<ui::CListUI*>(window.GetPaintManager().FindControl(L"message_items"))->GetCount(), 3);
    window.Close();
    uitest::Pump();
}

TEST_F(ChatInputWindows, EditingReplacesTheTextOfThatId) {
    saveMessages({{0, L"早上好"}, {1, L"晚安"}});
    // Flag 0 with id 1 opens the edit form on message 1. Its 2-character text leaves 98 of 100 in
    // the hint, and the new text replaces it under the same id.
    CWndAddMsg window(context, frame, 0, 1);
    ASSERT_TRUE(window.createHidden({}));
    EXPECT_EQ(text(window, L"label_title"), L"编辑常用消息");
    ui::CRichEditUI* input = edit(window, L"edit_message");
    EXPECT_EQ(input->GetText(), L"晚安");
    EXPECT_EQ(text(window, L"label_hint"), L"您还可以输入98个字符");
    input->SetSel(0, -1);
    input->ReplaceSel(L"明天见");
    click(window, L"btn_confirm");
    uitest::Pump();
    EXPECT_EQ(messages(), (std::vector<std::pair<int, std::wstring>>{{0, L"早上好"}, {1, L"明天见"}}));
}

// Saved texts are the input's HTML: they open as typed, with the emoticon as
// a picture, and saving them unchanged keeps every byte.
TEST_F(ChatInputWindows, SavedTextsOpenAsTypedAndSaveUnchanged) {
    useInstalledEmotions();
    const std::wstring saved = L"A &amp; B &lt;i&gt; &quot;x&quot;<img src='{FACE}1.gif'/>";
    const std::wstring typed = L"A & B <i> \"x\"";
    saveMessages({{0, L"早上好"}, {1, saved}});
    {
        CWndAddMsg window(context, frame, 0, 1);
        ASSERT_TRUE(window.createHidden({}));
        ui::CRichEditUI* input = edit(window, L"edit_message");
        EXPECT_EQ(input->GetText().substr(0, typed.size()), typed);
        // The input shows the unescaped text followed by one picture, so its length is the typed
        // length plus 1 and the picture sits at that index.
        EXPECT_EQ(input->GetTextLength(), static_cast<int>(typed.size()) + 1);
        EXPECT_TRUE(input->GetPictureAt(static_cast<int>(typed.size())));
        // Confirming without changes writes back the saved string exactly, entities and img tag
        // included.
        click(window, L"btn_confirm");
        uitest::Pump();
    }
    EXPECT_EQ(messages(), (std::vector<std::pair<int, std::wstring>>{{0, L"早上好"}, {1, saved}}));
    {
        CWndEditMsg list(context, frame);
        ASSERT_TRUE(list.createHidden({}));
        list.loadMessageList();
        auto* rows = dynamic_cast<ui::CListUI*>(list.GetPaintManager().FindControl(L"message_items"));
        ASSERT_EQ(rows->GetCount(), 2);
        // The list row shows the text as typed, without the picture.
        EXPECT_EQ(list.GetPaintManager().FindSubControlByName(rows->GetItemAt(1), L"items_msg")->GetText(), typed);
        list.Close();
        uitest::Pump();
    }

    // The auto reply window follows the same rule for the same saved string.
    context.m_pConfig->saveAutoReply(saved);
    CWndAutoReply reply(context, frame);
    ASSERT_TRUE(reply.createHidden({}));
    EXPECT_EQ(edit(reply, L"edit_auto_reply")->GetText().substr(0, typed.size()), typed);
    click(reply, L"btn_confirm");
    uitest::Pump();
    EXPECT_EQ(context.m_pConfig->loadAutoReply(), saved);
}

TEST_F(ChatInputWindows, EditMsgUpdatesOnlyAChosenRowAndDeletesItOnce) {
    saveMessages({{0, L"一"}, {1, L"二"}, {2, L"三"}});
    CWndEditMsg window(context, frame);
    ASSERT_TRUE(window.createHidden({}));
    window.loadMessageList();
    auto* list = dynamic_cast<ui::CListUI*>(window.GetPaintManager().FindControl(L"message_items"));
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(window.GetPaintManager().FindSubControlByName(list->GetItemAt(1), L"items_msg")->GetText(), L"二");

    // Update and delete do nothing until a row is chosen: no add form opens and nothing is
    // removed.
    click(window, L"btn_update");
    click(window, L"btn_delete");
    EXPECT_TRUE(frame.addRuns.empty());
    EXPECT_EQ(messages().size(), 3u);

    // Choosing row 1 selects id 1. Update then opens the add form as (0, 1), and increase opens it
    // as (1, 1).
    chooseRow(window, L"message_items", 1);
    EXPECT_EQ(window.selectedId(), 1);
    frame.addResult = 1;
    click(window, L"btn_update");
    click(window, L"btn_increase");
    EXPECT_EQ(frame.addRuns, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));

    chooseRow(window, L"message_items", 1);
    // Deleting "二" renumbers "三" from 2 to 1, so the ids stay 0 to n-1. A second delete without
    // choosing a row again removes nothing, because the choice does not carry over.
    click(window, L"btn_delete");
    EXPECT_EQ(messages(), (std::vector<std::pair<int, std::wstring>>{{0, L"一"}, {1, L"三"}}));
    EXPECT_EQ(list->GetCount(), 2);
    click(window, L"btn_delete");
    EXPECT_EQ(messages().size(), 2u);
    EXPECT_EQ(list->GetCount(), 2);
    window.Close();
    uitest::Pump();
}

// A chosen row is sent with message type 1 when the frame is dense and 0 otherwise. It goes to the
// frame's target when that user is in the room and to 0 when not; users 1 and 2 are members, 9 is
// not.
TEST_F(ChatInputWindows, QuickSendGoesToTheTargetInTheRoomWithTheOptionsType) {
    saveMessages({{0, L"大家好"}});
    CWndShortcut window(context, frame);
    ASSERT_TRUE(window.createHidden({}));
    window.loadMessageList();
    struct Case {
        int target;
        bool dense;
        SentChat sent;
    } cases[] = {
        {0, false, {0, 0, L"大家好"}},
        {0, true, {0, 1, L"大家好"}},
        {2, true, {2, 1, L"大家好"}},
        {9, false, {0, 0, L"大家好"}},  // not in the room
    };
    for (const Case& c : cases) {
        frame.sent.clear();
        frame.target = c.target;
        frame.dense = c.dense;
        chooseRow(window, L"list_shortsend", 0);
        EXPECT_EQ(frame.sent, std::vector<SentChat>{c.sent}) << c.target << c.dense;
    }
    // With the editor returning 1 and the file rewritten to two messages, one edit click reloads
    // the list to two rows.
    frame.editorResult = 1;
    saveMessages({{0, L"大家好"}, {1, L"再见"}});
    click(window, L"btn_edit_shortcut");
    EXPECT_EQ(frame.editorRuns, 1);
    EXPECT_EQ(dynamic_cast<ui::CListUI*>(window.GetPaintManager().FindControl(L"list_shortsend"))->GetCount(), 2);

    window.showWithFocus();
    // Deactivation hides the window but keeps it in existence.
    window.SendMessage(ui::WM_ACTIVATE, ui::WA_INACTIVE);
    EXPECT_FALSE(window.IsWindowVisible());
    EXPECT_TRUE(window.hasWindow());
    window.Close();
    uitest::Pump();
}

// Two windows of the class reported as _ToolTipWnd are created side by side, and both stay open
// until they are closed.
TEST_F(ChatInputWindows, TwoWindowsOfOneClassNameOpenTogether) {
    CWndAutoReply reply(context, frame);
    CWndAutoReply other(context, frame);
    ASSERT_TRUE(reply.createHidden({}));
    ASSERT_TRUE(other.createHidden({}));
    EXPECT_EQ(reply.GetWindowClassName(), L"_ToolTipWnd");
    EXPECT_TRUE(reply.hasWindow());
    EXPECT_TRUE(other.hasWindow());
    reply.Close();
    other.Close();
    uitest::Pump();
}

}  // namespace

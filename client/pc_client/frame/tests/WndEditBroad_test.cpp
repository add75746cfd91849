// The saved broadcasts' editor on the shipped broadcasts: opening, saving,
// new broadcasts, deleting (twice), unwritable files and the preview.
#include "chat/WndEditBroad.h"

#include <fstream>
#include <tuple>

#include "controls/HtmlContainerUI.h"
#include "config/AppConfig.h"
#include "frame/tests/ChatInputKit.h"
#include "platform/uikit/tests/TestWindow.h"

namespace {

using namespace chatinput;

using Broads = std::vector<std::tuple<int, std::wstring, std::wstring>>;

// The broadcasts as the shipped file holds them: id 0 is plain text, and id 1 ends in an emoticon
// tag using the {FACE} placeholder.
const std::wstring kFirstTitle = L"开播通知";
const std::wstring kFirstText = L"今晚八点准时开播，欢迎大家来捧场！";
const std::wstring kSecondTitle = L"感谢礼物";
const std::wstring kSecondContent = L"感谢各位朋友的礼物和支持，爱你们！<img src='{FACE}1.gif'/>";

// Flattens a broadcast list into (id, title, content) tuples in list order, so whole lists compare
// with ==.
Broads Listed(const CommonBroadList& list) {
    Broads broads;
    for (const auto& broad : list) broads.emplace_back(broad->id, broad->title, broad->content);
    return broads;
}

class EditBroad : public ChatInputWindowTest<CWndEditBroad> {
protected:
    // Stops before opening the editor if the base set-up failed fatally.
    void SetUp() override {
        ChatInputTest::SetUp();
        if (HasFatalFailure()) return;
        open();
    }

    // Opens a fresh editor on the shared context, loads its list and finds its four controls. If
    // any control is missing, the test stops.
    void open() {
        openWindow(std::make_unique<CWndEditBroad>(*context));
        if (HasFatalFailure()) return;
        window->loadBroadList(1);
        list = Find<ui::CListUI>(*window, L"broad_items");
        title = Find<ui::CEditUI>(*window, L"edit_broad_title");
        content = Find<ui::CRichEditUI>(*window, L"rich_edit_broad");
        preview = Find<ui::CHtmlContainerUI>(*window, L"ie_preview");
        ASSERT_TRUE(list && title && content && preview);
    }
    // Sends the itemclick notification for the row, as a click on it would.
    void clickRow(int index) {
        ui::CControlUI* row = list->GetItemAt(index);
        ASSERT_TRUE(row);
        window->GetPaintManager().SendNotify(row, L"itemclick");
    }
    // What a fresh start would read from the file.
    Broads saved() {
        // A separate config on the same context reads the broadcasts from disk, so this shows what
        // was written, not the in-memory list.
        CAppConfig fresh(*context);
        fresh.setFileKey();
        fresh.loadBroadXml();
        return Listed(fresh.m_broads);
    }
    // The list held by the running config, which the editor changes directly.
    Broads inMemory() { return Listed(context->m_pConfig->m_broads); }
    std::wstring rowTitle(int index) {
        return window->GetPaintManager().FindSubControlByName(list->GetItemAt(index), L"items_msg")->GetText();
    }

    ui::CListUI* list = nullptr;
    ui::CEditUI* title = nullptr;
    ui::CRichEditUI* content = nullptr;
    ui::CHtmlContainerUI* preview = nullptr;
};

TEST_F(EditBroad, OpeningShowsBroadcastZeroAndARowShowsItsOwn) {
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(rowTitle(1), kSecondTitle);
    // Opening selects broadcast 0 and loads it into both editors.
    EXPECT_EQ(window->selectedId(), 0);
    EXPECT_EQ(title->GetText(), kFirstTitle);
    EXPECT_EQ(content->GetText(), kFirstText);
    clickRow(1);
    EXPECT_EQ(window->selectedId(), 1);
    EXPECT_EQ(title->GetText(), kSecondTitle);
    // The emoticon is a picture again, so that saving unchanged keeps the text.
    EXPECT_EQ(content->GetTextLength(), 18);
    EXPECT_TRUE(content->GetPictureAt(17));
    Notify(*window, L"btn_save");
    // Saving unchanged writes both broadcasts back exactly, the emoticon tag included.
    EXPECT_EQ(saved(), (Broads{{0, kFirstTitle, kFirstText}, {1, kSecondTitle, kSecondContent}}));

    closeWindow();
    // With the in-memory list emptied, a reopened editor shows no rows and blank editors.
    context->m_pConfig->m_broads.clear();
    open();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(title->GetText(), L"");
    EXPECT_EQ(content->GetText(), L"");
}

TEST_F(EditBroad, SavingRightAfterOpeningSavesIntoBroadcastZero) {
    title->SetText(L"新标题");
    content->SetText(L"新内容 <b>");
    Notify(*window, L"btn_save");
    // Brackets typed into the content are stored escaped as &lt; and &gt;.
    const Broads expected{{0, L"新标题", L"新内容 &lt;b&gt;"}, {1, kSecondTitle, kSecondContent}};
    EXPECT_EQ(saved(), expected);
    EXPECT_EQ(inMemory(), expected);
    // The saved title also updates the row in the list.
    EXPECT_EQ(rowTitle(0), L"新标题");
}

TEST_F(EditBroad, NewBroadcastsTakeTheNextIdsAndReachTheFileAtTheNextSave) {
    Notify(*window, L"btn_new_built");
    Notify(*window, L"btn_new_built");
    // The two new broadcasts take ids 2 and 3, and the last one made is selected.
    EXPECT_EQ(window->selectedId(), 3);
    EXPECT_EQ(title->GetText(), L"新建广播");
    EXPECT_EQ(content->GetText(), L"");
    EXPECT_EQ(list->GetCount(), 4);
    // In memory a new broadcast has the default title as both title and content, though the
    // content editor shows it blank.
    EXPECT_EQ(inMemory(), (Broads{{0, kFirstTitle, kFirstText},
                                  {1, kSecondTitle, kSecondContent},
                                  {2, L"新建广播", L"新建广播"},
                                  {3, L"新建广播", L"新建广播"}}));
    // New broadcasts stay in memory only until a save writes them.
    EXPECT_EQ(saved().size(), 2u);
    content->SetText(L"第四条");
    Notify(*window, L"btn_save");
    // One save writes all four, with the edited content on the selected broadcast, index 3.
    EXPECT_EQ(saved().size(), 4u);
    EXPECT_EQ(std::get<2>(saved()[3]), L"第四条");

    // A list with gaps: one above the highest.
    context->m_pConfig->m_broads.front()->id = 9;
    Notify(*window, L"btn_new_built");
    EXPECT_EQ(window->selectedId(), 10);
}

TEST_F(EditBroad, AfterADeletionTheEditorsAndTheSelectionGoTogether) {
    clickRow(0);
    // After deleting id 0, the remaining broadcast is renumbered to 0 in the file and becomes the
    // selection, shown in the editors.
    Notify(*window, L"btn_delete");
    EXPECT_EQ(saved(), (Broads{{0, kSecondTitle, kSecondContent}}));
    EXPECT_EQ(window->selectedId(), 0);
    EXPECT_EQ(title->GetText(), kSecondTitle);
    // Saving now changes the broadcast on screen, not another one.
    title->SetText(L"改过的");
    Notify(*window, L"btn_save");
    EXPECT_EQ(saved(), (Broads{{0, L"改过的", kSecondContent}}));

    // A second delete takes the one shown; the last one empties everything.
    Notify(*window, L"btn_preview_html");
    Notify(*window, L"btn_delete");
    EXPECT_EQ(saved(), Broads{});
    EXPECT_EQ(list->GetCount(), 0);
    // With nothing left, the selection is kNone, the editors are blank with the title's hint
    // tooltip, and the preview has no blocks.
    EXPECT_EQ(window->selectedId(), CWndEditBroad::kNone);
    EXPECT_EQ(title->GetText(), L"");
    EXPECT_EQ(title->GetToolTip(), L"输入广播标题");
    EXPECT_EQ(content->GetText(), L"");
    EXPECT_EQ(preview->getBlockCount(), 0);
    // Deleting and saving on an empty list change nothing on disk.
    Notify(*window, L"btn_delete");
    Notify(*window, L"btn_save");
    EXPECT_EQ(saved(), Broads{});
}

TEST_F(EditBroad, AnUnwritableFileKeepsTheListAndWhatIsOnScreen) {
    clickRow(1);
    // A plain file where the config folder should be makes writing the broadcasts fail.
    std::filesystem::remove_all(root / "config");
    std::ofstream(root / "config") << "not a folder";
    title->SetText(L"没保存");
    Notify(*window, L"btn_save");
    // The failed save leaves the in-memory list and the row title unchanged, and the typed title
    // stays in the editor.
    EXPECT_EQ(inMemory(), (Broads{{0, kFirstTitle, kFirstText}, {1, kSecondTitle, kSecondContent}}));
    EXPECT_EQ(title->GetText(), L"没保存");
    EXPECT_EQ(rowTitle(1), kSecondTitle);
    // A delete that cannot be written leaves the list and its rows as they were.
    Notify(*window, L"btn_delete");
    EXPECT_EQ(inMemory(), (Broads{{0, kFirstTitle, kFirstText}, {1, kSecondTitle, kSecondContent}}));
    EXPECT_EQ(list->GetCount(), 2);
}

TEST_F(EditBroad, ThePreviewShowsTheContentInTheChatPage) {
    // The preview keeps at most kPreviewBlocks blocks.
    EXPECT_EQ(preview->getMaxBlockCount(), CWndEditBroad::kPreviewBlocks);
    ASSERT_TRUE(preview->isPageReady());
    content->SetText(L"预览 <i>");
    // Previewing twice leaves one block, so each preview replaces the previous one rather than
    // adding to it.
    Notify(*window, L"btn_preview_html");
    Notify(*window, L"btn_preview_html");
    EXPECT_EQ(preview->getBlockCount(), 1);
    // The typed content, brackets included, is found in the preview's text.
    EXPECT_NE(preview->getText().find(L"预览 <i>"), std::wstring::npos);
}

}  // namespace

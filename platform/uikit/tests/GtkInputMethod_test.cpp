// An input method composing Chinese into the edits of a window on the
// display, through GTK's input-method interface: a context that reports
// its composition and commits as real input methods do, and records where
// the edit says its caret is.
#include <gdk/gdk.h>
#include <glib.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/uikit/EditUI.h"
#include "platform/uikit/GtkSurface.h"
#include "platform/uikit/RichEditUI.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/DisplayDriver.h"
#include "platform/uikit/tests/TestWindow.h"

// An input method under the test's control.
struct ScriptedIM {
    // The base instance must come first: Scripted's reinterpret_cast and the GObject casts rely on
    // it.
    GtkIMContext parent;
    // Set through set_client_window. ReportedCaret converts the caret from this window's
    // coordinates to the screen.
    GdkWindow* client;
    // The last area passed to set_cursor_location, in client window coordinates. caretReports
    // counts those calls so a test can tell a new report came.
    GdkRectangle caret;
    int caretReports;
    // Owned string from g_strdup, replaced in Compose and Reset and freed in Finalize. GetPreedit
    // treats null as empty.
    char* preedit;
    int cursor;
    // Counts reset calls, so a test can see that a focus change ended the composition.
    int resets;
    // Commits the composition on a reset, as some input methods do.
    bool commitOnReset;
};

// Adds nothing to the base class; G_DEFINE_TYPE needs a class struct by this name.
struct ScriptedIMClass {
    GtkIMContextClass parent;
};

// Generates scripted_im_get_type and scripted_im_parent_class. It requires the class_init and init
// functions defined below.
G_DEFINE_TYPE(ScriptedIM, scripted_im, GTK_TYPE_IM_CONTEXT)

namespace {

// Valid only because parent is the first member of ScriptedIM.
ScriptedIM* Scripted(GtkIMContext* context) { return reinterpret_cast<ScriptedIM*>(context); }

void SetClientWindow(GtkIMContext* context, GdkWindow* window) { Scripted(context)->client = window; }

// The caller owns and frees the returned text and attribute list. The list is always empty, so the
// composition carries no styling.
void GetPreedit(GtkIMContext* context, gchar** text, PangoAttrList** attrs, gint* cursor) {
    ScriptedIM* im = Scripted(context);
    if (text) *text = g_strdup(im->preedit ? im->preedit : "");
    if (attrs) *attrs = pango_attr_list_new();
    if (cursor) *cursor = im->cursor;
}

void SetCursorLocation(GtkIMContext* context, GdkRectangle* area) {
    Scripted(context)->caret = *area;
    ++Scripted(context)->caretReports;
}

// With commitOnReset and a non-empty composition, the composition is cleared and announced before
// the old text is committed, the same order as the Commit helper. The text is freed only after the
// commit signal returns.
void Reset(GtkIMContext* context) {
    ScriptedIM* im = Scripted(context);
    ++im->resets;
    if (!im->commitOnReset || !im->preedit || !*im->preedit) return;
    gchar* text = im->preedit;
    im->preedit = g_strdup("");
    g_signal_emit_by_name(context, "preedit-changed");
    g_signal_emit_by_name(context, "commit", text);
    g_free(text);
}

// Frees the composition, then chains up so the base class releases its own state.
void Finalize(GObject* object) {
    g_free(Scripted(GTK_IM_CONTEXT(object))->preedit);
    G_OBJECT_CLASS(scripted_im_parent_class)->finalize(object);
}

}  // namespace

// Only these four hooks and finalize are overridden; every other input-method call keeps
// GtkIMContext's default.
static void scripted_im_class_init(ScriptedIMClass* klass) {
    GtkIMContextClass* im = GTK_IM_CONTEXT_CLASS(klass);
    im->set_client_window = SetClientWindow;
    im->get_preedit_string = GetPreedit;
    im->set_cursor_location = SetCursorLocation;
    im->reset = Reset;
    G_OBJECT_CLASS(klass)->finalize = Finalize;
}

// GObject zero-fills new instances, so every field starts at 0, null or false.
static void scripted_im_init(ScriptedIM*) {}

namespace ui {
namespace {

// SetUp skips before im is made when there is no display. TearDown then finds im null and does
// nothing. Otherwise it closes the window and pumps before dropping the context it handed to the
// surface.
class GtkInputMethodTest : public ::testing::Test {
protected:
    void SetUp() override {
        CWindowWnd::SetHostKind(HostKind::Gtk);
        if (!GtkSurface::DisplayAvailable()) GTEST_SKIP() << "no display";
        ASSERT_TRUE(window.Create({}, L"input"));
        window.ShowWindow();
        uitest::Pump();
        im = static_cast<ScriptedIM*>(g_object_new(scripted_im_get_type(), nullptr));
        surface()->UseInputMethod(GTK_IM_CONTEXT(im));
    }
    void TearDown() override {
        if (!im) return;
        window.Close();
        uitest::Pump();
        g_object_unref(im);
    }

    GtkSurface* surface() { return dynamic_cast<GtkSurface*>(window.GetSurface()); }
    CEditUI* Edit() { return static_cast<CEditUI*>(window.Find(L"edit")->GetInterface(L"Edit")); }
    CRichEditUI* Rich() { return static_cast<CRichEditUI*>(window.Find(L"rich")->GetInterface(L"RichEdit")); }

    // The method shows `text` as its composition, its cursor at `cursor`.
    void Compose(const char* text, int cursor) {
        g_free(im->preedit);
        im->preedit = g_strdup(text);
        im->cursor = cursor;
        g_signal_emit_by_name(im, "preedit-changed");
    }
    // Ends the composition with `text`, as fcitx5 and IBus do: the
    // composition goes, then the text is committed.
    void Commit(const char* text) {
        Compose("", 0);
        g_signal_emit_by_name(im, "preedit-end");
        g_signal_emit_by_name(im, "commit", text);
    }
    // Where the method was last told the caret is, on the screen.
    Point ReportedCaret() {
        int x = 0;
        int y = 0;
        gdk_window_get_root_coords(im->client, im->caret.x, im->caret.y, &x, &y);
        return {x, y};
    }
    // Top-left of the input's caret, mapped to the screen through the window that holds the input.
    // The one-argument form uses the main window.
    Point CaretOnScreen(ITextInput& input, CWindowWnd& in) {
        const Rect caret = input.GetInputCaret();
        return in.ClientToScreen({caret.left, caret.top});
    }
    Point CaretOnScreen(ITextInput& input) { return CaretOnScreen(input, window); }
    // A key pressed on the window, as the display reports it.
    void PressKey(guint keyval) {
        GdkEvent* e = gdk_event_new(GDK_KEY_PRESS);
        // The event gets its own reference on the window, because gdk_event_free drops one.
        e->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(surface()->GetToplevel())));
        e->key.keyval = keyval;
        gtk_widget_event(surface()->GetToplevel(), e);
        gdk_event_free(e);
    }
    // Clicks the middle of the named control of `in` on the X server.
    static void ClickOnScreen(uitest::TestWindow& in, const std::wstring& name) {
        const Rect rc = in.Find(name)->GetPos();
        const Point at = in.ClientToScreen({(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        uitest::RunProgram({"xdotool", "mousemove", "--sync", std::to_string(at.x), std::to_string(at.y)});
        uitest::RunProgram({"xdotool", "click", "1"});
    }

    // Holds a plain edit, a password edit and a rich edit. Tests reach them by name through
    // Edit(), Rich() and Find.
    uitest::TestWindow window{
        LR"(<Window size="320,160"><VerticalLayout>
  <Edit name="edit" height="28"/>
  <Edit name="edit_password" height="28" password="true"/>
  <RichEdit name="rich" height="80"/>
</VerticalLayout></Window>)"};
    ScriptedIM* im = nullptr;
};

// Traces one composition. 我 is committed, then ni'hao is composed with its cursor at 6, then at 2.
// The text stays 我 while the caret moves past it, and the reported caret matches the edit's.
// Committing 你好 gives 我你好 with the caret at 3 and three textchanged notices: one for 我 and one for
// each of 你 and 好.
TEST_F(GtkInputMethodTest, CompositionShowsAtTheCaretAndOnlyTheCommitIsText) {
    Edit()->SetFocus();
    g_signal_emit_by_name(im, "commit", "我");
    ASSERT_EQ(Edit()->GetText(), L"我");
    const int before = Edit()->GetInputCaret().left;
    g_signal_emit_by_name(im, "preedit-start");
    Compose("ni'hao", 6);
    EXPECT_EQ(Edit()->GetText(), L"我") << "the composition is no part of the text";
    EXPECT_GT(Edit()->GetInputCaret().left, before) << "the method's cursor is drawn after the composition";
    Compose("ni'hao", 2);
    const int inside = Edit()->GetInputCaret().left;
    EXPECT_GT(inside, before);
    EXPECT_EQ(ReportedCaret(), CaretOnScreen(*Edit()));
    Commit("你好");
    EXPECT_EQ(Edit()->GetText(), L"我你好");
    EXPECT_EQ(Edit()->GetCaret(), 3u);
    EXPECT_EQ(window.Senders(L"textchanged").size(), 3u) << "one change per committed character";
}

TEST_F(GtkInputMethodTest, TheCaretReachesTheMethodInScreenCoordinatesOnEveryMove) {
    // The window is moved off the origin first, so a caret left in client coordinates would not
    // match the screen position.
    window.MoveWindow({260, 180, 580, 340});
    uitest::Pump();
    for (ITextInput* input : {static_cast<ITextInput*>(Edit()), static_cast<ITextInput*>(Rich())}) {
        auto* control = dynamic_cast<CControlUI*>(input);
        control->SetFocus();
        g_signal_emit_by_name(im, "commit", "中文");
        EXPECT_EQ(ReportedCaret(), CaretOnScreen(*input)) << "after typing";
        const int reports = im->caretReports;
        // Moves the caret from after 文 to between 中 and 文. Composing and then committing 国 there
        // gives 中国文 in each control.
        window.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
        EXPECT_GT(im->caretReports, reports) << "a move reports the caret";
        EXPECT_EQ(ReportedCaret(), CaretOnScreen(*input)) << "after a move";
        Compose("zhong", 5);
        EXPECT_EQ(ReportedCaret(), CaretOnScreen(*input)) << "while composing";
        // The window moves: the method hears of the caret again, to place its
        // candidates on the screen anew.
        const int beforeMove = im->caretReports;
        const Rect bounds = window.GetWindowRect();
        window.MoveWindow({bounds.left + 40, bounds.top + 30, bounds.right + 40, bounds.bottom + 30});
        uitest::Pump();
        EXPECT_GT(im->caretReports, beforeMove) << "after the window moved";
        Commit("国");
    }
    EXPECT_EQ(Edit()->GetText(), L"中国文");
    EXPECT_EQ(Rich()->GetText(), L"中国文");
}

TEST_F(GtkInputMethodTest, AnEditOfAChildWindowTakesTheKeysAndItsCaretReachesTheMethodOnTheScreen) {
    window.MoveWindow({260, 180, 580, 340});
    uitest::Pump();
    Edit()->SetFocus();
    g_signal_emit_by_name(im, "commit", "甲");
    uitest::ShownWindow child{
        LR"(<Window size="150,100"><VerticalLayout bkcolor="#FFFFFFFF"><Control height="20"/>
  <Edit name="child_edit" height="28"/><RichEdit name="child_rich"/></VerticalLayout></Window>)"};
    // The child sits at 150,40 in the parent's client area, so its caret differs from the parent's
    // on the screen.
    ASSERT_TRUE(child.Create(window, L"", WS_CHILD | WS_VISIBLE, 0, 150, 40, 150, 100));
    ASSERT_TRUE(uitest::PumpUntil([&] { return child.painted; }));

    // A click on the child's edit hands it the keys.
    auto* childEdit = static_cast<CEditUI*>(child.Find(L"child_edit")->GetInterface(L"Edit"));
    ClickOnScreen(child, L"child_edit");
    // The click arrives through the X server, so the loop runs until the focus and the caret
    // report have come.
    EXPECT_TRUE(uitest::PumpUntil([&] { return ReportedCaret() == CaretOnScreen(*childEdit, child); }));
    g_signal_emit_by_name(im, "commit", "丙");
    EXPECT_EQ(childEdit->GetText(), L"丙");

    for (const wchar_t* name : {L"child_edit", L"child_rich"}) {
        CControlUI* control = child.Find(name);
        auto& input = *static_cast<ITextInput*>(control->GetInterface(L"TextInput"));
        control->SetText(L"");
        control->SetFocus();
        EXPECT_EQ(ReportedCaret(), CaretOnScreen(input, child)) << "on taking the focus";
        g_signal_emit_by_name(im, "commit", "中文");
        EXPECT_EQ(control->GetText(), L"中文") << "the child's edit takes the committed text";
        const int beforeKey = input.GetInputCaret().left;
        // The key goes to the parent's toplevel, yet must move the caret of the child's focused
        // edit.
        PressKey(GDK_KEY_Left);
        EXPECT_LT(input.GetInputCaret().left, beforeKey) << "the key reached the child's edit";
        EXPECT_EQ(ReportedCaret(), CaretOnScreen(input, child)) << "after a key moved the caret";
        Compose("zhong", 5);
        EXPECT_EQ(ReportedCaret(), CaretOnScreen(input, child)) << "while composing";
        const Rect bounds = child.GetWindowRect();
        // Offset(-30, 20) moves only the child; the reported caret must follow it.
        child.MoveWindow(bounds.Offset(-30, 20));
        uitest::Pump();
        EXPECT_EQ(ReportedCaret(), CaretOnScreen(input, child)) << "after the child moved";
        Commit("国");
        EXPECT_EQ(control->GetText(), L"中国文");
    }
    EXPECT_EQ(Edit()->GetText(), L"甲") << "nothing reached the parent's edit";

    // A click on the parent's edit takes the keys back.
    ClickOnScreen(window, L"edit");
    EXPECT_TRUE(uitest::PumpUntil([&] { return ReportedCaret() == CaretOnScreen(*Edit()); }));
    g_signal_emit_by_name(im, "commit", "乙");
    EXPECT_EQ(Edit()->GetText(), L"甲乙");

    // So does hiding the child that has them.
    childEdit->SetText(L"");
    childEdit->SetFocus();
    g_signal_emit_by_name(im, "commit", "丙");
    EXPECT_EQ(childEdit->GetText(), L"丙");
    // Hiding the child that holds the keys hands them back at once: the reported caret is already
    // the parent edit's, with no pumping.
    child.ShowWindow(false);
    EXPECT_EQ(ReportedCaret(), CaretOnScreen(*Edit()));
    g_signal_emit_by_name(im, "commit", "丁");
    EXPECT_EQ(Edit()->GetText(), L"甲乙丁");
    child.Close();
    uitest::Pump();
}

TEST_F(GtkInputMethodTest, SurroundingTextAndItsDeletion) {
    Rich()->SetFocus();
    g_signal_emit_by_name(im, "commit", "第一行");
    Rich()->ReplaceSel(L"\n你好");
    gchar* text = nullptr;
    int cursor = 0;
    ASSERT_TRUE(gtk_im_context_get_surrounding(GTK_IM_CONTEXT(im), &text, &cursor));
    EXPECT_STREQ(text, "你好") << "the caret's line";
    // 你 and 好 take three UTF-8 bytes each, so a caret after two characters is at byte 6.
    EXPECT_EQ(cursor, 6) << "a byte offset";
    g_free(text);
    // Offset -1 with one character deletes the character before the caret, 好.
    EXPECT_TRUE(gtk_im_context_delete_surrounding(GTK_IM_CONTEXT(im), -1, 1));
    EXPECT_EQ(Rich()->GetText(), L"第一行\n你");
    window.Find(L"edit_password")->SetFocus();
    g_signal_emit_by_name(im, "commit", "pw");
    // In a password edit the method gets no surrounding text, so get_surrounding returns false.
    EXPECT_FALSE(gtk_im_context_get_surrounding(GTK_IM_CONTEXT(im), &text, &cursor)) << "a password gives none";
}

TEST_F(GtkInputMethodTest, AFocusChangeEndsTheComposition) {
    Edit()->SetFocus();
    Compose("zhong", 5);
    const int resets = im->resets;
    Rich()->SetFocus();
    EXPECT_GT(im->resets, resets);
    // Focusing the control that already has the focus, then the edit again, must not bring back
    // the dropped composition: the caret is at character 0 and the text is empty.
    Rich()->SetFocus();
    Edit()->SetFocus();
    EXPECT_EQ(Edit()->GetInputCaret().left, Edit()->PosFromChar(0).x) << "no composition left behind";
    EXPECT_EQ(Edit()->GetText(), L"");
    // A method that commits on a reset commits into the control the text was
    // composed in.
    im->commitOnReset = true;
    Compose("中", 1);
    // The reset from this focus change commits 中. It lands in the edit it was composed in, not in
    // the rich edit that now has the focus.
    Rich()->SetFocus();
    EXPECT_EQ(Edit()->GetText(), L"中");
    EXPECT_EQ(Rich()->GetText(), L"");
}

}  // namespace
}  // namespace ui

// The window tree: made from XML, found by name and ID, attributes, layout,
// floating windows, invalidation, events and destruction.
#include <gtest/gtest.h>

#include "platform/sui/Application.h"
#include "platform/sui/HostWnd.h"
#include "platform/sui/Static.h"

namespace sui {
namespace {

// Host that records the ID and source name of every event that reaches it and reports each one as
// handled.
class RecordingHost : public SHostWnd {
public:
    bool OnEvent(EventArgs& evt) override {
        events.push_back({evt.id, evt.nameFrom});
        return true;
    }
    std::vector<std::pair<int, std::wstring>> events;
};

// Members are constructed in declaration order, so the application exists before the host is built
// from the <SOUI> element and outlives it on destruction.
struct Tree {
    SApplication app;
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    explicit Tree(const char* xml) {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(xml));
        host->InitFromSoui(doc.child("SOUI"));
    }
};

// The host is 400x300. The panel's negative right and bottom values give (10,10)-(390,290). The
// button's "[5" places it 5 pixels past the previous sibling, and the unknown class produces no
// child.
const char* kLayout = R"(<SOUI width="400" height="300"><root>
  <window name="panel" pos="10,10,-10,-10" colorBkgnd="#102030">
    <text name="label" pos="0,0" size="50,20" text="hi"/>
    <button name="btn_close" id="7" pos="[5,0" size="30,20"/>
    <nosuchclass name="skipped"/>
  </window>
</root></SOUI>)";

TEST(Window, TreeFromXmlIsFoundByNameAndId) {
    Tree t(kLayout);
    SWindow* panel = t.host->FindChildByName(L"panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetWindowRect(), (CRect{10, 10, 390, 290}));
    EXPECT_EQ(panel->GetChildren().size(), 2u);
    EXPECT_EQ(t.host->FindChildByName(L"skipped"), nullptr);
    SWindow* button = t.host->FindChildByID(7);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->GetName(), L"btn_close");
    // The label spans x 10 to 60 (panel origin plus size 50); 60 + 5 = 65 is the button's left,
    // and its width of 30 ends it at 95.
    EXPECT_EQ(button->GetWindowRect(), (CRect{65, 10, 95, 30}));
    EXPECT_EQ(t.host->FindChildByName(L"label")->GetWindowText(), L"hi");
}

TEST(Window, RefusedAttributesKeepTheirValue) {
    Tree t(kLayout);
    SWindow* label = t.host->FindChildByName(L"label");
    struct Case {
        const wchar_t* name;
        const wchar_t* value;
        HRESULT result;
    } cases[] = {{L"pos", L"1,2,3", E_FAIL},      {L"size", L"-1,5", E_FAIL},        {L"skin", L"nosuch", E_FAIL},
                 {L"colorBkgnd", L"#12", E_FAIL}, {L"unknownattr", L"1", E_NOTIMPL}, {L"size", L"60,20", S_OK},
                 {L"text", L"new", S_OK}};
    // Refused values must leave the label unchanged. Only size "60,20" applies, so the rect
    // becomes (10,10)-(70,30).
    for (const auto& c : cases) EXPECT_EQ(label->SetAttribute(c.name, c.value, AttrMode::Runtime), c.result) << c.name;
    EXPECT_EQ(label->GetWindowRect(), (CRect{10, 10, 70, 30}));
    EXPECT_EQ(label->GetWindowText(), L"new");
}

TEST(Window, FloatingWindowsStayWhereMovedUntilBackUnderLayout) {
    Tree t(kLayout);
    SWindow* label = t.host->FindChildByName(L"label");
    label->Move({200, 200, 250, 220});
    // A layout pass after Move must not pull the label back, because moving it made it floating.
    t.host->UpdateChildrenPosition();
    EXPECT_TRUE(label->IsFloating());
    EXPECT_EQ(label->GetWindowRect(), (CRect{200, 200, 250, 220}));
    label->SetFloating(false);
    label->RequestRelayout();
    // Back under layout, pos 0,0 with size 50,20 inside the panel gives (10,10)-(60,30) again.
    EXPECT_EQ(label->GetWindowRect(), (CRect{10, 10, 60, 30}));
}

TEST(Window, MovingInvalidatesTheOldAndTheNewPlace) {
    Tree t(kLayout);
    // Rendering first clears the dirty region, so the bounds checked below come from the move
    // alone.
    t.host->Render(true);
    EXPECT_FALSE(t.host->HasDirty());
    SWindow* label = t.host->FindChildByName(L"label");
    label->SetAttribute(L"pos", L"100,100", AttrMode::Runtime);
    // The label's old place (10,10)-(60,30) and new one (110,110)-(160,130);
    // the button placed after it follows, to (165,10)-(195,30).
    EXPECT_EQ(t.host->GetDirtyBounds(), (CRect{10, 10, 195, 130}));
}

TEST(Window, CommandEventsReachTheHost) {
    Tree t(kLayout);
    auto* button = dynamic_cast<SButton*>(t.host->FindChildByName(L"btn_close"));
    ASSERT_TRUE(button);
    // One click must reach the host exactly once, as EVT_CMD named after the button.
    button->Click();
    ASSERT_EQ(t.host->events.size(), 1u);
    EXPECT_EQ(t.host->events[0], (std::pair<int, std::wstring>{EVT_CMD, L"btn_close"}));
}

TEST(Window, SubscribersCanHandleAnEventBeforeTheHost) {
    Tree t(kLayout);
    auto* button = dynamic_cast<SButton*>(t.host->FindChildByName(L"btn_close"));
    // A subscriber that returns true marks the event handled, so the host's OnEvent never sees it.
    button->GetEventSet().Subscribe(EVT_CMD, [](EventArgs&) { return true; });
    button->Click();
    EXPECT_TRUE(t.host->events.empty());
}

TEST(Window, DestroyTakesTheSubtreeOut) {
    Tree t(kLayout);
    SWindow* panel = t.host->FindChildByName(L"panel");
    // The shared pointer copy keeps the label alive after destruction, so its detached state can
    // still be read.
    auto label = panel->GetChildren()[0];
    panel->DestroyWindow();
    EXPECT_EQ(t.host->FindChildByName(L"panel"), nullptr);
    EXPECT_TRUE(label->IsDestroyed());
    EXPECT_EQ(label->GetParent(), nullptr);
    EXPECT_EQ(label->GetHost(), nullptr);
}

TEST(Window, LabelsMeasureAndDrawTheirText) {
    Tree t(R"(<SOUI width="200" height="60"><root>
      <text name="label" pos="0,0" text="礼物 25" colorText="#FF0000" fontSize="20"/></root></SOUI>)");
    SWindow* label = t.host->FindChildByName(L"label");
    // The measured size depends on the font, so only lower bounds are checked. pos 0,0 without a
    // size gives exactly the desired size.
    CSize size = label->GetDesiredSize();
    EXPECT_GT(size.cx, 40);
    EXPECT_GT(size.cy, 15);
    EXPECT_EQ(label->GetWindowRect(), (CRect{0, 0, size.cx, size.cy}));
    t.host->Render(true);
    cairo_surface_t* image = t.host->GetSurface();
    cairo_surface_flush(image);
    int red = 0;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            // The stride is bytes per row. Each ARGB32 pixel is a native 32-bit word with alpha in
            // the top byte, so this counts fully opaque pixels whose red is at full strength.
            auto pixel = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(image) +
                                                          y * cairo_image_surface_get_stride(image))[x];
            red += (pixel >> 24) == 0xFF && ((pixel >> 16) & 0xFF) == 0xFF;
        }
    EXPECT_GT(red, 20);
}

TEST(Window, ClassesMadeByName) {
    SApplication app;
    EXPECT_NE(std::dynamic_pointer_cast<SStatic>(SWindow::CreateByClass(L"Text")), nullptr);
    EXPECT_EQ(SWindow::CreateByClass(L"nosuch"), nullptr);
}

}  // namespace
}  // namespace sui

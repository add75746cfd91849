// Child windows inside their parent, drawn offscreen: placement in client
// coordinates, clipping, stacking, showing, and going with the parent.
#include <gtest/gtest.h>

#include <vector>

#include "platform/uikit/GtkChildSurface.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"

namespace ui {
namespace {

using uitest::TestWindow;

// A window layout of the given size whose single layout fills it with one colour.
std::wstring Plain(const wchar_t* colour, int w, int h) {
    return L"<Window size=\"" + std::to_wstring(w) + L"," + std::to_wstring(h) + L"\"><VerticalLayout bkcolor=\"" +
           colour + L"\"/></Window>";
}

using uitest::PixelAt;

// Records every handle its OnFinalMessage receives, to check that a child ends exactly once when
// its parent does.
class Child : public TestWindow {
public:
    using TestWindow::TestWindow;
    void OnFinalMessage(HWND hwnd) override {
        finals.push_back(hwnd);
        TestWindow::OnFinalMessage(hwnd);
    }
    std::vector<HWND> finals;
};

class ChildWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The offscreen host needs no display and lets Render return the parent's pixels. The
        // parent sits at (100,50) with size 200x100.
        CWindowWnd::SetHostKind(HostKind::Offscreen);
        ASSERT_TRUE(parent.Create({}, L"parent", WS_POPUP, 0, 100, 50, 200, 100));
        parent.ShowWindow(true, false);
    }
    cairo_surface_t* Render() { return static_cast<OffscreenSurface*>(parent.GetSurface())->Render(); }

    TestWindow parent{Plain(L"#FFFF0000", 200, 100)};
};

TEST_F(ChildWindowTest, ChildrenDrawInClientCoordinatesClippedAndStacked) {
    Child blue(Plain(L"#FF0000FF", 40, 40));
    Child green(Plain(L"#FF00FF00", 40, 40));
    ASSERT_TRUE(blue.Create(parent, L"", WS_CHILD | WS_VISIBLE, 0, 10, 10, 60, 40));
    ASSERT_TRUE(green.Create(parent, L"", WS_CHILD, 0, 50, 20, 90, 60));
    EXPECT_TRUE(blue.IsChild());
    EXPECT_EQ(blue.GetWindowRect(), (Rect{10, 10, 70, 50}));
    // The parent's client origin (100,50) plus the child's offset (10,10) turns (1,2) into
    // (111,62).
    EXPECT_EQ(blue.ClientToScreen({1, 2}), (Point{111, 62}));
    EXPECT_EQ(blue.ScreenToClient({111, 62}), (Point{1, 2}));

    cairo_surface_t* image = Render();
    EXPECT_EQ(PixelAt(image, 5, 5), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(image, 10, 10), 0xFF0000FFu);
    // green was created without WS_VISIBLE, so blue shows where they overlap.
    EXPECT_EQ(PixelAt(image, 55, 25), 0xFF0000FFu) << "a hidden sibling draws nothing";

    green.ShowWindow(true, false);
    image = Render();
    EXPECT_EQ(PixelAt(image, 55, 25), 0xFF00FF00u) << "the later sibling lies above";
    // bringToTop raises blue above green, which was created later.
    blue.MoveWindow({10, 10, 70, 50}, true);
    image = Render();
    EXPECT_EQ(PixelAt(image, 55, 25), 0xFF0000FFu) << "raised above its sibling";
    auto* surface = static_cast<OffscreenSurface*>(parent.GetSurface());
    // The topmost visible child at a point is returned, and nullptr over the parent's own area.
    EXPECT_EQ(surface->ChildFromPoint({55, 25}), &blue);
    EXPECT_EQ(surface->ChildFromPoint({80, 55}), &green);
    EXPECT_EQ(surface->ChildFromPoint({195, 5}), nullptr);

    // A child that reaches past the parent's edge is cut there.
    green.MoveWindow({180, 80, 260, 160});
    image = Render();
    EXPECT_EQ(PixelAt(image, 199, 99), 0xFF00FF00u);
    // The image keeps the parent's width, so the part of green past the edge is not drawn.
    EXPECT_EQ(cairo_image_surface_get_width(image), 200);

    blue.ShowWindow(false);
    image = Render();
    EXPECT_EQ(PixelAt(image, 20, 20), 0xFFFF0000u);
}

TEST_F(ChildWindowTest, ChildrenGoWithTheirParentAndTakeTheirOwnInput) {
    Child child(L"<Window size=\"60,40\"><Button name=\"b\" bkcolor=\"#FF0000FF\"/></Window>");
    HWND hwnd = child.Create(parent, L"", WS_CHILD | WS_VISIBLE, 0, 10, 10, 60, 40);
    ASSERT_TRUE(hwnd);
    EXPECT_TRUE(uitest::Click(child, L"b"));
    EXPECT_EQ(child.Senders(L"click"), std::vector<std::wstring>{L"b"});
    EXPECT_TRUE(parent.Senders(L"click").empty());

    // Close only posts WM_CLOSE. The context iterations deliver it, and destroying the parent
    // takes the child with it.
    parent.Close();
    g_main_context_iteration(nullptr, FALSE);
    while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
    EXPECT_EQ(child.finals, std::vector<HWND>{hwnd});
    EXPECT_EQ(CWindowWnd::FromHandle(hwnd), nullptr);
    EXPECT_FALSE(child.GetSurface());
}

TEST(ChildDragTest, ADraggedChildStaysInsideItsParent) {
    const struct {
        Point to;
        Point kept;
    } cases[] = {
        {{10, 10}, {10, 10}}, {{-5, 20}, {0, 20}}, {{150, 70}, {140, 60}}, {{-9, -9}, {0, 0}}, {{300, 300}, {140, 60}},
    };
    // The child's origin is clamped so 60x40 fits in 200x100: x stays in [0,140], y in [0,60].
    for (const auto& c : cases) EXPECT_EQ(GtkChildSurface::KeepInside(c.to, {60, 40}, {200, 100}), c.kept);
    // A child wider than its parent is pinned to x 0.
    EXPECT_EQ(GtkChildSurface::KeepInside({50, 50}, {300, 40}, {200, 100}), (Point{0, 50}));
}

}  // namespace
}  // namespace ui

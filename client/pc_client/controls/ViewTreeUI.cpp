/*
 * Builds the category tree's markup text and puts it into the view. treeRows writes each parent as
 * a spacer, its button, its children paired into rows and a divider line, and hands the whole text
 * to the sink in one call. buildLayout wraps that text in the scrolling container and stores it as
 * the class-wide layout; reloadItems swaps it into the rows of a view already loaded.
 * showNavigation chooses between the two by m_built, which turns true only after the layout has
 * been loaded.
 */
#include "controls/ViewTreeUI.h"

#include "webapi/WebsRecords.h"

std::wstring CViewTreeUI::s_layout;

namespace {

// The tree's rows are lines of text, not the hall's framed buttons: no
// frame, a light ground under the pointer, the classes indented under their
// group.
constexpr const wchar_t* kRowLook =
    L" bkcolor=\"#00FFFFFF\" bordersize=\"0\" borderround=\"0,0\" hotbkcolor=\"#FFE8F0FC\" pushedbkcolor=\"#FFD3E2F8\"";

// The button's name is the prefix followed by the entry's id, and its user data is the type. The
// name is escaped before it goes into the text. The caller's style comes first and the row look
// follows it; the row look starts with its own space.
std::wstring NavButton(const wchar_t* prefix, int id, int type, const std::wstring& name, const wchar_t* style) {
    return L"<Button name=\"" + std::wstring(prefix) + std::to_wstring(id) + L"\" userdata=\"" + std::to_wstring(type) +
           L"\" text=\"" + itemview::escape(name) + L"\" " + style + kRowLook + L"/>";
}

}  // namespace

CViewTreeUI::CViewTreeUI(ui::CPaintManagerUI& manager) : CItemViewUI(manager, L"view_container", false) {}

std::wstring CViewTreeUI::GetClass() const { return L"ViewTreeUI"; }

void* CViewTreeUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewTree") return this;
    return CItemViewUI::GetInterface(name);
}

void CViewTreeUI::treeRows(const _msg_hall_nav_resp& navigation, const itemview::Sink& sink) {
    std::wstring rows;
    for (const _tagNavParentItems& parent : navigation.parent) {
        rows += L"<Control height=\"6\"/>";
        rows += NavButton(L"nav_parent_", parent.id, parent.type, parent.name,
                          L"textcolor=\"#ff0f0f0f\" align=\"left\" font=\"3\" height=\"30\" textpadding=\"12,0,0,0\"");
        // Counts the children placed under this parent, so they go two to a row. A row opens when
        // the count is even and closes when the increment makes it even again. With three
        // children, the first row opens at 0 and closes after the second; the third opens a row at
        // 2 and leaves the count at 3, so the check after the loop closes it.
        int shown = 0;
        for (const _tagNavChildItems& child : navigation.child) {
            // A child belongs to the parent whose id equals its idx. A child whose idx matches no
            // parent is never shown.
            if (child.idx != parent.id) continue;
            if (shown % 2 == 0) rows += L"<HorizontalLayout height=\"30\">";
            rows += NavButton(L"nav_child_", child.id, child.type, child.name,
                              L"textcolor=\"#ff303030\" align=\"left\" font=\"2\" height=\"30\" width=\"120\" "
                              L"textpadding=\"26,0,0,0\"");
            if (++shown % 2 == 0) rows += L"</HorizontalLayout>";
        }
        if (shown % 2 == 1) rows += L"</HorizontalLayout>";
        rows += L"<Control height=\"6\"/><Control height=\"1\" bkcolor=\"#fff0f0f0\"/>";
    }
    sink(rows);
}

void CViewTreeUI::buildLayout(const _msg_hall_nav_resp& navigation, const itemview::Continuation& done) {
    std::wstring rows;
    // treeRows calls the sink once, so this collects the whole tree.
    treeRows(navigation, [&rows](const std::wstring& text) { rows += text; });
    s_layout = itemview::document(L"<VerticalLayout name=\"view_container\" vscrollbar=\"true\">" + rows +
                                  L"</VerticalLayout>");
    if (done) done(true);
}

void CViewTreeUI::reloadItems(const _msg_hall_nav_resp& navigation, const itemview::Continuation& done) {
    // Until the view has its container, nothing is built and `done` is never called.
    if (!itemContainer()) return;
    std::wstring rows;
    treeRows(navigation, [&rows](const std::wstring& text) { rows += text; });
    reloadRows(rows, done);
}

void CViewTreeUI::showNavigation(const _msg_hall_nav_resp* navigation, const itemview::Continuation& done) {
    // A null record returns at once without calling `done`.
    if (!navigation) return;
    if (m_built) {
        reloadItems(*navigation, done);
        return;
    }
    // The continuation runs within buildLayout. It loads the text that was just stored and then
    // marks the view built, all before the caller's `done` runs.
    buildLayout(*navigation, [this](bool) {
        loadLayout();
        m_built = true;
    });
    if (done) done(true);
}

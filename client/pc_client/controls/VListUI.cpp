/*
 * Builds a virtual list as a vertical layout of two children: a header at index 0, hidden until it
 * has columns, and a CVListViewUI body at index 1 that scrolls and realises rows. Nearly all
 * scrolling and padding calls are forwarded to the body. AddAt sorts incoming controls into the
 * header or the body by their kind. The body forwards its events here, so DoEvent sees both.
 * CVBaseListUI owns a CVListDataSource and lends it to the body for its lifetime; its item edits
 * touch only the source until reloadData runs.
 */
#include "controls/VListUI.h"

#include "controls/VListViewUI.h"
#include "platform/uikit/WindowMessages.h"

// The body gets this list as its owner, because its row layout reads the owner's header to align
// rows with the columns.
CVListUI::CVListUI() : m_header(new ui::CListHeaderUI), m_body(new CVListViewUI(*this)) {
    m_header->SetVisible(false);
    // AddAt relies on this order: a replacement header is inserted back at position 0.
    CVerticalLayoutUI::AddAt(m_header, 0);
    CVerticalLayoutUI::AddAt(m_body, 1);
}

std::wstring CVListUI::GetClass() const { return L"VListUI"; }

void* CVListUI::GetInterface(std::wstring_view name) {
    if (name == L"VList") return this;
    if (name == L"IList") return static_cast<ui::IListUI*>(this);
    if (name == L"IListOwner") return static_cast<ui::IListOwnerUI*>(this);
    return CVerticalLayoutUI::GetInterface(name);
}

ui::CContainerUI* CVListUI::GetList() const { return m_body; }

void CVListUI::DoEvent(ui::TEventUI& event) {
    const bool mouse = event.Type == ui::UIEVENT_MOUSEMOVE || event.Type == ui::UIEVENT_MOUSELEAVE ||
                       event.Type == ui::UIEVENT_MOUSEENTER || event.Type == ui::UIEVENT_MOUSEHOVER ||
                       event.Type == ui::UIEVENT_BUTTONDOWN || event.Type == ui::UIEVENT_BUTTONUP ||
                       event.Type == ui::UIEVENT_RBUTTONDOWN || event.Type == ui::UIEVENT_DBLCLICK ||
                       event.Type == ui::UIEVENT_CONTEXTMENU || event.Type == ui::UIEVENT_SCROLLWHEEL;
    // With the mouse disabled, mouse events go to the parent layout instead, so clicks and the
    // wheel act on whatever contains the list.
    if (!IsMouseEnabled() && mouse) {
        if (m_parent) m_parent->DoEvent(event);
        return;
    }
    switch (event.Type) {
        case ui::UIEVENT_KEYDOWN:
            switch (event.chKey) {
                case ui::VK_PRIOR:
                    PageUp();
                    return;
                case ui::VK_NEXT:
                    PageDown();
                    return;
                // These keys are swallowed: they get no action here and never reach the base
                // layout.
                case ui::VK_RETURN:
                case ui::VK_END:
                case ui::VK_HOME:
                case ui::VK_UP:
                case ui::VK_DOWN:
                    return;
                default:
                    break;
            }
            break;
        case ui::UIEVENT_SCROLLWHEEL:
            // The wheel's direction travels in wParam and is handed on unchanged.
            m_body->WheelScroll(static_cast<intptr_t>(event.wParam));
            return;
        case ui::UIEVENT_KILLFOCUS:
            // Focus is only recorded; the base layout never sees these events.
            m_focused = false;
            return;
        case ui::UIEVENT_SETFOCUS:
            m_focused = true;
            return;
        default:
            break;
    }
    CVerticalLayoutUI::DoEvent(event);
}

void CVListUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    // Item attributes go into m_info first; when the helper reports the name as handled, nothing
    // else applies.
    if (ui::ApplyListItemAttribute(m_info, name, value)) return;
    if (name == L"header") {
        // The header shows only when it has columns, e.g. header="true" on a list with no header
        // items leaves it hidden.
        m_header->SetVisible(value != L"hidden" && m_header->GetCount() > 0);
    } else if (name == L"headerbkimage") {
        m_header->SetBkImage(value);
    } else if (name == L"vscrollbar") {
        // The other bar keeps its current state, judged by whether it exists now.
        m_body->EnableScrollBar(ui::ParseBool(value), m_body->GetHorizontalScrollBar() != nullptr);
    } else if (name == L"hscrollbar") {
        m_body->EnableScrollBar(m_body->GetVerticalScrollBar() != nullptr, ui::ParseBool(value));
    } else if (name == L"childpadding") {
        m_body->SetChildPadding(ui::ParseInt(value));
    } else {
        CVerticalLayoutUI::SetAttribute(name, value);
    }
}

// Appending means inserting at the body's current child count.
bool CVListUI::Add(ui::CControlUI* control) { return AddAt(control, m_body->GetCount()); }

bool CVListUI::AddAt(ui::CControlUI* control, int index) {
    if (!control) return false;
    // A control that answers to ListHeader replaces the default header, but only while that header
    // has no columns. The old header leaves its slot and the new one takes position 0.
    if (auto* header = static_cast<ui::CListHeaderUI*>(control->GetInterface(L"ListHeader"))) {
        if (m_header->GetCount() > 0) return false;
        CVerticalLayoutUI::RemoveAt(CContainerUI::GetItemIndex(m_header));
        m_header = header;
        return CVerticalLayoutUI::AddAt(header, 0);
    }
    // Header items are recognised by class name and go to the header, which becomes visible.
    if (control->GetClass().find(L"ListHeaderItemUI") != std::wstring::npos) {
        m_header->SetVisible(true);
        return m_header->Add(control);
    }
    // Anything else is a body child, inserted at `index` among the body's controls.
    return m_body->AddAt(control, index);
}

int CVListUI::GetChildPadding() const { return m_body->GetChildPadding(); }
void CVListUI::SetChildPadding(int padding) { m_body->SetChildPadding(padding); }
ui::Size CVListUI::GetScrollPos() const { return m_body->GetScrollPos(); }
ui::Size CVListUI::GetScrollRange() const { return m_body->GetScrollRange(); }
void CVListUI::SetScrollPos(ui::Size pos) { m_body->SetScrollPos(pos); }
void CVListUI::LineUp() { m_body->LineUp(); }
void CVListUI::LineDown() { m_body->LineDown(); }
void CVListUI::PageUp() { m_body->PageUp(); }
void CVListUI::PageDown() { m_body->PageDown(); }
void CVListUI::HomeUp() { m_body->HomeUp(); }
void CVListUI::EndDown() { m_body->EndDown(); }
void CVListUI::LineLeft() { m_body->LineLeft(); }
void CVListUI::LineRight() { m_body->LineRight(); }
void CVListUI::PageLeft() { m_body->PageLeft(); }
void CVListUI::PageRight() { m_body->PageRight(); }
void CVListUI::HomeLeft() { m_body->HomeLeft(); }
void CVListUI::EndRight() { m_body->EndRight(); }
void CVListUI::EnableScrollBar(bool vertical, bool horizontal) { m_body->EnableScrollBar(vertical, horizontal); }
ui::CScrollBarUI* CVListUI::GetVerticalScrollBar() const { return m_body->GetVerticalScrollBar(); }
ui::CScrollBarUI* CVListUI::GetHorizontalScrollBar() const { return m_body->GetHorizontalScrollBar(); }

void CVListUI::reloadData() { m_body->reloadData(); }

// The third argument is ignored. Example: a first realised row 30 px high and index 4 give a
// vertical scroll of 120, with the horizontal position unchanged.
bool CVListUI::SelectItem(int index, bool takeFocus, bool) {
    if (index < 0 || !takeFocus) return false;
    ui::CControlUI* first = m_body->firstRow();
    if (!first) return false;
    const ui::Size pos = m_body->GetScrollPos();
    m_body->SetScrollPos({pos.cx, first->GetHeight() * index});
    return true;
}

int CVListUI::IndexOfRow(const ui::CControlUI* row) const { return m_body->indexOfRow(row); }

// The base constructor has already made m_body, so the source can be attached here.
CVBaseListUI::CVBaseListUI() : m_source(std::make_unique<CVListDataSource>()) { m_body->setDataSource(m_source.get()); }

// The body's pointer is cleared before the unique_ptr frees the source at the end of destruction.
CVBaseListUI::~CVBaseListUI() { m_body->setDataSource(nullptr); }

void CVBaseListUI::addItem(void* item) { m_source->addItem(item); }
bool CVBaseListUI::insertItem(void* item, int index) { return m_source->insertItem(index, item); }
bool CVBaseListUI::removeItemAt(int index) { return m_source->removeItemAt(index); }
void CVBaseListUI::removeAllItems() { m_source->removeAllItems(); }
// Counts the source's items, not the rows realised on screen.
int CVBaseListUI::getItemCount() const { return m_source->getCount(); }

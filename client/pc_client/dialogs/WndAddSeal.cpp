/*
 * The add-seal dialog builds its seal view from the context and keeps the page tab layout. A click
 * on btn_seal_class_<id> selects the page at that class's index in the catalogue.
 */
#include "dialogs/WndAddSeal.h"

#include <vector>

#include "config/AppConfig.h"
#include "controls/ControlNumbers.h"
#include "controls/ElementNames.h"
#include "controls/ViewSealUI.h"
#include "core/AppContext.h"
#include "dialogs/GiftWindowText.h"
#include "platform/uikit/UIlib.h"

CWndAddSeal::CWndAddSeal(CAppContext& context) : CDialogWnd(context, {L"_AddSealWnd", L"WndAddSeal.xml", false}) {}

ui::CControlUI* CWndAddSeal::CreateControl(const std::wstring& pstrClass) {
    if (SameElementName(pstrClass, L"ItemsSealElement")) return new CViewSealUI(m_PaintManager);
    return nullptr;
}

void CWndAddSeal::loadSeals() {
    ui::CControlUI* control = m_PaintManager.FindControl(L"view_items_seal");
    auto* view = control ? static_cast<CViewSealUI*>(control->GetInterface(L"ViewSeal")) : nullptr;
    // Without the seal view, the layout is not built and m_pages is not looked up.
    if (!view) return;
    // The shared layout is built from the context before the view loads it.
    CViewSealUI::buildLayout(m_context);
    view->loadLayout();
    ui::CControlUI* pages = m_PaintManager.FindControl(L"btn_seal_page");
    m_pages = pages ? static_cast<ui::CTabLayoutUI*>(pages->GetInterface(L"TabLayout")) : nullptr;
}

int CWndAddSeal::shownPage() const { return m_pages ? m_pages->GetCurSel() : -1; }

// The tabs carry class ids; the pages follow the catalogue's order of the
// classes.
void CWndAddSeal::showClass(int classId) {
    // Without the page layout or a configuration, the click changes nothing. An id that no class
    // has also leaves the page as it is.
    if (!m_pages || !m_context.m_pConfig) return;
    const std::vector<_tagSealClass> classes = m_context.m_pConfig->getSealClassList();
    for (std::size_t page = 0; page < classes.size(); ++page) {
        if (classes[page].nClassId != classId) continue;
        m_pages->SelectItem(static_cast<int>(page));
        return;
    }
}

void CWndAddSeal::onNotify(ui::TNotifyUI& msg) {
    if (msg.sType != L"click" || !msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"btn_close") {
        Close(kChanged);
    } else if (const std::optional<int> classId = controlnumbers::numberAfter(name, L"btn_seal_class_")) {
        showClass(*classId);
    }
}

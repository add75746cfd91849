/*
 * Builds the head picture picker's class-wide layout text from the shared context. buildLayout
 * walks the head groups from the config and appends, for each group, a tab from GroupTab and a
 * page from Page in the same order. So the n-th tab and the n-th page of "btn_head_page" belong to
 * one group. The photo folder from the route prefixes each picture file. Without config the tab
 * bar and pages are empty. The text goes to s_layout, and there is no completion callback.
 */
#include "controls/ViewHeadUI.h"

#include <string>
#include <vector>

#include "controls/PickerText.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "files/AppRoute.h"

namespace {

std::wstring GroupTab(const _tagHeadGroup& group) {
    std::wstring tab = L"<Option name=\"btn_head_class_" + std::to_wstring(group.id) +
                       L"\" group=\"Headlist\" textpadding=\"0,4,0,0\" width=\"120\" selectedfont=\"1\" text=\"" +
                       itemview::escape(group.name) + L"\" " +
                       pickertext::tabImages(L"skinicons/app_new_skin.png", L"501,523,583,557", L"584,523,666,557",
                                             L"667,523,749,557", L"35,0,35,0");
    // Selection goes by group id 0, not by position in the list. Every other tab overlaps its
    // neighbour by 35 pixels.
    tab += group.id == 0 ? L" selected=\"true\"" : L" padding=\"-35,0,0,0\"";
    return tab + L"/>";
}

std::wstring Page(const _tagHeadGroup& group, const std::wstring& folder) {
    const std::wstring frame = pickertext::image(L"skinicons/app_new_skin.png", L"636,466,670,500", L"5,5,5,5");
    const std::wstring lit = pickertext::image(L"skinicons/app_new_skin.png", L"670,466,704,500", L"5,5,5,5");
    std::wstring page = L"<TileLayout itemsize=\"55,55\" vscrollbar=\"true\">";
    for (const _tagHeadItems& head : group.heads) {
        const std::wstring id = std::to_wstring(head.id);
        page += L"<VerticalLayout height=\"55\"><Button name=\"btn_head_child_" + id +
                L"\" padding=\"10,10,0,0\" width=\"44\" height=\"44\" bkimage=\"" +
                itemview::escape(L"file='" + folder + id + L"_3.png' dest='3,3,41,41'") + L"\" normalimage=\"" + frame +
                L"\" hotimage=\"" + lit + L"\" pushedimage=\"" + lit + L"\"/></VerticalLayout>";
    }
    return page + L"</TileLayout>";
}

}  // namespace

CViewHeadUI::CViewHeadUI(ui::CPaintManagerUI& manager) : CClassLayoutViewUI(manager) {}

std::wstring CViewHeadUI::GetClass() const { return L"ViewHeadUI"; }

void* CViewHeadUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewHead") return this;
    return CClassLayoutViewUI::GetInterface(name);
}

void CViewHeadUI::buildLayout(CAppContext& context) {
    const std::vector<_tagHeadGroup> groups =
        context.m_pConfig ? context.m_pConfig->getHeadList() : std::vector<_tagHeadGroup>();
    const std::wstring folder = context.m_pRoute ? context.m_pRoute->getPhotoPath() : std::wstring();
    std::wstring tabs;
    std::wstring pages;
    for (const _tagHeadGroup& group : groups) {
        tabs += GroupTab(group);
        pages += Page(group, folder);
    }
    s_layout = itemview::document(L"<VerticalLayout><Control height=\"10\"/><HorizontalLayout height=\"29\">" + tabs +
                                  L"</HorizontalLayout><TabLayout bkcolor=\"#FFFFFFFF\" name=\"btn_head_page\">" +
                                  pages + L"</TabLayout></VerticalLayout>");
}

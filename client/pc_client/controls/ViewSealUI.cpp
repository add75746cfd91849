/*
 * Builds one class-wide layout text for the seal picker from the app config: a row of tab options,
 * one per seal class, and a tab layout holding one tiled page of seal options per class.
 * buildLayout must run before a view uses the text. With no config there are no classes, and both
 * the tab row and the tab layout stay empty.
 */
#include "controls/ViewSealUI.h"

#include <string>
#include <vector>

#include "controls/PickerText.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "files/AppRoute.h"

namespace {

// Seals of kind 1 hold in every room.
constexpr int kSiteWideSeal = 1;
// A line break inside an attribute value (a literal one would be read as a
// blank).
constexpr const wchar_t* kLineBreak = L"&#13;&#10;";

// Only class id 0 starts selected; if no class has that id, no tab is selected at first.
std::wstring ClassTab(const _tagSealClass& sealClass) {
    std::wstring tab = L"<Option name=\"btn_seal_class_" + std::to_wstring(sealClass.nClassId) +
                       L"\" group=\"Seallist\" textpadding=\"0,4,0,0\" width=\"50\" text=\"" +
                       itemview::escape(sealClass.nClassName) + L"\" " +
                       pickertext::tabImages(L"skinicons/app_skin.png", L"107,613,149,633", L"149,613,191,633",
                                             L"191,613,233,633", L"9,3,9,3");
    if (sealClass.nClassId == 0) tab += L" selected=\"true\"";
    return tab + L"/>";
}

// Four lines joined by an escaped line break: the kind (site-wide for kind 1, room otherwise), the
// escaped name, the price with the escaped currency name right after it, and the duration in
// minutes.
std::wstring ToolTip(const _tagSealItems& seal, const std::wstring& moneyName) {
    return std::wstring(L"印章类型：") + (seal.nSealType == kSiteWideSeal ? L"全站" : L"房间") + kLineBreak +
           L"印章名字：" + itemview::escape(seal.nSealName) + kLineBreak + L"印章价格：" +
           std::to_wstring(seal.nSealMoney) + itemview::escape(moneyName) + kLineBreak + L"有效时间：" +
           std::to_wstring(seal.nSealTimer) + L"分钟";
}

// Each seal sits in a 70 by 37 tile. Its picture path is the folder joined directly to "<id>.png",
// so the folder must end with a separator.
std::wstring Page(const std::vector<_tagSealItems>& seals, const std::wstring& folder, const std::wstring& moneyName) {
    std::wstring page =
        L"<VerticalLayout bordercolor=\"#FFD8E7F2\" bordersize=\"1\"><TileLayout itemsize=\"70,37\" vscrollbar=\"true\">";
    for (const _tagSealItems& seal : seals) {
        const std::wstring id = std::to_wstring(seal.nSealId);
        page += L"<VerticalLayout width=\"70\" height=\"37\"><Option name=\"btn_seal_child_" + id +
                L"\" padding=\"5,5,0,0\" height=\"32\" group=\"seallist\" "
                L"selectedimage=\"skinicons/skin_seal_icon.png\" bkimage=\"" +
                pickertext::image(folder + id + L".png") + L"\" tooltip=\"" + ToolTip(seal, moneyName) +
                L"\"/></VerticalLayout>";
    }
    return page + L"</TileLayout></VerticalLayout>";
}

}  // namespace

CViewSealUI::CViewSealUI(ui::CPaintManagerUI& manager) : CClassLayoutViewUI(manager) {}

std::wstring CViewSealUI::GetClass() const { return L"ViewSealUI"; }

void* CViewSealUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewSeal") return this;
    return CClassLayoutViewUI::GetInterface(name);
}

void CViewSealUI::buildLayout(CAppContext& context) {
    std::vector<_tagSealClass> classes;
    std::wstring moneyName;
    if (context.m_pConfig) {
        classes = context.m_pConfig->getSealClassList();
        moneyName = context.m_pConfig->getAppMoney();
    }
    const std::wstring folder = context.m_pRoute ? context.m_pRoute->getSealPath() : std::wstring();
    std::wstring tabs;
    std::wstring pages;
    // Tabs and pages are appended in the same order, so the n-th tab and the n-th page belong to
    // the same class.
    for (const _tagSealClass& sealClass : classes) {
        tabs += ClassTab(sealClass);
        // This line runs only with a non-empty class list, which can only come from a config, so
        // m_pConfig is set here.
        pages += Page(context.m_pConfig->getSealListByClass(sealClass.nClassId), folder, moneyName);
    }
    s_layout = itemview::document(
        L"<VerticalLayout><Control height=\"10\"/><HorizontalLayout height=\"25\">"
        L"<Control width=\"10\"/>" +
        tabs + L"</HorizontalLayout><TabLayout name=\"btn_seal_page\" inset=\"10,0,10,0\">" + pages +
        L"</TabLayout></VerticalLayout>");
}

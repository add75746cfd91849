/*
 * Builds the emoticon picker's class-wide layout text from the shared context. buildLayout takes
 * the class list and the user's all-classes permission from the config, and the emotion folder
 * from the route. For each class it appends a tab from ClassTab and a page from Page in the same
 * order, so tab index i matches page i of "tab_emotion_page". The result is stored in s_layout and
 * done is called with true. A missing config gives an empty tab bar; a missing route gives
 * pictures with no folder prefix.
 */
#include "controls/ViewEmotonUI.h"

#include <string>
#include <vector>

#include "controls/PickerText.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "files/AppRoute.h"

namespace {

// The first class holds the small classic faces.
constexpr int kSmallClassId = 1;

// The tab is named by its place in the list, not by the class id. The first tab is selected. The
// others are enabled only when othersEnabled is true, so without the permission only the first
// class can be opened.
std::wstring ClassTab(size_t index, const _tagEmotionClass& emotionClass, bool othersEnabled) {
    std::wstring tab = L"<Option name=\"btn_emotion_page_" + std::to_wstring(index) +
                       L"\" group=\"emotionlist\" selectedfont=\"1\" textpadding=\"0,2,0,0\" width=\"95\" text=\"" +
                       itemview::escape(emotionClass.nClassName) + L"\" " +
                       pickertext::tabImages(L"skinicons/app_new_skin.png", L"501,523,583,557", L"584,523,666,557",
                                             L"667,523,749,557", L"35,0,35,0");
    if (index == 0)
        tab += L" selected=\"true\"";
    else
        tab += L" padding=\"-35,0,0,0\" enabled=\"" + std::wstring(othersEnabled ? L"true" : L"false") + L"\"";
    return tab + L"/>";
}

// A catalogue entry whose picture name is not a bare file name gets no cell:
// it could neither be shown nor inserted from the emotion folder.
std::wstring Page(const _tagEmotionClass& emotionClass, const std::vector<_tagEmotionItems>& emotions,
                  const std::wstring& folder) {
    // The class with id 1 gets 19-pixel buttons inset 5,5 within each 28-pixel cell; every other
    // class gets 24-pixel buttons inset 2,2.
    const bool small = emotionClass.nClassId == kSmallClassId;
    const std::wstring inset = small ? L"5,5,0,0" : L"2,2,0,0";
    const std::wstring side = small ? L"19" : L"24";
    std::wstring page = L"<TileLayout vscrollbar=\"true\" itemsize=\"28,28\">";
    for (const _tagEmotionItems& emotion : emotions) {
        if (!pickertext::isBareFileName(emotion.nIcon)) continue;
        page +=
            L"<HorizontalLayout height=\"28\" padding=\"-1,-1,0,0\" bordercolor=\"#FF22A9EB\" bordersize=\"1\" "
            L"inset=\"" +
            inset + L"\"><Button name=\"btn_emotion_send_" + std::to_wstring(emotion.nId) + L"\" width=\"" + side +
            L"\" height=\"" + side + L"\" bkimage=\"" + pickertext::image(folder + emotion.nIcon) +
            L"\"/></HorizontalLayout>";
    }
    return page + L"</TileLayout>";
}

}  // namespace

CViewEmotonUI::CViewEmotonUI(ui::CPaintManagerUI& manager) : CClassLayoutViewUI(manager) {}

std::wstring CViewEmotonUI::GetClass() const { return L"ViewEmotonUI"; }

void* CViewEmotonUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewEmoton") return this;
    return CClassLayoutViewUI::GetInterface(name);
}

void CViewEmotonUI::buildLayout(CAppContext& context, const itemview::Continuation& done) {
    std::vector<_tagEmotionClass> classes;
    bool othersEnabled = false;
    if (context.m_pConfig) {
        classes = context.m_pConfig->getEmotionClassList();
        othersEnabled = context.m_pConfig->checkUserLimit(kAllClassesPermission, context.getCurrentUser());
    }
    const std::wstring folder = context.m_pRoute ? context.m_pRoute->getEmotionPath() : std::wstring();
    std::wstring tabs;
    std::wstring pages;
    for (size_t i = 0; i < classes.size(); ++i) {
        tabs += ClassTab(i, classes[i], othersEnabled);
        // Only reached when m_pConfig is set, because classes stays empty otherwise.
        pages += Page(classes[i], context.m_pConfig->getEmotionListByClass(classes[i].nClassId), folder);
    }
    s_layout = itemview::document(
        L"<VerticalLayout inset=\"10,10,10,0\"><HorizontalLayout height=\"29\">" + tabs +
        L"</HorizontalLayout><HorizontalLayout height=\"190\" bordercolor=\"#FF22A9EB\" bordersize=\"1\" "
        L"inset=\"1,1,1,1\"><TabLayout name=\"tab_emotion_page\" bkcolor=\"#FFFFFFFF\" selectedid=\"0\">" +
        pages + L"</TabLayout></HorizontalLayout></VerticalLayout>");
    if (done) done(true);
}

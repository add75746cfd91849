#include "client/pc_client/controls/ClientElements.h"

#include <map>

#include "client/pc_client/controls/HtmlContainerUI.h"
#include "client/pc_client/controls/SliderTabLayoutUI.h"
#include "client/pc_client/controls/WebBrowserUI.h"
#include "platform/uikit/DialogBuilder.h"

namespace ui {
namespace {

// Program elements and the classes that will create them.
const std::map<std::wstring, std::wstring>& PendingElements() {
    static const std::map<std::wstring, std::wstring> pending = {
        {L"LEDLabel", L"CLEDLabelUI"},
        {L"HeadPhoto", L"CHeadPhotoUI"},
        {L"ScrollText", L"CScrollTextUI"},
        {L"VideoPlayer", L"CVideoPlayerUI"},
        {L"AudioPlayer", L"CAudioPlayerUI"},
        {L"GifAnimTimer", L"CGifAnimTimerUI"},
        {L"GifAnimation", L"CGifAnimationUI"},
        {L"HorSlidePage", L"CHorSlidePageUI"},
        {L"VerSlidePage", L"CVerSlidePageUI"},
        {L"SlidePageItem", L"CSlidePageItemUI"},
    };
    return pending;
}

}  // namespace

void ClientElements::registerAll() {
    CDialogBuilder::RegisterControl(L"HTMLContainer", [] { return new CHtmlContainerUI; });
    CDialogBuilder::RegisterControl(L"WebBrowser", [] { return new CWebBrowserUI; });
    CDialogBuilder::RegisterControl(L"SliderTabLayout", [] { return new CSliderTabLayoutUI; });
}

std::wstring ClientElements::pendingClassOf(const std::wstring& elementName) {
    auto it = PendingElements().find(elementName);
    return it == PendingElements().end() ? std::wstring() : it->second;
}

std::wstring ClientElements::explainLayoutError(const std::wstring& error) {
    static const std::wstring kUnknown = L"Unknown layout element <";
    size_t at = error.find(kUnknown);
    if (at == std::wstring::npos) return error;
    size_t start = at + kUnknown.size();
    size_t end = error.find(L'>', start);
    if (end == std::wstring::npos) return error;
    std::wstring className = pendingClassOf(error.substr(start, end - start));
    if (className.empty()) return error;
    return error + L": the program's element for " + className + L", which this build does not have yet";
}

}  // namespace ui

/*
 * Registers the program's custom layout element names with the dialog builder. It also rewrites
 * the builder's "Unknown layout element" errors so they name the control class behind the element.
 * The pending table maps element names to class names and serves both pendingClassOf and
 * explainLayoutError.
 */
#include "client/pc_client/controls/ClientElements.h"

#include <map>

#include "client/pc_client/controls/AudioPlayerUI.h"
#include "client/pc_client/controls/GifAnimTimerUI.h"
#include "client/pc_client/controls/GifAnimationUI.h"
#include "client/pc_client/controls/HeadPhotoUI.h"
#include "client/pc_client/controls/HtmlContainerUI.h"
#include "client/pc_client/controls/LEDLabelUI.h"
#include "client/pc_client/controls/ScrollTextUI.h"
#include "client/pc_client/controls/SlidePage.h"
#include "client/pc_client/controls/SlidePageItemUI.h"
#include "client/pc_client/controls/SliderTabLayoutUI.h"
#include "client/pc_client/controls/VideoPlayerUI.h"
#include "client/pc_client/controls/WebBrowserUI.h"
#include "platform/uikit/DialogBuilder.h"

namespace ui {
namespace {

// Program elements and the classes that will create them.
const std::map<std::wstring, std::wstring>& PendingElements() {
    // Built once on first use, then only read.
    static const std::map<std::wstring, std::wstring> pending;
    return pending;
}

}  // namespace

// Thirteen names are registered, and each factory lambda default-constructs its control with new.
void ClientElements::registerAll() {
    CDialogBuilder::RegisterControl(L"HTMLContainer", [] { return new CHtmlContainerUI; });
    CDialogBuilder::RegisterControl(L"WebBrowser", [] { return new CWebBrowserUI; });
    CDialogBuilder::RegisterControl(L"SliderTabLayout", [] { return new CSliderTabLayoutUI; });
    CDialogBuilder::RegisterControl(L"LEDLabel", [] { return new CLEDLabelUI; });
    CDialogBuilder::RegisterControl(L"HeadPhoto", [] { return new CHeadPhotoUI; });
    CDialogBuilder::RegisterControl(L"ScrollText", [] { return new CScrollTextUI; });
    CDialogBuilder::RegisterControl(L"GifAnimTimer", [] { return new CGifAnimTimerUI; });
    CDialogBuilder::RegisterControl(L"GifAnimation", [] { return new CGifAnimationUI; });
    CDialogBuilder::RegisterControl(L"HorSlidePage", [] { return new CHorSlidePageUI; });
    CDialogBuilder::RegisterControl(L"VerSlidePage", [] { return new CVerSlidePageUI; });
    CDialogBuilder::RegisterControl(L"SlidePageItem", [] { return new CSlidePageItemUI; });
    CDialogBuilder::RegisterControl(L"VideoPlayer", [] { return new CVideoPlayerUI; });
    CDialogBuilder::RegisterControl(L"AudioPlayer", [] { return new CAudioPlayerUI; });
}

std::wstring ClientElements::pendingClassOf(const std::wstring& elementName) {
    // An exact, case-sensitive key match; a miss yields an empty string.
    auto it = PendingElements().find(elementName);
    return it == PendingElements().end() ? std::wstring() : it->second;
}

std::wstring ClientElements::explainLayoutError(const std::wstring& error) {
    static const std::wstring kUnknown = L"Unknown layout element <";
    // Only the first occurrence of the marker is examined.
    size_t at = error.find(kUnknown);
    if (at == std::wstring::npos) return error;
    size_t start = at + kUnknown.size();
    size_t end = error.find(L'>', start);
    // Without a '>' after the name, the error comes back unchanged.
    if (end == std::wstring::npos) return error;
    // For "Unknown layout element <Foo>" the name taken is "Foo". If Foo maps to CFooUI, the text
    // gains ": the program's element for CFooUI, which this build does not have yet".
    std::wstring className = pendingClassOf(error.substr(start, end - start));
    // A name with no pending class also leaves the error as it was.
    if (className.empty()) return error;
    return error + L": the program's element for " + className + L", which this build does not have yet";
}

}  // namespace ui

/*
 * Runs the emoticon picker. CreateControl supplies the CViewEmotonUI cells, and InitWindow has
 * CViewEmotonUI::buildLayout prepare the layout, finding the page tabs only in its callback once
 * the view has loaded it. Control names carry numbers after fixed prefixes: idAfter turns
 * "btn_emotion_page_" names into tab indices and "btn_emotion_send_" names into emoticon ids.
 * Hovering a send cell fills and places the preview box, leaving hides it, and a click posts the
 * id to the owner window.
 */
#include "chat/WndEmotion.h"

#include <charconv>

#include "controls/ElementNames.h"
#include "controls/PickerText.h"
#include "controls/ViewEmotonUI.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "files/AppRoute.h"
#include "platform/uikit/UIlib.h"
#include "platform/win/Window.h"

namespace {

const std::wstring kPagePrefix = L"btn_emotion_page_";
const std::wstring kSendPrefix = L"btn_emotion_send_";

}  // namespace

CWndEmotion::CWndEmotion(CAppContext& context) : CDialogWnd(context, {L"_EmotuonWnd", L"WndEmotuon.xml", true}) {}

std::optional<int> CWndEmotion::idAfter(const std::wstring& name, const std::wstring& prefix) {
    // find is used rather than a prefix test, so the prefix may stand anywhere in the name, but
    // everything after it must be digits.
    const size_t at = name.find(prefix);
    if (at == std::wstring::npos) return std::nullopt;
    std::string digits;
    for (size_t i = at + prefix.size(); i < name.size(); ++i) {
        if (name[i] < L'0' || name[i] > L'9') return std::nullopt;
        // Only ASCII digits get here, so narrowing each to char is exact and lets std::from_chars
        // parse them.
        digits += static_cast<char>(name[i]);
    }
    int id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // A name that ends at the prefix, or a number too large for int such as 99999999999, gives no
    // id.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return id;
}

int CWndEmotion::previewSide(int classIndex) {
    // Class indices 0 and 1, and any negative index, give 19; index 2 gives 24; every higher index
    // gives 70.
    if (classIndex < 2) return 19;
    if (classIndex == 2) return 24;
    return 70;
}

ui::CControlUI* CWndEmotion::CreateControl(const std::wstring& pstrClass) {
    if (SameElementName(pstrClass, L"EmotionElement")) return new CViewEmotonUI(m_PaintManager);
    return nullptr;
}

void CWndEmotion::InitWindow() {
    m_previewPicture = m_PaintManager.FindControl(L"show_face_imgaes");
    m_previewBox = m_PaintManager.FindControl(L"show_face_prompt");
    m_previewWidth = m_PaintManager.FindControl(L"show_face_height");
    ui::CControlUI* view = m_PaintManager.FindControl(L"control_emotion");
    m_view = view ? static_cast<CViewEmotonUI*>(view->GetInterface(L"ViewEmoton")) : nullptr;
    // The callback's bool is ignored. m_pages stays null until the callback runs, and page clicks
    // do nothing until then.
    CViewEmotonUI::buildLayout(m_context, [this](bool) {
        if (!m_view) return;
        m_view->loadLayout();
        ui::CControlUI* pages = m_PaintManager.FindControl(L"tab_emotion_page");
        m_pages = pages ? static_cast<ui::CTabLayoutUI*>(pages->GetInterface(L"TabLayout")) : nullptr;
    });
}

void CWndEmotion::onNotify(ui::TNotifyUI& msg) {
    if (!msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (msg.sType == L"click") {
        onClick(name);
    } else if (msg.sType == L"mouseenter") {
        if (const auto id = idAfter(name, kSendPrefix)) showPreview(*msg.pSender, *id);
    } else if (msg.sType == L"mouseleave") {
        // Leaving any send cell hides the box.
        if (idAfter(name, kSendPrefix) && m_previewBox) m_previewBox->SetVisible(false);
    }
}

void CWndEmotion::onClick(const std::wstring& name) {
    if (name == L"btn_close") {
        Close(kChanged);
    } else if (const auto page = idAfter(name, kPagePrefix)) {
        if (m_pages) m_pages->SelectItem(*page);
    } else if (const auto id = idAfter(name, kSendPrefix)) {
        // Posted rather than sent, so the owner handles the id from its queue after the picker
        // starts closing.
        win::PostMessage(GetOwner(), WM_EMOTION_SELECTED, static_cast<ui::WPARAM>(*id), 0);
        Close(kChanged);
    }
}

// An id the catalogue lacks keeps the last picture but still shows the box.
void CWndEmotion::showPreview(const ui::CControlUI& cell, int emotionId) {
    if (!m_previewBox) return;
    if (m_context.m_pConfig && m_context.m_pRoute) {
        const _tagEmotionItems emotion = m_context.m_pConfig->findEmotion(emotionId);
        // The returned item must carry the requested id, which tells a found emoticon from a miss.
        // The icon must be a bare file name before it joins the emotion folder in the image path.
        if (emotion.nId == emotionId && pickertext::isBareFileName(emotion.nIcon)) {
            const int side = previewSide(emotion.nIdx);
            if (m_previewPicture) {
                m_previewPicture->SetBkImage(L"file='" + m_context.m_pRoute->getEmotionPath() + emotion.nIcon + L"'");
                m_previewPicture->SetFixedHeight(side);
            }
            if (m_previewWidth) m_previewWidth->SetFixedWidth(side);
        }
    }
    // For example, a cell whose left edge is at 150 puts the box at x 273..361, right of the
    // cells; a cell at 200 puts it at x 12..100.
    const ui::Rect& at = cell.GetPos().left < kPreviewLeftFrom ? kPreviewRight : kPreviewLeft;
    m_previewBox->SetFixedXY({at.left, at.top});
    m_previewBox->SetFixedWidth(at.right - at.left);
    m_previewBox->SetFixedHeight(at.bottom - at.top);
    m_previewBox->SetVisible(true);
}

// Losing activation closes with kClosed, while btn_close and a pick close with kChanged.
void CWndEmotion::onDeactivate() { Close(kClosed); }

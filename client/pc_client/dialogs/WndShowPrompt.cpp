/*
 * Fills a confirmation prompt with a gift's picture, price, count times people, and total, in
 * markup-enabled labels. The currency name is escaped before it is added to the markup text.
 * Confirm closes with kChanged, and cancel or close closes with kClosed.
 */
#include "dialogs/WndShowPrompt.h"

#include <string>

#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "dialogs/GiftPicture.h"
#include "dialogs/GiftWindowText.h"
#include "platform/uikit/InlineMarkup.h"
#include "platform/uikit/UIlib.h"

namespace {

void SetRichText(ui::CPaintManagerUI& manager, const wchar_t* name, const std::wstring& text) {
    ui::CControlUI* control = manager.FindControl(name);
    auto* label = control ? static_cast<ui::CLabelUI*>(control->GetInterface(L"Label")) : nullptr;
    // Controls that are missing or are not labels are skipped silently.
    if (!label) return;
    label->SetShowHtml(true);
    label->SetText(text);
}

}  // namespace

CWndShowPrompt::CWndShowPrompt(CAppContext& context) : CDialogWnd(context, {L"_ShowPromptWnd", L"WndShowPrompt.xml"}) {}

void CWndShowPrompt::setPrompt(int giftId, int count, int persons) {
    if (!m_context.m_pConfig) return;
    const _tagPropItems gift = m_context.m_pConfig->findProp(giftId);
    // An unknown gift id leaves the prompt showing whatever it held before.
    if (gift.nGiftId != giftId) return;
    ui::CPaintManagerUI& pm = m_PaintManager;
    ShowGiftPicture(m_context, gift.nGiftImgs, pm.FindControl(L"prop_img_height"), pm.FindControl(L"prop_img_width"),
                    kPictureSide);
    // Escaping keeps any markup characters in the currency name from being read as markup.
    const std::wstring currency = L" " + ui::EscapeInlineMarkup(m_context.m_pConfig->getAppMoney());
    SetRichText(pm, L"prop_moeny_info", L"价格：{c #00FD332F}" + std::to_wstring(gift.nGiftPrice) + L"{/c}" + currency);
    SetRichText(pm, L"prop_number_info",
                L"数量：" + std::to_wstring(count) + L"个*" + std::to_wstring(persons) + L"人");
    // The total matches what the mass window shows: a count of 2, price 10 and 3 people make 60.
    const int64_t total = gifttext::moneyProduct({count, gift.nGiftPrice, persons});
    SetRichText(pm, L"prop_moeny_total", L"总额：{c #00FD332F}" + std::to_wstring(total) + L"{/c}" + currency);
}

void CWndShowPrompt::onNotify(ui::TNotifyUI& msg) {
    // Only clicks matter here; every other notification is ignored.
    if (msg.sType != L"click" || !msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"btn_confirm")
        Close(kChanged);
    else if (name == L"btn_cancel" || name == L"btn_close")
        Close(kClosed);
}

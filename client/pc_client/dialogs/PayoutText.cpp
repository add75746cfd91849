/*
 * Texts and button states for the payout windows: the day's amount sentence, with the amount in an
 * inline colour tag and the currency escaped, the currency read from the configuration, and the
 * collect button's text and enabled state.
 */
#include "dialogs/PayoutText.h"

#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/InlineMarkup.h"

namespace payout {

std::wstring AmountSentence(const wchar_t* action, bool collected, std::int64_t amount, const std::wstring& currency) {
    return std::wstring(L"今日") + (collected ? L"已" : L"可") + action + L"{c #00F97A7A}" + std::to_wstring(amount) +
           L"{/c}" + ui::EscapeInlineMarkup(currency);
}

std::wstring Currency(CAppContext& context) {
    return context.m_pConfig ? context.m_pConfig->getAppMoney() : std::wstring();
}

void ShowCollectButton(ui::CControlUI* button, const wchar_t* action, bool waiting) {
    if (!button) return;
    // When nothing waits, the text is kCollected whatever action was passed.
    button->SetText(waiting ? action : kCollected);
    button->SetEnabled(waiting);
}

void ShowUnknownPayout(ui::CControlUI* button, const wchar_t* action) {
    if (!button) return;
    button->SetText(action);
    button->SetEnabled(false);
}

}  // namespace payout

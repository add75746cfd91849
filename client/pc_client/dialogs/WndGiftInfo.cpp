/*
 * Fills the gift tip's labels for one catalogue gift: its name, its price with the app's currency,
 * what the receiver gains, and either the gift's notes or how many the current user can still
 * afford. It then hands the gift's images to ShowGiftPicture. Each label is looked up by name and
 * skipped when the layout lacks it. An id that findProp does not answer with the same id leaves
 * every label as it was.
 */
#include "dialogs/WndGiftInfo.h"

#include <memory>
#include <string>

#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "dialogs/GiftPicture.h"
#include "model/UserObj.h"
#include "platform/uikit/InlineMarkup.h"
#include "platform/uikit/UIlib.h"

namespace {

// Values of the gift's nGiftAttr that change how the price, gain and balance lines are worded.
constexpr int kGiftToAll = 4;
constexpr int kGiftToManagers = 5;
constexpr int kCharmGift = 8;

// Null when the control is missing or does not answer the "Label" interface, so every caller tests
// the result first.
ui::CLabelUI* LabelOf(ui::CPaintManagerUI& manager, const wchar_t* name) {
    ui::CControlUI* control = manager.FindControl(name);
    return control ? static_cast<ui::CLabelUI*>(control->GetInterface(L"Label")) : nullptr;
}

}  // namespace

CWndGiftInfo::CWndGiftInfo(CAppContext& context) : CSkinDialogWnd(context, {L"_GiftInfoWnd", L"WndGiftInfo.xml"}) {}

void CWndGiftInfo::showGift(int giftId) {
    if (!m_context.m_pConfig) return;
    CAppConfig& config = *m_context.m_pConfig;
    const _tagPropItems gift = config.findProp(giftId);
    // findProp's answer is checked against the id asked for; a different id means the catalogue
    // has no such gift.
    if (gift.nGiftId != giftId) return;
    ui::CPaintManagerUI& pm = m_PaintManager;
    if (ui::CLabelUI* name = LabelOf(pm, L"prop_name_info")) name->SetText(L"名称：" + gift.nGiftName);

    // A charm gift is priced in getAppMinute and paid from the user's value; any other gift is
    // priced in getAppMoney and paid from the user's money.
    const bool charm = gift.nGiftAttr == kCharmGift;
    if (ui::CLabelUI* price = LabelOf(pm, L"prop_moeny_info")) {
        price->SetShowHtml(true);
        const std::wstring currency = charm ? config.getAppMinute() : config.getAppMoney();
        // The price is bold and coloured through inline markup; the currency name is escaped so
        // that its own characters cannot be read as markup.
        price->SetText(L"价格：{b}{c #00FD332F}" + std::to_wstring(gift.nGiftPrice) + L"{/c}{/b} " +
                       ui::EscapeInlineMarkup(currency));
    }
    if (ui::CLabelUI* gain = LabelOf(pm, L"prop_haves_info")) {
        if (gift.nGiftAttr == kGiftToAll || gift.nGiftAttr == kGiftToManagers) {
            gain->SetText(gift.nGiftName + L"-" +
                          (gift.nGiftAttr == kGiftToAll ? L"平均分配给所有用户" : L"平均分配给所有管理"));
        } else {
            // Charm gifts gain value, lucky gifts (nGiftIsluck 1) gain minutes, and every other
            // gift gains value.
            const std::wstring unit = charm                   ? config.getAppValue()
                                      : gift.nGiftIsluck == 1 ? config.getAppMinute()
                                                              : config.getAppValue();
            gain->SetText(gift.nGiftName + L"-对方获得" + std::to_wstring(gift.nIncomePrice) + unit);
        }
    }
    // A gift without a price cannot be counted in what the user has: only
    // its notes are told.
    if (ui::CLabelUI* tips = LabelOf(pm, L"prop_send_tips")) {
        const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
        const int64_t balance = !self ? 0 : charm ? self->getUserValue() : self->getUserMoney();
        // A price of zero or less yields 0 rather than dividing; with a balance of 250 and a price
        // of 100, the user can afford 2.
        const int64_t affordable = gift.nGiftPrice > 0 ? balance / gift.nGiftPrice : 0;
        if (!gift.nGiftNotes.empty()) {
            tips->SetText(gift.nGiftNotes);
            tips->SetTextColor(kNoticeColour);
        } else if (gift.nGiftPrice <= 0) {
            tips->SetText(L"");
        } else if (affordable > 0) {
            tips->SetText(L"还可以赠送" + std::to_wstring(affordable) + gift.nGiftUnit);
            tips->SetTextColor(kAffordableColour);
        } else {
            tips->SetText(L"买不起，请充值");
            tips->SetTextColor(kNoticeColour);
        }
    }
    // The picture's height and width controls may be null when the layout lacks them.
    ShowGiftPicture(m_context, gift.nGiftImgs, pm.FindControl(L"prop_img_height"), pm.FindControl(L"prop_img_width"),
                    kPictureSide);
}

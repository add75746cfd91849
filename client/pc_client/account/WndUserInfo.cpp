/*
 * Fills a user card from the current room's model. showUser looks the id up in the room and writes
 * each field into a named control; controls the layout lacks are skipped. getAge, getBirthdayText
 * and getZodiac all parse the user's birthday string with ReadBirthday. Ages are counted on the
 * day m_today gives, or on LocalToday when m_today is empty. Every button named close, confirm or
 * cancel only hides the window, so the same window can be filled again for another user.
 */
#include "account/WndUserInfo.h"

#include <utility>

#include "core/AppContext.h"
#include "files/AppRoute.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"

CWndUserInfo::CWndUserInfo(CAppContext& context, Today today)
    : CSkinDialogWnd(context, {L"_UserInfoWnd", L"WndUserInfo.xml"}), m_today(std::move(today)) {}

void CWndUserInfo::setText(const wchar_t* name, const std::wstring& text) {
    if (ui::CControlUI* label = m_PaintManager.FindControl(name)) {
        label->SetText(text);
        // Invalidate makes the control repaint with the new content.
        label->Invalidate();
    }
}

void CWndUserInfo::setPicture(const wchar_t* name, const std::wstring& file) {
    if (ui::CControlUI* label = m_PaintManager.FindControl(name)) {
        label->SetBkImage(file);
        label->Invalidate();
    }
}

// Names and signatures go into labels that show their text as it is: the
// layout gives them no inline markup.
void CWndUserInfo::showUser(int userId) {
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    std::shared_ptr<CUserObj> user = room ? room->findUser(userId) : nullptr;
    // Having no current room counts the same as an unknown user.
    if (!user) return;
    // Without a route both folders are empty, so the picture names carry no directory.
    const std::wstring photos = m_context.m_pRoute ? m_context.m_pRoute->getPhotoPath() : std::wstring();
    const std::wstring levels = m_context.m_pRoute ? m_context.m_pRoute->getLevelPath() : std::wstring();
    setText(L"label_user_id", std::to_wstring(user->getUserId()));
    // The picture names come from ids, e.g. head 7 gives photos + "7_1.png" and level 12 gives
    // levels + "u_12.gif".
    setPicture(L"label_user_head", photos + std::to_wstring(user->getUserHeadId()) + L"_1.png");
    setText(L"label_user_name", user->getUserName());
    setPicture(L"label_user_level", levels + L"u_" + std::to_wstring(user->getUserLevel()) + L".gif");
    setText(L"label_signature", user->getSignature());
    // Only sex 1 shows 男; every other value, including 0, shows 女.
    setText(L"label_user_gender", user->getUserSeks() == 1 ? L"男" : L"女");
    setText(L"label_user_ages", getAge(0, user));
    setText(L"label_birthday", getBirthdayText(user));
    setText(L"label_user_shaw", getZodiac(0, user));
    setText(L"label_user_region", L"中国 " + user->getProvince() + L" " + user->getCity());
}

std::wstring CWndUserInfo::getBirthdayText(const std::shared_ptr<CUserObj>& user) {
    // A null user is read as an empty birthday string rather than dereferenced.
    return BirthdayText(ReadBirthday(user ? user->getBirthday() : std::wstring()));
}

std::wstring CWndUserInfo::getZodiac(int, const std::shared_ptr<CUserObj>& user) {
    return ZodiacOf(ReadBirthday(user ? user->getBirthday() : std::wstring()).year);
}

std::wstring CWndUserInfo::getAge(int base, const std::shared_ptr<CUserObj>& user) {
    const CalendarDay birth = ReadBirthday(user ? user->getBirthday() : std::wstring());
    // base is passed to AgeOn unchanged; showUser always passes 0.
    return std::to_wstring(AgeOn(birth, m_today ? m_today() : LocalToday(), base));
}

void CWndUserInfo::onNotify(ui::TNotifyUI& msg) {
    if (msg.sType != L"click" || !msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    // Hiding rather than closing keeps the window object alive for the next showUser.
    if (name == L"btn_close" || name == L"btn_confirm" || name == L"btn_cancel") ShowWindow(false, false);
}

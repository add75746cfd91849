// The card of another user in the room: id, nickname, head photo, level
// badge, sex, age, birthday, zodiac animal, region and signature, all from
// the room model. Kept by the popup manager and shown again for each user
// asked for; it follows the user's skin choice. Its buttons hide it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "account/PersonalDates.h"
#include "controls/DialogWnd.h"

class CUserObj;

class CWndUserInfo : public CSkinDialogWnd {
public:
    using Today = std::function<CalendarDay()>;

    // `today` gives the day ages are counted on.
    explicit CWndUserInfo(CAppContext& context, Today today = LocalToday);

    // The room's user of that id; a user not in the room leaves the card as
    // it was.
    virtual void showUser(int userId);
    virtual std::wstring getBirthdayText(const std::shared_ptr<CUserObj>& user);
    // The animal of the birth year; `base` is not used.
    virtual std::wstring getZodiac(int base, const std::shared_ptr<CUserObj>& user);
    virtual std::wstring getAge(int base, const std::shared_ptr<CUserObj>& user);

protected:
    void onNotify(ui::TNotifyUI& msg) override;

private:
    void setText(const wchar_t* name, const std::wstring& text);
    void setPicture(const wchar_t* name, const std::wstring& file);

    Today m_today;
};

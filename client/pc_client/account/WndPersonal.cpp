/*
 * Personal settings dialog whose tab pages are chosen by option buttons. Selecting a page loads
 * it: the personal fields, the sound devices or the car list. Item selections cascade through the
 * date and region combos, and confirm or apply save the personal page. Birthday and region data
 * come from PersonalDates and CRegionFile, while modal sub-windows and sound devices go through
 * IPersonalFrame; after each modal call or request the window checks that its handle still maps to
 * itself before it touches any control.
 */
#include "account/WndPersonal.h"

#include <cstdio>
#include <utility>

#include "account/AccountFrame.h"
#include "account/PersonalFrame.h"
#include "config/AppConfig.h"
#include "controls/ControlNumbers.h"
#include "controls/ViewCarMineUI.h"
#include "core/AppContext.h"
#include "facade/AppSendMsg.h"
#include "files/AppRoute.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/uikit/ComboUI.h"
#include "platform/uikit/ListUI.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/RichEditUI.h"
#include "platform/uikit/TabLayoutUI.h"

namespace {

// The character limit set on the nickname edit.
constexpr int kNicknameLimit = 11;
// Gender values sent to the service; any gender text other than "男" is sent as female.
constexpr int kMale = 1;
constexpr int kFemale = 2;

// The page options, by page.
constexpr const wchar_t* kPageOptions[] = {L"btn_set_personal", L"btn_set_preference", L"btn_set_audio",
                                           L"btn_set_video",    L"btn_set_room",       L"btn_set_passwd",
                                           L"btn_set_car"};

template <class Control>
Control* Find(ui::CPaintManagerUI& pm, const wchar_t* name) {
    // Null when the control is missing or of another class.
    return dynamic_cast<Control*>(pm.FindControl(name));
}

std::wstring TextOf(const ui::CControlUI* control) { return control ? control->GetText() : std::wstring(); }

// Selects the first entry whose text is `text`; nothing when none is.
bool SelectText(ui::CComboUI* combo, const std::wstring& text) {
    if (!combo) return false;
    // Linear scan; with duplicate texts the first one wins.
    for (int i = 0; i < combo->GetCount(); ++i) {
        if (combo->GetItemAt(i)->GetText() == text) {
            combo->SelectItem(i);
            return true;
        }
    }
    return false;
}

}  // namespace

CWndPersonal::CWndPersonal(CAppContext& context, IAccountFrame& frame, IPersonalFrame& personal, Today today)
    : CDialogWnd(context, {L"_PersonalWnd", L"WndPersonal.xml"}),
      m_frame(frame),
      m_personal(personal),
      m_today(today ? std::move(today) : Today(LocalToday)),
      m_regions(context.m_pRoute ? context.m_pRoute->getRegionXmlPath() : std::wstring()) {}

ui::CControlUI* CWndPersonal::CreateControl(const std::wstring& pstrClass) {
    // The car grid's own view joins the page later; until then the page
    // keeps an empty container in its place.
    if (pstrClass == L"ItemsCarElement") return new CViewCarMineUI(m_PaintManager, m_context);
    return nullptr;
}

void CWndPersonal::InitWindow() {
    ui::CPaintManagerUI& pm = m_PaintManager;
    m_pages = Find<ui::CTabLayoutUI>(pm, L"tab_pages_items");
    m_userId = pm.FindControl(L"edit_user_id");
    m_openPhone = pm.FindControl(L"label_open_phone");
    m_headSet = pm.FindControl(L"label_head_set");
    m_modifyPhone = pm.FindControl(L"btn_modify_phoen");
    m_nickname = Find<ui::CRichEditUI>(pm, L"edit_nickname");
    m_signature = Find<ui::CRichEditUI>(pm, L"edit_signature");
    m_ages = Find<ui::CComboUI>(pm, L"lab_user_ages");
    m_zodiac = Find<ui::CComboUI>(pm, L"lab_user_shaw");
    m_year = Find<ui::CComboUI>(pm, L"lab_user_year");
    m_month = Find<ui::CComboUI>(pm, L"lab_user_month");
    m_days = Find<ui::CComboUI>(pm, L"lab_user_days");
    m_gender = Find<ui::CComboUI>(pm, L"lab_user_gender");
    m_country = Find<ui::CComboUI>(pm, L"lab_box_country");
    m_province = Find<ui::CComboUI>(pm, L"lab_box_province");
    m_city = Find<ui::CComboUI>(pm, L"lab_box_usercity");
    m_audioInput = Find<ui::CComboUI>(pm, L"combo_audio_dev");
    m_audioOutput = Find<ui::CComboUI>(pm, L"combo_audio_line");
    m_cars = dynamic_cast<CViewCarMineUI*>(pm.FindControl(L"view_items_car_mine"));
    if (m_nickname) m_nickname->SetLimitText(kNicknameLimit);
}

ui::LRESULT CWndPersonal::HandleMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam) {
    if (uMsg != ui::WM_RBUTTONDOWN) return CDialogWnd::HandleMessage(uMsg, wParam, lParam);
    const win::HWND self = GetHWND();
    // The base handler runs first and may destroy the window, so the menu step runs only if the
    // handle still maps to this object.
    const ui::LRESULT result = CDialogWnd::HandleMessage(uMsg, wParam, lParam);
    if (ui::CWindowWnd::FromHandle(self) == this) onContextMenu(uMsg, wParam, lParam);
    return result;
}

void CWndPersonal::selectTab(int page) {
    // Out-of-range pages and a missing tab layout are ignored.
    if (!m_pages || page < PagePersonal || page > PageCars) return;
    m_pages->SelectItem(page);
    if (auto* option = Find<ui::COptionUI>(m_PaintManager, kPageOptions[page])) option->Selected(true, false);
    // Only these three pages load content, and they reload it on every selection.
    if (page == PagePersonal)
        loadPersonalPage();
    else if (page == PageAudio)
        loadAudioDevices();
    else if (page == PageCars)
        loadMyCars();
}

void CWndPersonal::loadUserInfo() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    if (!user) return;
    if (m_headSet) m_headSet->SetBkImage(headPhotoOf(*user));
    // A user counts as bound when a mobile number is stored.
    const bool bound = !user->getUserMobile().empty();
    if (m_openPhone) m_openPhone->SetText(bound ? L"已开通" : L"未开通");
    if (m_modifyPhone) m_modifyPhone->SetText(bound ? L"更换手机" : L"立即绑定");
}

void CWndPersonal::updateHeadPhoto(const std::shared_ptr<CUserObj>& user) {
    if (!user || !m_headSet) return;
    m_headSet->SetBkImage(headPhotoOf(*user));
    m_headSet->Invalidate();
}

std::wstring CWndPersonal::headPhotoOf(const CUserObj& user) const {
    const std::wstring folder = m_context.m_pRoute ? m_context.m_pRoute->getPhotoPath() : std::wstring();
    // For head id 12 this is the photo folder plus "12_1.png"; without a route it is just the file
    // name.
    return folder + std::to_wstring(user.getUserHeadId()) + L"_1.png";
}

std::wstring CWndPersonal::formatNumber(int number) const { return std::to_wstring(number); }

std::wstring CWndPersonal::getZodiac(int year) const { return ZodiacOf(year); }

std::wstring CWndPersonal::getAge(int base) const {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    const CalendarDay birth = ReadBirthday(user ? user->getBirthday() : std::wstring());
    return std::to_wstring(AgeOn(birth, m_today(), base));
}

void CWndPersonal::onNotify(ui::TNotifyUI& msg) {
    if (!msg.pSender) return;
    if (msg.sType == L"click") {
        onClick(msg.pSender->GetName());
    } else if (msg.sType == L"menuclick") {
        onMenuClick();
    } else if (msg.sType == L"itemselect") {
        onItemSelect(msg.pSender);
    } else if (msg.sType == L"selectchanged") {
        auto* option = dynamic_cast<ui::COptionUI*>(msg.pSender);
        // Deselection events are ignored; only the newly selected option picks a page.
        if (!option || !option->IsSelected()) return;
        for (int page = PagePersonal; page <= PageCars; ++page) {
            if (msg.pSender->GetName() == kPageOptions[page]) selectTab(page);
        }
    }
}

void CWndPersonal::onClick(const std::wstring& name) {
    if (name == L"btn_close" || name == L"btn_cancel") {
        Close(kChanged);
    } else if (name == L"label_head_set" || name == L"btn_head_set") {
        m_personal.showSettingsHead(*this);
    } else if (name == L"btn_passwd_set" || name == L"btn_modify_passwd") {
        m_personal.showSettingsPasswd(GetHWND());
    } else if (name == L"btn_modify_phoen") {
        openPhoneSettings();
    } else if (name == L"btn_show_video") {
        openVideoSettings();
    } else if (name.find(L"btn_start_") != std::wstring::npos) {
        // "btn_start_" is 10 characters, so "btn_start_7" yields 7; a name with no number gives 0
        // and is ignored.
        const int carId =
            controlnumbers::numberOr(name.size() > 10 ? std::wstring_view(name).substr(10) : std::wstring_view(), 0);
        if (carId > 0) startCar(carId);
    } else if (name.find(L"btn_refuel_") != std::wstring::npos) {
        // The same applies to "btn_refuel_", which is 11 characters.
        const int carId =
            controlnumbers::numberOr(name.size() > 11 ? std::wstring_view(name).substr(11) : std::wstring_view(), 0);
        if (carId > 0) refuelCar(carId);
    } else if (name == L"btn_confirm") {
        savePersonal(false);
    } else if (name == L"btn_apply") {
        savePersonal(true);
    }
}

void CWndPersonal::openPhoneSettings() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    const bool bound = user && !user->getUserMobile().empty();
    const win::HWND self = GetHWND();
    // Mode 1 changes a bound number and 0 binds a first one; the labels are reloaded after the
    // modal run, since the binding may have changed.
    m_personal.showSettingsPhone(self, bound ? 1 : 0);
    if (ui::CWindowWnd::FromHandle(self) == this) loadUserInfo();
}

void CWndPersonal::openVideoSettings() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    // While the mic status is 1 the video window is not opened.
    if (user && user->getMicStatus() == 1) {
        m_frame.showToolTip(GetHWND(), L"对不起，请放麦后再进行视频源选择");
        return;
    }
    m_personal.showSettingsVideo(GetHWND());
}

void CWndPersonal::onItemSelect(ui::CControlUI* sender) {
    // A new year or month rebuilds the day list, which resets the day to 1; a new country or
    // province rebuilds the level below it.
    if (sender == m_year || sender == m_month)
        fillDays();
    else if (sender == m_country)
        fillProvinces();
    else if (sender == m_province)
        fillCities();
    else if (sender == m_audioInput)
        chooseSoundDevice(m_audioInput, 0);
    else if (sender == m_audioOutput)
        chooseSoundDevice(m_audioOutput, 1);
}

void CWndPersonal::fillCombo(ui::CComboUI* combo, const std::vector<std::wstring>& texts) {
    if (!combo) return;
    // Earlier entries are dropped, so each fill replaces the list.
    combo->RemoveAll();
    for (const std::wstring& text : texts) {
        auto* entry = new ui::CListLabelElementUI;
        entry->SetText(text);
        entry->SetFixedHeight(22);
        entry->SetPadding({1, 1, 1, 0});
        combo->Add(entry);
    }
}

void CWndPersonal::loadPersonalPage() {
    // The day and country lists are filled before the stored birthday and region are looked up in
    // them.
    fillDays();
    fillCountries();
    selectBirthday();
    selectRegion();
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    if (!user) return;
    if (m_nickname) m_nickname->SetText(user->getUserName());
    if (m_signature) m_signature->SetText(user->getSignature());
    if (m_userId) m_userId->SetText(formatNumber(user->getUserId()));
    // The stored sex value is used directly as the entry index.
    if (m_gender) m_gender->SelectItem(user->getUserSeks());
}

void CWndPersonal::fillDays() {
    // Built from the year and month combos' current texts, so the day list follows whatever they
    // show.
    const int length = MonthLength(TextOf(m_year), TextOf(m_month));
    std::vector<std::wstring> days;
    for (int day = 1; day <= length; ++day) days.push_back(formatNumber(day));
    fillCombo(m_days, days);
    if (m_days) m_days->SelectItem(0);
}

void CWndPersonal::fillCountries() {
    fillCombo(m_country, m_regions.countries());
    if (m_country) m_country->SelectItem(0);
}

void CWndPersonal::fillProvinces() {
    fillCombo(m_province, m_regions.provinces(TextOf(m_country)));
    if (m_province) m_province->SelectItem(0);
}

void CWndPersonal::fillCities() {
    // Cities are looked up under the country and province the combos currently show.
    fillCombo(m_city, m_regions.cities(TextOf(m_country), TextOf(m_province)));
    if (m_city) m_city->SelectItem(0);
}

void CWndPersonal::selectBirthday() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    const CalendarDay birth = ReadBirthday(user ? user->getBirthday() : std::wstring());
    // A field its combo has no entry for (month 13, day 40, a year off the
    // list) shows the default date's, so the page never shows an empty field.
    const std::pair<ui::CComboUI*, std::pair<int, int>> fields[] = {{m_year, {birth.year, kDefaultBirthday.year}},
                                                                    {m_month, {birth.month, kDefaultBirthday.month}},
                                                                    {m_days, {birth.day, kDefaultBirthday.day}}};
    for (const auto& [combo, values] : fields) {
        if (!SelectText(combo, formatNumber(values.first))) SelectText(combo, formatNumber(values.second));
    }
    // The age and zodiac combos each hold a single computed entry; the age is counted from base 0.
    fillCombo(m_ages, {getAge(0)});
    if (m_ages) m_ages->SelectItem(0);
    fillCombo(m_zodiac, {getZodiac(birth.year)});
    if (m_zodiac) m_zodiac->SelectItem(0);
}

void CWndPersonal::selectRegion() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    if (!user) return;
    // Only province and city are restored; the country stays on its first entry, and a text not in
    // the list leaves that combo's selection as it was.
    SelectText(m_province, user->getProvince());
    SelectText(m_city, user->getCity());
}

CalendarDay CWndPersonal::chosenBirthday() const {
    // A combo left without an entry keeps the stored field.
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    const CalendarDay stored = ReadBirthday(user ? user->getBirthday() : std::wstring());
    return {controlnumbers::numberOr(TextOf(m_year), stored.year),
            controlnumbers::numberOr(TextOf(m_month), stored.month),
            controlnumbers::numberOr(TextOf(m_days), stored.day)};
}

void CWndPersonal::savePersonal(bool apply) {
    // Saving applies only on the personal page; on any other page confirm just closes and apply
    // does nothing.
    if (!m_pages || m_pages->GetCurSel() != PagePersonal) {
        if (!apply) Close(kChanged);
        return;
    }
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (!user || !sendMsg) return;
    const int sex = TextOf(m_gender) == L"男" ? kMale : kFemale;
    const CalendarDay birth = chosenBirthday();
    wchar_t birthday[48];
    // Zero-padded as year-month-day, for example 1990-03-07, the form ReadBirthday reads back.
    std::swprintf(birthday, 48, L"%04d-%02d-%02d", birth.year, birth.month, birth.day);
    const std::wstring nickname = TextOf(m_nickname);
    // An empty nickname stops the save and keeps the window open.
    if (nickname.empty()) {
        m_frame.showToolTip(GetHWND(), L"对不起，你输入的昵称不能为空！");
        return;
    }
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    _msg_user_info_setting_req request;
    request.roomid = room ? room->getRoomId() : 0;
    request.userid = user->getUserId();
    request.usertoken = user->getUserToken();
    request.photoid = user->getUserHeadId();
    request.gender = sex;
    request.nickname = nickname;
    request.birthday = birthday;
    request.country = TextOf(m_country);
    request.province = TextOf(m_province);
    request.city = TextOf(m_city);
    request.signature = TextOf(m_signature);
    // With the room page shown, the request is sent without waiting for a reply, and confirm
    // closes the window at once.
    if (m_frame.isRoomPageShown()) {
        sendMsg->sendUserInfoSetting(std::move(request));
        if (!apply) Close(kChanged);
        return;
    }
    const win::HWND self = GetHWND();
    bool saved = false;
    sendMsg->requestUserInfoSetting(request.roomid, request.userid, request.usertoken, request.photoid, request.gender,
                                    request.nickname, request.birthday, request.country, request.province, request.city,
                                    request.signature, [&](int& userid) { saved = userid == user->getUserId(); });
    if (!saved) return;
    // The tray tip follows the nickname, which may just have changed.
    m_personal.refreshTrayTip();
    // Apply keeps the window open; confirm closes it if it still exists.
    if (!apply && ui::CWindowWnd::FromHandle(self) == this) Close(kChanged);
}

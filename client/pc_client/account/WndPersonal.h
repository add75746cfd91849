// The signed-in user's settings, run modally: seven pages (personal data,
// preferences, audio, video, room, password and security, my cars). The
// personal page edits nickname, signature, sex, birthday and region, and
// shows the id, head photo, age and zodiac animal; the audio page picks
// the engine's sound devices; the car page lists the user's cars to start
// or refuel them. Saving goes through the room channel while the hall
// shows a room, else through the web service.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/PersonalDates.h"
#include "account/RegionFile.h"
#include "controls/DialogWnd.h"

class CUserObj;
class CViewCarMineUI;
class IAccountFrame;
class IPersonalFrame;

namespace ui {
class CComboUI;
class CControlUI;
class CRichEditUI;
class CTabLayoutUI;
}  // namespace ui

class CWndPersonal : public CDialogWnd {
public:
    enum Page { PagePersonal = 0, PagePreference, PageAudio, PageVideo, PageRoom, PagePassword, PageCars };
    using Today = std::function<CalendarDay()>;

    // The frames must outlive the window; `today` gives the date ages are
    // counted on (the local date when empty).
    CWndPersonal(CAppContext& context, IAccountFrame& frame, IPersonalFrame& personal, Today today = {});

    void InitWindow() override;
    ui::CControlUI* CreateControl(const std::wstring& pstrClass) override;
    ui::LRESULT HandleMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam) override;

    // Shows that page and fills what it shows; other numbers change nothing.
    virtual void selectTab(int page);
    // The head photo and whether a security number is bound.
    virtual void loadUserInfo();
    // The head photo of `user` (after the head window saved a new one).
    virtual void updateHeadPhoto(const std::shared_ptr<CUserObj>& user);

    virtual std::wstring formatNumber(int number) const;
    virtual std::wstring getZodiac(int year) const;
    // The age on today's date from the stored birthday, added to `base`.
    virtual std::wstring getAge(int base) const;

protected:
    void onNotify(ui::TNotifyUI& msg) override;
    // Right button down at the point in `lParam`: the edit menus of the
    // nickname and the signature.
    virtual void onContextMenu(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam);

private:
    void onClick(const std::wstring& name);
    void onItemSelect(ui::CControlUI* sender);
    void onMenuClick();
    void openPhoneSettings();
    void openVideoSettings();

    // The personal page.
    void loadPersonalPage();
    void fillDays();
    void fillCountries();
    void fillProvinces();
    void fillCities();
    void selectBirthday();
    void selectRegion();
    void savePersonal(bool apply);
    CalendarDay chosenBirthday() const;

    // The audio page.
    void loadAudioDevices();
    void loadSoundDevices(ui::CComboUI* combo, int type);
    void chooseSoundDevice(ui::CComboUI* combo, int type);

    // The car page.
    void loadMyCars();
    void startCar(int carId);
    void refuelCar(int carId);
    // The car grid shows the garage list as the configuration holds it; `done`
    // runs once it does.
    void showMyCars(const std::function<void()>& done);

    void fillCombo(ui::CComboUI* combo, const std::vector<std::wstring>& texts);
    std::wstring headPhotoOf(const CUserObj& user) const;

    IAccountFrame& m_frame;
    IPersonalFrame& m_personal;
    Today m_today;
    CRegionFile m_regions;

    ui::CTabLayoutUI* m_pages = nullptr;
    ui::CControlUI* m_userId = nullptr;
    ui::CControlUI* m_openPhone = nullptr;
    ui::CControlUI* m_headSet = nullptr;
    ui::CControlUI* m_modifyPhone = nullptr;
    ui::CRichEditUI* m_nickname = nullptr;
    ui::CRichEditUI* m_signature = nullptr;
    ui::CComboUI* m_ages = nullptr;
    ui::CComboUI* m_zodiac = nullptr;
    ui::CComboUI* m_year = nullptr;
    ui::CComboUI* m_month = nullptr;
    ui::CComboUI* m_days = nullptr;
    ui::CComboUI* m_gender = nullptr;
    ui::CComboUI* m_country = nullptr;
    ui::CComboUI* m_province = nullptr;
    ui::CComboUI* m_city = nullptr;
    ui::CComboUI* m_audioInput = nullptr;
    ui::CComboUI* m_audioOutput = nullptr;
    CViewCarMineUI* m_cars = nullptr;
    bool m_carsBuilt = false;
};

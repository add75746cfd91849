// The red envelope window's and the car windows' view of the frame: the
// message box, the room chat's tips and car notices, and the main frame's
// hall (or the one given) for the balance labels.
#pragma once

#include "dialogs/CarMallHost.h"
#include "dialogs/RedPagerHost.h"

class CAppContext;
class CWndHall;

class CRedCarFrame : public IRedPagerHost, public ICarMallHost {
public:
    // `context` (null: the process's) must outlive the object.
    explicit CRedCarFrame(CAppContext* context);

    // The hall whose labels follow; null: the main frame's.
    void setHall(CWndHall* hall) { m_hall = hall; }

    int showToolTip(win::HWND owner, const std::wstring& text) override;
    void showLimitsTip(const std::wstring& text) override;
    void refreshWealth() override;
    void showCarPurchased(const std::wstring& carName) override;
    void showCarRefuel(const std::wstring& carName, int fuel) override;

private:
    CWndHall* hall() const;
    CAppContext& context() const;

    CAppContext* m_context;
    CWndHall* m_hall = nullptr;
};

// The user's cars as a grid: picture, name, fuel left, a refuel button
// "btn_refuel_" + the car's id and a start button "btn_start_" + the car's
// id, enabled for a parked car with enough fuel to start; without cars, a
// notice that points to the car shop.
#pragma once

#include "controls/CarGridView.h"

class CViewCarMineUI : public CCarGridViewUI {
public:
    CViewCarMineUI(ui::CPaintManagerUI& manager, CAppContext& context);

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    static const std::wstring& layoutText() { return s_layout; }

protected:
    std::wstring rows() const override;
    std::wstring& layout() const override { return s_layout; }

private:
    static inline std::wstring s_layout;
};

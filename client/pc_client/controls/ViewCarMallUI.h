// The cars on sale as a grid: picture, name, fuel use, price and a buy
// button "btn_purchase_" + the car's id whose user data is its price; a car
// the user owns shows "已经购买", disabled.
#pragma once

#include "controls/CarGridView.h"

class CViewCarMallUI : public CCarGridViewUI {
public:
    CViewCarMallUI(ui::CPaintManagerUI& manager, CAppContext& context);

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    static const std::wstring& layoutText() { return s_layout; }

protected:
    std::wstring rows() const override;
    std::wstring& layout() const override { return s_layout; }

private:
    static inline std::wstring s_layout;
};

// A floating toast over one of the hall's wealth labels (money, charm value,
// score). The hall creates it hidden with itself as parent and keeps it
// placed over its label while the room page is shown; showing amounts in it
// is the room's business.
#pragma once

#include <cstdint>
#include <string>

#include "platform/uikit/WindowImplBase.h"

class CWndAmountToast : public ui::WindowImplBase {
public:
    explicit CWndAmountToast(std::wstring className);

    std::wstring GetWindowClassName() const override { return m_className; }
    std::wstring GetSkinFolder() override;
    std::wstring GetSkinFile() override;

    // Creates the window hidden, with `parent` as its parent and no title.
    bool createHidden(ui::HWND parent);
    // Shows "+amount" over the label and fades it out; the fading toast
    // comes with the room's money windows, until then nothing is shown.
    virtual void showAmount(std::int64_t amount);

private:
    std::wstring m_className;
};

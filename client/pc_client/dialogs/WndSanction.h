// A manager's confirmation of a sanction on one user of the room: the window
// names the user, lets the manager pick a reason and a duration where the
// sanction has them, and sends the request on "btn_confirm". It tests no
// permission (the user menu did) and awaits no answer: the room service's
// result reaches the chat through the main frame. Run modally; it always
// closes with 1.
#pragma once

#include <string>

#include "controls/DialogWnd.h"

namespace ui {
class CComboUI;
class CControlUI;
}  // namespace ui

class CWndSanction : public CDialogWnd {
public:
    // Names of the window's controls; an empty name: the window has none.
    struct Controls {
        const wchar_t* info;
        const wchar_t* reasons = L"";
        const wchar_t* durations = L"";
    };
    // Nicknames longer than this are cut in the confirmation.
    static constexpr std::size_t kShownNameLength = 8;

    CWndSanction(CAppContext& context, Identity identity, Controls controls, int targetId);

    void InitWindow() override;

    int targetId() const { return m_targetId; }

protected:
    void onNotify(ui::TNotifyUI& msg) override;
    // The confirmation for the target's (possibly cut) nickname.
    virtual std::wstring confirmText(const std::wstring& name) const = 0;
    // Sends the request with the chosen reason's text (empty with none) and
    // the duration combo's current index (-1 with none).
    virtual void send(const std::wstring& reason, int durationIndex) = 0;

private:
    void showTarget();

    Controls m_names;
    int m_targetId;
    ui::CControlUI* m_info = nullptr;
    ui::CComboUI* m_reasons = nullptr;
    ui::CComboUI* m_durations = nullptr;
};

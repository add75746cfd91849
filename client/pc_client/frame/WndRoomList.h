// The room ranking of the current room: the web service's page in an
// embedded browser, in a modal window over the hall.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "controls/WebBrowserEventHandler.h"
#include "platform/uikit/WindowImplBase.h"

class CAppContext;

class CWndRoomList : public ui::WindowImplBase, public ui::CWebBrowserEventHandler {
public:
    // Seconds since 1970.
    using Clock = std::function<int64_t()>;

    CWndRoomList();
    explicit CWndRoomList(CAppContext& context, Clock clock = {});

    std::wstring GetWindowClassName() const override;
    std::wstring GetSkinFolder() override;
    std::wstring GetSkinFile() override;
    void InitWindow() override;
    void Notify(ui::TNotifyUI& msg) override;
    ui::CControlUI* CreateControl(const std::wstring& pstrClass) override;

    // The ranking page for a user web address, room, user and time.
    static std::wstring pageUrl(const std::wstring& userUrl, int roomId, int userId, int64_t now);
    // The address the browser was sent to; empty before initialisation.
    const std::wstring& address() const { return m_address; }

private:
    CAppContext& m_context;
    Clock m_clock;
    ui::CControlUI* m_browser = nullptr;
    std::wstring m_address;
};

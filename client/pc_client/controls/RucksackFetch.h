// Fetches the signed-in user's backpack off the UI thread for the gift
// panel's refreshes. One request is out at a time; the refreshes asked for
// while it is out make one more request once it is answered, however many
// they were, so a stream of pushes never lines up requests or keeps the UI
// thread waiting for the web service.
#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "platform/win/WindowTypes.h"
#include "webapi/WebsRecordsRoomGames.h"

class CAppContext;

class CRucksackFetch {
public:
    // Runs on the UI thread with the reply, or null when the request failed.
    using Done = std::function<void(std::unique_ptr<_msg_user_rucksack_resp>)>;

    // Call on the UI thread, which must run its message loop for replies.
    CRucksackFetch(CAppContext& context, Done done);
    // Waits for the request that is out; its reply is not handed on.
    ~CRucksackFetch();
    CRucksackFetch(const CRucksackFetch&) = delete;
    CRucksackFetch& operator=(const CRucksackFetch&) = delete;

    // Asks for the backpack now, or after the request that is out.
    void request();

private:
    void start();
    void answered(win::Message& message);

    CAppContext& m_context;
    Done m_done;
    win::HWND m_window;
    std::thread m_worker;
    bool m_out = false;
    bool m_again = false;
};

/*
 * Runs each backpack request on a worker thread and brings the reply back to the UI thread through
 * a window created here. The worker posts kAnswered with the reply as payload. answered() then
 * clears m_out, starts again if m_again was set, and hands the reply to m_done.
 */
#include "controls/RucksackFetch.h"

#include <string>
#include <utility>

#include "core/AppContext.h"
#include "facade/AppSendMsg.h"
#include "model/UserObj.h"
#include "platform/win/Window.h"

namespace {

constexpr win::UINT kAnswered = win::WM_USER + 1;

}  // namespace

CRucksackFetch::CRucksackFetch(CAppContext& context, Done done) : m_context(context), m_done(std::move(done)) {
    m_window = win::CreateWindow([this](win::Message& message) -> win::LRESULT {
        if (message.message == kAnswered) answered(message);
        return 0;
    });
}

CRucksackFetch::~CRucksackFetch() {
    win::DestroyWindow(m_window);
    // The window is destroyed before the join, so answered() is not run for this object once
    // destruction has begun.
    if (m_worker.joinable()) m_worker.join();
}

void CRucksackFetch::request() {
    if (m_out) {
        m_again = true;
        return;
    }
    start();
}

void CRucksackFetch::start() {
    const std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (!user || !sendMsg) return;
    // The previous worker has already posted but may still be exiting. It must be joined before
    // m_worker is reassigned, because assigning over a joinable std::thread terminates.
    if (m_worker.joinable()) m_worker.join();
    m_out = true;
    m_again = false;
    m_worker = std::thread([sendMsg, window = m_window, userid = user->getUserId(), token = user->getUserToken()] {
        std::unique_ptr<_msg_user_rucksack_resp> reply;
        sendMsg->requestUserRucksack(
            userid, token, [&reply](_msg_user_rucksack_resp*& record) { reply.reset(std::exchange(record, nullptr)); });
        win::PostMessage(window, kAnswered, 0, 0, win::Payload(std::move(reply)));
    });
}

void CRucksackFetch::answered(win::Message& message) {
    m_out = false;
    std::unique_ptr<_msg_user_rucksack_resp> reply = message.payload.Take<_msg_user_rucksack_resp>();
    // The next request starts before m_done runs. So when it started, a request() made from inside
    // m_done only sets m_again.
    if (m_again) start();
    if (m_done) m_done(std::move(reply));
}

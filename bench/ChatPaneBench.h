// The pieces the chat benchmarks share: a room of the installation, the best
// of a few timed rounds, a sink that keeps the renderer's lines, and a chat
// pane held at the room's cap of 350 blocks, so that rendering and appending
// are timed apart.
#pragma once

#include "chat/ChatPages.h"
#include "chat/ChatPanes.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/html/ChatPane.h"
#include "platform/win/TextCodec.h"
#include "ThreadCpuTime.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The installation at `root`, its signed-in user `selfId` in the empty room
// `roomId`.
inline void OpenBenchRoom(CAppContext& context, const std::string& root, int roomId, int selfId) {
    context.init(win::Utf8ToWide(root + "/"));
    context.m_spRoom = std::make_shared<CRoomObj>();
    context.m_spRoom->setRoomId(roomId);
    context.m_spUser->setUserId(selfId);
}

inline std::shared_ptr<CUserObj> AddBenchUser(CAppContext& context, int id, const std::wstring& name, int level) {
    auto user = std::make_shared<CUserObj>();
    user->setUserId(id);
    user->setUserName(name);
    user->setUserLevel(level);
    context.m_spRoom->addUser(id, user);
    return user;
}

// The shortest thread CPU time of `rounds` runs, in seconds.
inline double BestOf(int rounds, const std::function<void()>& run) {
    double best = 1e9;
    for (int round = 0; round < rounds; ++round) {
        const double start = ThreadSeconds();
        run();
        best = std::min(best, ThreadSeconds() - start);
    }
    return best;
}

// Keeps the renderer's lines for the pane stage.
class LineSink : public IChatPaneSink {
public:
    void appendChatHtml(const std::wstring&, const std::wstring& html) override {
        lines.push_back(win::WideToUtf8(html));
    }
    void flashChatWindow() override {}
    void sendAutoReply(int) override {}
    std::vector<std::string> lines;
};

// The public chat pane of the installed page, at the room's block cap.
inline std::unique_ptr<html::ChatPane> CappedChatPane(const std::string& root) {
    html::ChatPane::Options options;
    options.allowedRoot = root;
    auto pane = std::make_unique<html::ChatPane>(options);
    pane->setViewport(420, 300);
    pane->setPage(win::WideToUtf8(ChatPageFor(L"ie_pubChat", win::Utf8ToWide(root + "/html/"))));
    pane->setMaxBlockCount(350);
    pane->setAutoScroll(true);
    return pane;
}

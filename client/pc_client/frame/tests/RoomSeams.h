// Recording stand-ins for what the room's windows drive: the audio/video
// model (whose answers the test gives), the user lists, the video panes and
// the chat renderer. Every call goes into one journal, in order.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "av/AppAvModel.h"
#include "av/AppVideo.h"
#include "av/WndVideo.h"
#include "channels/ChannelRecords.h"
#include "chat/AppChatMessage.h"
#include "model/UserObj.h"
#include "frame/AppItems.h"
#include "frame/AppPopupMgr.h"
#include "platform/win/TextCodec.h"

namespace roomtest {

using Journal = std::vector<std::string>;

// Writes "null" for an empty pointer, so journal entries stay comparable even when a call passes
// no user.
inline std::string Id(const std::shared_ptr<CUserObj>& user) {
    return user ? std::to_string(user->getUserId()) : "null";
}

// Answers only when the test says so, oldest request first.
class RecordingAvModel : public CAppAvModel {
public:
    explicit RecordingAvModel(Journal& journal) : m_journal(journal) {}

    // Returns 0 at once and keeps the callback. The room result reaches the caller only when the
    // test calls `answer`.
    int logoutRoom(int roomId, zego_room_result_callback result) override {
        m_journal.push_back("av.logoutRoom " + std::to_string(roomId));
        m_pending.push_back(std::move(result));
        return 0;
    }
    int loginRoom(int roomId, const zego_user& user, const zego_room_config& settings,
                  zego_room_result_callback result) override {
        // The entry joins the room id, user id, user name and token with spaces, so a test can
        // match the whole login in one string.
        m_journal.push_back("av.loginRoom " + std::to_string(roomId) + " " + user.user_id + " " + user.user_name + " " +
                            settings.token);
        m_pending.push_back(std::move(result));
        return 0;
    }
    // `std::to_string` turns the bool into 1 or 0 in these entries.
    int muteMicrophone(bool mute) override { return note("av.muteMicrophone", mute); }
    int mutePublishStreamAudio(bool mute) override { return note("av.mutePublishStreamAudio", mute); }
    int muteSpeaker(bool mute) override { return note("av.muteSpeaker", mute); }
    int muteAllPlayStreamAudio(bool mute) override { return note("av.muteAllPlayStreamAudio", mute); }
    int setCaptureVolume(int volume) override { return note("av.setCaptureVolume", volume); }
    int setAllPlayStreamVolume(int volume) override { return note("av.setAllPlayStreamVolume", volume); }

    bool hasPending() const { return !m_pending.empty(); }
    size_t pendingCount() const { return m_pending.size(); }
    // Gives the oldest waiting request its answer.
    void answer(int errorCode) {
        // If nothing is waiting, the assertion fails and returns from this function without
        // calling anything.
        ASSERT_FALSE(m_pending.empty());
        // The callback is taken off the queue before it runs. If it starts another login or
        // logout, that request then queues behind and does not disturb this one.
        zego_room_result_callback result = std::move(m_pending.front());
        m_pending.pop_front();
        // An empty callback is skipped. A set one receives the test's error code and an empty
        // message.
        if (result) result(errorCode, "");
    }

private:
    int note(const char* what, int value) {
        m_journal.push_back(std::string(what) + " " + std::to_string(value));
        return 0;
    }

    Journal& m_journal;
    // Callbacks wait here first in, first out, matching the order their requests were made.
    std::deque<zego_room_result_callback> m_pending;
};

class RecordingItems : public CAppItems {
public:
    // Every override only records the call; none of them reaches the base class's list handling.
    RecordingItems(CAppContext& context, Journal& journal) : CAppItems(context), m_journal(journal) {}
    void clear() override { m_journal.push_back("items.clear"); }
    void updateTabTitles() override { m_journal.push_back("items.updateTabTitles"); }
    void refreshViews(bool userTabs) override { m_journal.push_back("items.refreshViews " + std::to_string(userTabs)); }
    void addUser(std::shared_ptr<CUserObj> user) override { m_journal.push_back("items.addUser " + Id(user)); }
    void updateUser(std::shared_ptr<CUserObj> user) override { m_journal.push_back("items.updateUser " + Id(user)); }
    void removeUser(int userId) override { m_journal.push_back("items.removeUser " + std::to_string(userId)); }
    void addToMicQueue(std::shared_ptr<CUserObj> user) override {
        m_journal.push_back("items.addToMicQueue " + Id(user));
    }
    void removeFromMicQueue(int userId) override {
        m_journal.push_back("items.removeFromMicQueue " + std::to_string(userId));
    }
    void rebuildMicQueue() override { m_journal.push_back("items.rebuildMicQueue"); }

private:
    Journal& m_journal;
};

class RecordingPane : public CWndVideo {
public:
    // Whatever it is found under, the pane reports the id given here, both from `getUserId` and in
    // its `closeVideo` entries.
    RecordingPane(Journal& journal, int userId) : m_journal(journal), m_userId(userId) {}
    int getUserId() const override { return m_userId; }
    void setUser(std::shared_ptr<CUserObj> user) override { m_journal.push_back("pane.setUser " + Id(user)); }
    void closeVideo() override { m_journal.push_back("pane.closeVideo " + std::to_string(m_userId)); }

private:
    Journal& m_journal;
    int m_userId;
};

// Mic panes by seat and grid panes by user, as the test places them.
class RecordingVideo : public CAppVideo {
public:
    RecordingVideo(CAppContext& context, Journal& journal) : CAppVideo(context), m_journal(journal) {}
    void hideAll() override { m_journal.push_back("video.hideAll"); }
    void showActive(bool show) override { m_journal.push_back("video.showActive " + std::to_string(show)); }
    void openMicWindow(std::shared_ptr<CUserObj> user) override { m_journal.push_back("video.openMic " + Id(user)); }
    void closeMicWindow(std::shared_ptr<CUserObj> user) override { m_journal.push_back("video.closeMic " + Id(user)); }
    void openGridWindow(std::shared_ptr<CUserObj> user) override { m_journal.push_back("video.openGrid " + Id(user)); }
    void closeGridWindow(std::shared_ptr<CUserObj> user) override {
        m_journal.push_back("video.closeGrid " + Id(user));
    }
    void setUserAudioState(std::shared_ptr<CUserObj> user) override {
        m_journal.push_back("video.audioState " + Id(user));
    }
    void setUserVideoState(std::shared_ptr<CUserObj> user) override {
        m_journal.push_back("video.videoState " + Id(user));
    }
    // The lookups see only panes the test placed, and return null for any other seat or user.
    CWndVideo* findMicWindowByUser(int userId) override { return find(m_micByUser, userId); }
    CWndVideo* findGridWindowByUser(int userId) override { return find(m_gridByUser, userId); }
    CWndVideo* getMicWindow(int index) override { return find(m_seats, index); }

    void placeSeat(int seat, int userId) { m_seats[seat] = std::make_unique<RecordingPane>(m_journal, userId); }
    // The pane found under `userId` reports `shownId`, so a test can place a pane that holds
    // another user than the one it is filed under.
    void placeMicPane(int userId, int shownId) {
        m_micByUser[userId] = std::make_unique<RecordingPane>(m_journal, shownId);
    }
    void placeGridPane(int userId, int shownId) {
        m_gridByUser[userId] = std::make_unique<RecordingPane>(m_journal, shownId);
    }

private:
    // Returns a pointer that the map keeps owning. Placing again at the same key destroys the
    // previous pane.
    static CWndVideo* find(std::map<int, std::unique_ptr<RecordingPane>>& panes, int key) {
        auto found = panes.find(key);
        return found == panes.end() ? nullptr : found->second.get();
    }

    Journal& m_journal;
    // Seats, mic panes and grid panes are kept in three separate maps, so one id can have a pane
    // in each.
    std::map<int, std::unique_ptr<RecordingPane>> m_seats;
    std::map<int, std::unique_ptr<RecordingPane>> m_micByUser;
    std::map<int, std::unique_ptr<RecordingPane>> m_gridByUser;
};

class RecordingChat : public CAppChatMessage {
public:
    RecordingChat(CAppContext& context, Journal& journal) : CAppChatMessage(context), m_journal(journal) {}
    void releaseAll() override { m_journal.push_back("chat.releaseAll"); }
    // The only recorded call that also runs the base behaviour, so the real gift handling
    // continues after the entry.
    void showNextGift() override {
        m_journal.push_back("chat.showNextGift");
        CAppChatMessage::showNextGift();
    }
    void showRoomBroadcast() override { m_journal.push_back("chat.showRoomBroadcast"); }
    void showRoomLanguage() override { m_journal.push_back("chat.showRoomLanguage"); }
    void showLimitsTip(const std::wstring& text) override {
        // The wide text is converted to UTF-8 so it fits the journal's narrow strings.
        m_journal.push_back("chat.showLimitsTip " + win::WideToUtf8(text));
    }
    void showUserEnter(std::shared_ptr<CUserObj> user, int mode) override {
        m_journal.push_back("chat.showUserEnter " + Id(user) + " " + std::to_string(mode));
    }
    void showUserLeave(std::shared_ptr<CUserObj> user) override {
        m_journal.push_back("chat.showUserLeave " + Id(user));
    }
    void showMicQueueTip(std::shared_ptr<CUserObj> user) override {
        m_journal.push_back("chat.showMicQueueTip " + Id(user));
    }
    void showMicUpDown(const _tagRoomMicResp&) override { m_journal.push_back("chat.showMicUpDown"); }
    void showRoomMic(const _tagRoomMicResp&) override { m_journal.push_back("chat.showRoomMic"); }

private:
    Journal& m_journal;
};

// The joining hint and the password prompt recorded; the prompt answers
// with the result and text the test set.
class RecordingPopupMgr : public CAppPopupMgr {
public:
    explicit RecordingPopupMgr(Journal& journal) : m_journal(journal) {}
    void showRoomHint(win::HWND) override { m_journal.push_back("popup.showRoomHint"); }
    void addLuckyEntry(const _tagLuckyPropResp& r) override {
        m_journal.push_back("popup.addLuckyEntry " + std::to_string(r.fromid));
    }
    void closeRoomHint() override { m_journal.push_back("popup.closeRoomHint"); }
    // The entry records only whether an owner window was given, not which one, followed by the
    // price and the user's money.
    void showUserPay(win::HWND owner, int payPrice, std::int64_t userMoney) override {
        m_journal.push_back("popup.showUserPay:" + std::string(owner ? "owner" : "none") + ":" +
                            std::to_string(payPrice) + ":" + std::to_string(userMoney));
    }
    int showRoomPasswd(win::HWND, std::wstring& password) override {
        m_journal.push_back("popup.showRoomPasswd");
        // The typed password is written back only when the result is 1. With the default 2, the
        // caller's string is left as it was.
        if (passwordResult == 1) password = typedPassword;
        return passwordResult;
    }

    // The result that `showRoomPasswd` returns; tests set it, and `typedPassword`, before the
    // prompt is reached.
    int passwordResult = 2;
    std::wstring typedPassword;

private:
    Journal& m_journal;
};

// Only the entries of the journal that start with one of the prefixes.
inline Journal Only(const Journal& journal, const std::vector<std::string>& prefixes) {
    Journal kept;
    for (const std::string& entry : journal) {
        for (const std::string& prefix : prefixes) {
            // `rfind` from position 0 is a starts-with test. With the prefixes "av." and "chat.",
            // "av.muteSpeaker 1" is kept and "items.clear" is dropped.
            if (entry.rfind(prefix, 0) == 0) {
                kept.push_back(entry);
                // The break keeps an entry that matches several prefixes only once, and the
                // journal order is preserved.
                break;
            }
        }
    }
    return kept;
}

}  // namespace roomtest

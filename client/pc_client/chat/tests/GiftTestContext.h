// The chat renderer's context with the gift templates added to the echoing
// Chat.xml, a gift catalogue, users with levels in room 8001, the hall's
// gift views and a request facade that record what they are given.
#pragma once

#include "ChatTestContext.h"

#include "chat/GiftViews.h"
#include "config/CatalogueReplies.h"
#include "facade/AppSendMsg.h"
#include "facade/tests/FacadeTestHost.h"

#include <fstream>
#include <sstream>

class RecordingGiftViews : public IGiftViews {
public:
    bool isGiftPaneShown() override { return giftPane; }
    bool isLuckyPaneShown() override { return luckyPane; }
    void addTrack(const _tagTrackShow& track) override { tracks.push_back(track); }
    void showSiegeNotice(const _tagSiegeListResp&) override { ++sieges; }
    void refreshUser(std::shared_ptr<CUserObj> user) override { refreshed.push_back(user->getUserId()); }

    bool giftPane = false;
    bool luckyPane = false;
    std::vector<_tagTrackShow> tracks;
    int sieges = 0;
    std::vector<int> refreshed;
};

class GiftSendMsg : public CAppSendMsg {
public:
    using CAppSendMsg::CAppSendMsg;
    bool sendThankYou(_msg_thank_you_req r) override { return thanks.push_back(r), true; }
    bool sendForward(_msg_forward_req r) override { return forwards.push_back(r), true; }
    std::vector<_msg_thank_you_req> thanks;
    std::vector<_msg_forward_req> forwards;
};

class GiftRendererTest : public ChatRendererTest {
protected:
    static constexpr int kRoom = 8001;
    static constexpr int kRose = 5;    // price 100
    static constexpr int kRocket = 7;  // a track gift
    static constexpr int kClover = 9;  // a lucky gift

    GiftRendererTest() {
        std::ifstream gifts(std::filesystem::path(TEST_DATA_DIR) / "ChatGift.xml");
        std::ofstream(m_root / "config" / "Chat.xml", std::ios::app) << "\n" << gifts.rdbuf();
        _msg_prop_data_resp catalogue;
        catalogue.childitems.push_back(gift(kRose, 100, 0, L"枝", L"玫瑰"));
        catalogue.childitems.push_back(gift(kRocket, 5000, 1, L"个", L"火箭"));
        catalogue.childitems.push_back(gift(kClover, 1, 0, L"个", L"四叶草"));
        m_context.m_pConfig->savePropXml(catalogue, 1);
        m_context.m_pConfig->setAppMoney(L"金币");
        m_context.m_spRoom->setRoomId(kRoom);
        self()->setUserToken(L"tok");
        for (int id : {kSelf, kAnn, kBob, kGhost}) m_context.m_spRoom->findUser(id)->setUserLevel(id / 100);
        m_context.m_pSendMsg = &m_sendMsg;
        m_chat.setGiftViews(&m_views);
    }
    ~GiftRendererTest() override {
        m_chat.releaseAll();
        m_chat.setGiftViews(nullptr);
        m_context.m_pSendMsg = nullptr;
    }

    static _tagPropItems gift(int id, int price, int track, const std::wstring& unit, const std::wstring& name) {
        _tagPropItems item;
        item.nGiftId = id;
        item.nGiftPrice = price;
        item.nGiftIsTrack = track;
        item.nGiftUnit = unit;
        item.nGiftName = name;
        item.nGiftIcon = L"prop_" + std::to_wstring(id) + L".png";
        return item;
    }

    // The recorded lines as "pane|html", the scratch root as "ROOT" and
    // the pictures' time stamps left out.
    std::vector<std::wstring> lines() const;
    // The lines up to their icons.
    std::vector<std::wstring> heads() const {
        std::vector<std::wstring> out;
        for (const std::wstring& line : lines()) out.push_back(line.substr(0, line.find(L"|fi=")));
        return out;
    }
    static std::wstring level(int n) {
        return L"<img style=\"margin-bottom:-2px; margin-right:3px;\" src='ROOT/level/u_" + std::to_wstring(n) +
               L".gif'/>";
    }
    // A room horn line of the private pane as heads() shows it: the sender
    // as "id:name" around the content, at the fixture's time.
    static std::wstring privateHorn(const std::wstring& from, const std::wstring& content) {
        return L"ie_priChat|CHAT_ROOM_MSG_HORN|from=" + from + L"|to=<{MSG_TO_USER_ID}>:<{MSG_TO_USER_NAME}>|c=" +
               content + L"|t=09:05:07|r=<{MSG_FROM_ROOM_ID}>|d=<{MSG_ROOM_DICE_PATH}>|tip=<{MSG_LIMITS_TIP}>";
    }
    static std::wstring picture(const std::wstring& name) { return L"<img src='ROOT/prop/" + name + L"'/>"; }

    RecordingGiftViews m_views;
    FacadeTestHost m_host;
    GiftSendMsg m_sendMsg{m_host, m_host};
};

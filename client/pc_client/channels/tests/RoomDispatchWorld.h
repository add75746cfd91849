// A room dispatcher with everything around it, for tests, the fuzz target
// and the benchmark: a signed-in user, a current room, a level catalogue and
// a poster that keeps what was posted.
#pragma once

#include "channels/ChannelHost.h"
#include "channels/EnvelopeDispatcher.h"
#include "channels/RoomDispatch.h"
#include "config/AppConfig.h"
#include "config/CatalogueItems.h"
#include "config/AppConfigHost.h"
#include "files/AppRoute.h"
#include "config/LoginUserList.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A configuration whose level catalogues are set by the test.
class LevelCatalogueConfig : public CAppConfig {
public:
    using CAppConfig::CAppConfig;

    // A level id missing from userLevels gives a value-initialised item instead of throwing, so
    // its name comes back empty; findUserLevelName depends on that for an id such as 42.
    _tagLevelItems findUserLevel(int levelId) override {
        const auto found = userLevels.find(levelId);
        return found == userLevels.end() ? _tagLevelItems{} : found->second;
    }
    // The same lookup for pipe levels: an unknown id yields an empty item, which is how a user
    // without a pipe ends up with an empty depot name.
    _tagPipeLevelItems findPipeLevel(int id) override {
        const auto found = pipeLevels.find(id);
        return found == pipeLevels.end() ? _tagPipeLevelItems{} : found->second;
    }

    // Filled by the RoomDispatchWorld constructor. The tests read these entries back; for example,
    // user level 5 shows up as sort 50 and the name Star.
    std::map<int, _tagLevelItems> userLevels;
    std::map<int, _tagPipeLevelItems> pipeLevels;
};

// One call of the poster, kept in the order the dispatcher made the calls; the payload is moved
// in.
struct PostedRoomResult {
    win::UINT message = 0;
    win::WPARAM wParam = 0;
    win::LPARAM lParam = 0;
    win::Payload payload;
};

// Members are built in declaration order, so self and room also exist before config(*this) runs.
// Through IAppConfigHost, getCurrentUser and getCurrentRoom hand out the same pointers as the
// public overrides, so resetting self or room reaches both interfaces.
class RoomDispatchWorld : public IChannelHost, private IAppConfigHost {
    // First, so that the configuration finds them built.
    CAppRoute m_route{L"/nonexistent/"};
    CLoginUserList m_logins;

public:
    // Tests put 1001 and 888 into their JSON to reach the branches for the signed-in user and for
    // the current room.
    static constexpr int kSelfId = 1001;
    static constexpr int kRoomId = 888;

    RoomDispatchWorld() : self(std::make_shared<CUserObj>()), room(std::make_shared<CRoomObj>()), config(*this) {
        self->setUserId(kSelfId);
        room->setRoomId(kRoomId);
        config.userLevels[0] = {0, 0, 90, L"Newcomer", L"#999999"};
        config.userLevels[5] = {5, 1, 50, L"Star", L"#ff0000"};
        config.userLevels[9] = {9, 2, 10, L"Crown", L"#ffd700"};
        config.pipeLevels[2] = {2, 1, 3, L"Gold pipe"};
        config.pipeLevels[3] = {3, 4, 7, L"Silver pipe"};
        // The poster appends every posted message to posted through a captured this. registerAll
        // then receives the dispatch object, so feed reaches its handlers.
        auto dispatch = std::make_shared<CRoomDispatch>(
            *this, listMutex, [this](win::UINT message, win::WPARAM wParam, win::LPARAM lParam, win::Payload payload) {
                posted.push_back({message, wParam, lParam, std::move(payload)});
            });
        CRoomDispatch::registerAll(dispatcher, std::move(dispatch));
    }

    // One received message; false when it was dropped before its handler ran
    // to the end.
    bool feed(const std::string& type, const std::string& data) { return dispatcher.dispatch(type, data); }

    CAppConfig& getConfig() override { return config; }
    std::shared_ptr<CUserObj> getCurrentUser() override { return self; }
    std::shared_ptr<CRoomObj> getCurrentRoom() override { return room; }
    std::wstring findUserLevelName(int level) override { return config.findUserLevel(level).name; }
    std::wstring findPipeLevelName(int depot) override { return config.findPipeLevel(depot).name; }

    std::shared_ptr<CUserObj> self;
    std::shared_ptr<CRoomObj> room;
    LevelCatalogueConfig config;
    std::recursive_mutex listMutex;
    CEnvelopeDispatcher dispatcher;
    std::vector<PostedRoomResult> posted;

private:
    const CAppRoute& getRoute() const override { return m_route; }
    CLoginUserList& getLoginUsers() override { return m_logins; }
    std::shared_ptr<CUserObj> getCurrentUser() const override { return self; }
    std::shared_ptr<CRoomObj> getCurrentRoom() const override { return room; }
    // No picture, a fixed executable name and no-op chat settings; none of the dispatch tests
    // check these.
    std::wstring getCurrentRoomPicture() const override { return L""; }
    std::wstring getExeFileName() const override { return L"corvina_client"; }
    void setPublicChatAutoScroll(bool) override {}
    void setPrivateChatAutoScroll(bool) override {}
    void setPublicChatBackground(const std::wstring&, bool) override {}
};

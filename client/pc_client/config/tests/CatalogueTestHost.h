// A temporary installation whose application side also has a current room,
// for the catalogue tests.
#pragma once

#include "AppConfigTestHost.h"

#include "config/AppConfig.h"
#include "model/RoomObj.h"

// Its getCurrentRoom hands out the one room this host creates, so tests can put users into it
// first.
class CatalogueTestHost : public TestConfigHost {
public:
    using TestConfigHost::TestConfigHost;
    std::shared_ptr<CRoomObj> getCurrentRoom() const override { return m_room; }

    std::shared_ptr<CRoomObj> m_room = std::make_shared<CRoomObj>();
};

// The host and the config are members declared in that order. The host is built from m_root before
// the config takes it, and the constructor body sets the file key once both exist.
class CatalogueTest : public ConfigFilesTest {
protected:
    CatalogueTest() { m_config.setFileKey(); }

    // Wraps child elements in an XML declaration and a root element, with CRLF line ends.
    static std::string rootOf(const std::string& children) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root>\r\n" + children + "</root>\r\n";
    }
    // A user of the current room.
    std::shared_ptr<CUserObj> roomUser(int id, int level = 0, int host = 0, int depot = 0) {
        auto user = std::make_shared<CUserObj>();
        user->setUserId(id);
        user->setUserLevel(level);
        user->setUserHost(host);
        user->setUserDepot(depot);
        // The user is registered in the current room under its own id, so lookups by that id find
        // it.
        m_catalogueHost.m_room->addUser(id, user);
        return user;
    }

    CatalogueTestHost m_catalogueHost{m_root};
    CAppConfig m_config{m_catalogueHost};
};

// What the web client reads and writes of the application: the web service's
// address, the signed-in user, the current room and the car lists that the
// configuration keeps. The application context implements it; tests give
// their own.
#pragma once

#include "config/CatalogueItems.h"

#include <memory>
#include <string>
#include <vector>

class CUserObj;

class IWebsContext {
public:
    virtual ~IWebsContext() = default;

    // The web service's base address, as the login service announced it.
    virtual std::wstring getAppUrl() = 0;
    // The payment service's base address, as the login service announced it.
    virtual std::wstring getAppPayUrl() = 0;
    // The signed-in user; never empty.
    virtual std::shared_ptr<CUserObj> getCurrentUser() = 0;

    // The current room.
    virtual int getRoomId() = 0;
    virtual void setRoomId(int roomid) = 0;
    virtual void setRoomPort(int port) = 0;
    virtual void setRoomHost(std::wstring host) = 0;

    // Replace the configuration's car-mall and garage lists.
    virtual void setCarMall(std::vector<_tagCarItems> cars) = 0;
    virtual void setMyCars(std::vector<_tagCarItems> cars) = 0;
};

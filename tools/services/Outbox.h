#pragma once

#include "Connection.h"

#include <json/json.h>

#include <string>

namespace services {

// Where a service puts the messages it sends; the host decides when (and
// whether) they go out.
class Outbox {
public:
    virtual void send(ConnectionId to, const std::string& type, const Json::Value& data) = 0;

protected:
    ~Outbox() = default;
};

}  // namespace services

#pragma once

#include "DemoWorld.h"
#include "Envelope.h"
#include "Outbox.h"

#include <functional>
#include <map>

namespace services {

// The login service: greeting, sign-in and heart beat.
class LoginService {
public:
    // Reply codes of a failed sign-in.
    enum SignInError { WrongPassword = 0, Frozen = 1, SignedInElsewhere = 2, NoSuchAccount = 3 };

    explicit LoginService(DemoWorld& world);

    // Called with the user id whenever a sign-in replaces an earlier one.
    void onSignedInElsewhere(std::function<void(int userid)> callback) { m_signedInElsewhere = std::move(callback); }

    void opened(ConnectionId connection, Outbox& out);
    void closed(ConnectionId connection);
    void handle(ConnectionId connection, const Envelope& request, Outbox& out);

    // The user signed in on a connection, 0 when none.
    int userOn(ConnectionId connection) const;

private:
    void signIn(ConnectionId connection, const Json::Value& data, Outbox& out);
    Json::Value signedInUser(const Account& account, const std::string& token, const std::string& typedPassword,
                             int logintype) const;

    DemoWorld& m_world;
    std::map<ConnectionId, int> m_signedIn;
    std::function<void(int)> m_signedInElsewhere;
};

}  // namespace services

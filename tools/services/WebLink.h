// Joins the demo's web service to these login and room services: the web
// service names their room port and reports their accounts' balances and
// recent rooms and their rooms' user counts, so that both sides tell the
// client the same.
#pragma once

#include "AccountStore.h"

#include <memory>

namespace webservice {
class WebService;
}

namespace services {

class Services;

// The services' accounts and rooms as the web service reads them.
std::shared_ptr<webservice::AccountStore> accountsOf(Services& services);

// Both must be started; stop the web service first, since it asks these.
void linkWebService(webservice::WebService& web, Services& services);

}  // namespace services

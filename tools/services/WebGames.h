// The room games of a demo run: the web service answers the turntable, the
// backpack and the lucky-gift records from these services' world, and a
// draw's result goes to the player's room.
#pragma once

namespace webservice {
class WebService;
}

namespace services {

class Services;

// Both must be started; stop the web service first.
void installGameHandlers(webservice::WebService& web, Services& services);

}  // namespace services

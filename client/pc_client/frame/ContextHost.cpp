/*
 * Answers the channels' and web client's questions from the application context. Configuration
 * values and level names come from the context's configuration, and the user and room from its
 * current objects. The room setters write into the current room object. The car setters replace
 * the configuration's lists in full. Calls dereference the configuration and the current room
 * directly, so both must exist before the first call.
 */
#include "frame/ContextHost.h"

#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"

CContextHost::CContextHost(CAppContext& context) : m_context(context) {}

CAppConfig& CContextHost::getConfig() { return *m_context.m_pConfig; }

std::shared_ptr<CUserObj> CContextHost::getCurrentUser() { return m_context.getCurrentUser(); }

std::shared_ptr<CRoomObj> CContextHost::getCurrentRoom() { return m_context.getCurrentRoom(); }

// Only the name of the found level is used; the same holds for findPipeLevelName.
std::wstring CContextHost::findUserLevelName(int level) { return m_context.m_pConfig->findUserLevel(level).name; }

std::wstring CContextHost::findPipeLevelName(int depot) { return m_context.m_pConfig->findPipeLevel(depot).name; }

std::wstring CContextHost::getAppUrl() { return m_context.m_pConfig->getAppUrl(); }

std::wstring CContextHost::getAppPayUrl() { return m_context.m_pConfig->getAppPayUrl(); }

// The current room is fetched anew on each call, so the id belongs to whichever room is current
// then.
int CContextHost::getRoomId() { return m_context.getCurrentRoom()->getRoomId(); }

void CContextHost::setRoomId(int roomid) { m_context.getCurrentRoom()->setRoomId(roomid); }

void CContextHost::setRoomPort(int port) { m_context.getCurrentRoom()->setRoomPort(port); }

void CContextHost::setRoomHost(std::wstring host) { m_context.getCurrentRoom()->setRoomHost(std::move(host)); }

// Clears the mall, then moves each car of the by-value vector in, in order. An empty vector leaves
// the mall empty; setMyCars does the same for the user's own cars.
void CContextHost::setCarMall(std::vector<_tagCarItems> cars) {
    CAppConfig& config = *m_context.m_pConfig;
    config.clearCarMall();
    for (_tagCarItems& car : cars) {
        config.addCarMall(std::move(car));
    }
}

void CContextHost::setMyCars(std::vector<_tagCarItems> cars) {
    CAppConfig& config = *m_context.m_pConfig;
    config.clearMyCars();
    for (_tagCarItems& car : cars) {
        config.addMyCar(std::move(car));
    }
}

#include "frame/AppItems.h"

CAppItems::CAppItems(CAppContext& context) : m_context(context) {}

CAppItems::~CAppItems() = default;

void CAppItems::clear() {}

void CAppItems::updateTabTitles() {}

void CAppItems::refreshViews(bool) {}

void CAppItems::addUser(std::shared_ptr<CUserObj>) {}

void CAppItems::addToAll(std::shared_ptr<CUserObj>) {}

void CAppItems::addToManagers(std::shared_ptr<CUserObj>) {}

void CAppItems::updateUser(std::shared_ptr<CUserObj>) {}

void CAppItems::removeUser(int) {}

void CAppItems::removeFromAll(int) {}

void CAppItems::removeFromManagers(int) {}

void CAppItems::addToMicQueue(std::shared_ptr<CUserObj>) {}

void CAppItems::removeFromMicQueue(int) {}

void CAppItems::rebuildMicQueue() {}

int CAppItems::indexOf(int, int) const
{
    return -1;
}

void CAppItems::selectUser(int, int) {}

void CAppItems::selectRow(int, int) {}

void CAppItems::search(const std::wstring&, int) {}

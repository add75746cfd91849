/*
 * Makes the room's user list a virtual list whose body gets its row data through a converter owned
 * by this control and tied to the app context.
 */
#include "controls/VirtualItemsUI.h"

#include "controls/VListViewUI.h"
#include "core/AppContext.h"

CVirtualItemsUI::CVirtualItemsUI() : CVirtualItemsUI(CAppContext::instance()) {}

CVirtualItemsUI::CVirtualItemsUI(CAppContext& context) : m_converter(std::make_unique<CStuDataConverter>(context)) {
    m_body->setDataConverter(m_converter.get());
}

// Detaches the converter before the member that owns it frees it, so the body holds no pointer to
// a freed object.
CVirtualItemsUI::~CVirtualItemsUI() { m_body->setDataConverter(nullptr); }

std::wstring CVirtualItemsUI::GetClass() const { return L"VirtualItemsUI"; }

void* CVirtualItemsUI::GetInterface(std::wstring_view name) {
    if (name == L"VirtualItems") return this;
    return CVBaseListUI::GetInterface(name);
}

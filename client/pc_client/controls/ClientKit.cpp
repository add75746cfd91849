/*
 * Sets the kit's instance path from the program file and makes the resource path that same path.
 * It then installs the enciphered skin loader and registers the custom elements.
 */
#include "client/pc_client/controls/ClientKit.h"

#include "client/pc_client/controls/ClientElements.h"
#include "client/pc_client/controls/EncipheredSkinReader.h"
#include "platform/uikit/PaintManagerUI.h"

namespace ui {

void ClientKit::setUp(const std::wstring& modulePath) {
    CPaintManagerUI::SetInstance(modulePath);
    // Must follow SetInstance, since it reads back the instance path just set.
    CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath());
    EncipheredSkinReader::install();
    ClientElements::registerAll();
}

}  // namespace ui

/*
 * Builds the car mall's markup as one tile per car from the app config. Each tile shows the car's
 * name, fuel use and price, the app's money name, and a purchase button carrying the car id in its
 * name and the price as userdata.
 */
#include "controls/ViewCarMallUI.h"

#include <vector>

#include "config/AppConfig.h"
#include "core/AppContext.h"

CViewCarMallUI::CViewCarMallUI(ui::CPaintManagerUI& manager, CAppContext& context) : CCarGridViewUI(manager, context) {}

std::wstring CViewCarMallUI::GetClass() const { return L"ViewCarMallUI"; }

void* CViewCarMallUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewCarMall") return this;
    return CCarGridViewUI::GetInterface(name);
}

std::wstring CViewCarMallUI::rows() const {
    std::vector<_tagCarItems> cars;
    std::wstring money;
    // Without a config the tile layout is built with no cars and no money name.
    if (m_context.m_pConfig) {
        cars = m_context.m_pConfig->getCarMallList();
        // The money name and car names are escaped for the markup; numbers are inserted as they
        // are.
        money = itemview::escape(m_context.m_pConfig->getAppMoney());
    }
    std::wstring rows = L"<TileLayout itemsize=\"200,165\" padding=\"2,2,2,2\" vscrollbar=\"true\">";
    for (const _tagCarItems& car : cars) {
        // Only status 1 counts as owned.
        const bool owned = car.status == 1;
        const std::wstring price = std::to_wstring(car.carprice);
        rows +=
            L"<HorizontalLayout height=\"165\" width=\"200\" inset=\"5,5,5,5\">"
            L"<VerticalLayout bkcolor=\"#FFF9F9F9\" borderround=\"5,5\">" +
            picture(car.carid) +
            L"<HorizontalLayout inset=\"5,5,5,5\"><VerticalLayout width=\"120\">"
            L"<Label height=\"17\" textcolor=\"#FFFF0000\" font=\"2\" text=\"" +
            itemview::escape(car.carname) +
            L"\"/><Control/><Label height=\"15\" font=\"4\" textcolor=\"#FF000000\" showhtml=\"true\" "
            L"text=\"百公里油耗 {b}{c #00FF0000}" +
            std::to_wstring(car.caroil) +
            L"{/c}{/b} 升\"/><Control/><Label height=\"15\" font=\"4\" textcolor=\"#FF000000\" showhtml=\"true\" "
            L"text=\"销售价格 {b}{c #00FF0000}" +
            price + L"{/c}{/b} " + money +
            L"\"/></VerticalLayout><VerticalLayout><Control/><Button name=\"btn_purchase_" +
            std::to_wstring(car.carid) + L"\" userdata=\"" + price + L"\" height=\"22\" width=\"60\" text=\"" +
            (owned ? L"已经购买" : L"立即购买") + L"\" enabled=\"" + (owned ? L"false" : L"true") + L"\" " +
            buttonImages() + L"/></VerticalLayout></HorizontalLayout></VerticalLayout></HorizontalLayout>";
    }
    // The scrolling tile layout is closed even when no cars were added.
    return rows + L"</TileLayout>";
}

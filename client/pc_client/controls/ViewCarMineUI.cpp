/*
 * Builds the garage grid's layout text for the signed-in user's cars. rows() reads the car list
 * from the shared context's config and returns one of two things: a centred notice when the list
 * is empty, or a tile layout with one cell per car. The base grid view places that text, and its
 * picture() and buttonImages() supply each cell's image and button images. Each car's buttons are
 * named from its id, so a click handler can tell the cars apart.
 */
#include "controls/ViewCarMineUI.h"

#include <vector>

#include "config/AppConfig.h"
#include "core/AppContext.h"

CViewCarMineUI::CViewCarMineUI(ui::CPaintManagerUI& manager, CAppContext& context) : CCarGridViewUI(manager, context) {}

std::wstring CViewCarMineUI::GetClass() const { return L"ViewCarMineUI"; }

void* CViewCarMineUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewCarMine") return this;
    return CCarGridViewUI::GetInterface(name);
}

// In the garage a car's status 0 means started, and its price field holds
// the fuel it needs to start.
std::wstring CViewCarMineUI::rows() const {
    // With no config the list is empty, so the view shows the empty-garage notice rather than an
    // empty grid.
    const std::vector<_tagCarItems> cars =
        m_context.m_pConfig ? m_context.m_pConfig->getMyCarList() : std::vector<_tagCarItems>();
    if (cars.empty()) {
        return L"<VerticalLayout><Control/><Label textcolor=\"#FFFF0000\" font=\"2\" align=\"center\" "
               L"text=\"您还没有座驾哦~\"/><Control height=\"3\"/><Label align=\"center\" "
               L"text=\"赶快到座驾商城购买您心宜的座驾吧！~\"/><Control/></VerticalLayout>";
    }
    std::wstring rows = L"<TileLayout itemsize=\"200,160\" padding=\"2,2,2,2\" vscrollbar=\"true\">";
    for (const _tagCarItems& car : cars) {
        const std::wstring id = std::to_wstring(car.carid);
        // Example: status 1, caroil 30 and carprice 20 give a parked car with enough fuel, so its
        // "立即启动" button is enabled. With caroil 10 the button is disabled. With status 0 the
        // button reads "已启动" and stays disabled whatever the fuel.
        const bool started = car.status == 0;
        const bool startable = !started && car.caroil >= car.carprice;
        rows +=
            L"<HorizontalLayout height=\"160\" width=\"200\" inset=\"5,5,5,5\">"
            L"<VerticalLayout bkcolor=\"#FFFFFFFF\" borderround=\"5,5\">" +
            picture(car.carid) +
            L"<HorizontalLayout inset=\"5,5,5,5\"><VerticalLayout width=\"120\"><Control/>"
            L"<Label textcolor=\"#FFFF0000\" font=\"2\" text=\"" +
            itemview::escape(car.carname) +
            L"\"/><Control height=\"3\"/><Label textcolor=\"#FF000000\" showhtml=\"true\" "
            L"text=\"剩余油量 {b}{c #00FF0000}" +
            std::to_wstring(car.caroil) +
            L"{/c}{/b} 升\"/></VerticalLayout><VerticalLayout><Button name=\"btn_refuel_" + id +
            L"\" height=\"22\" width=\"60\" text=\"补充燃油\" " + buttonImages() +
            L"/><Control/><Button name=\"btn_start_" + id + L"\" height=\"22\" width=\"60\" text=\"" +
            (started ? L"已启动" : L"立即启动") + L"\" enabled=\"" + (startable ? L"true" : L"false") + L"\" " +
            buttonImages() + L"/></VerticalLayout></HorizontalLayout></VerticalLayout></HorizontalLayout>";
    }
    return rows + L"</TileLayout>";
}

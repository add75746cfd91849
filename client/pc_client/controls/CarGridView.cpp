/*
 * Builds and refreshes the car grid's layout text from the rows a subclass supplies, and makes the
 * markup for a car's picture and for the three images of a car button.
 */
#include "controls/CarGridView.h"

#include "controls/PickerText.h"
#include "core/AppContext.h"
#include "files/AppRoute.h"

CCarGridViewUI::CCarGridViewUI(ui::CPaintManagerUI& manager, CAppContext& context)
    : CItemViewUI(manager, L"view_container", true), m_context(context) {}

void CCarGridViewUI::buildLayout(const itemview::Continuation& done) {
    // The rows are wrapped in the "view_container" layout, the same name the constructor hands to
    // CItemViewUI, and the result is stored in the subclass's layout string.
    layout() = itemview::document(L"<HorizontalLayout name=\"view_container\">" + rows() + L"</HorizontalLayout>");
    if (done) done(true);
}

void CCarGridViewUI::reloadItems(const itemview::Continuation& done) { reloadRows(rows(), done); }

std::wstring CCarGridViewUI::picture(int carId) const {
    // Without a route the folder is empty, so the picture is looked up as plain "car7.png" for car
    // 7.
    const std::wstring folder = m_context.m_pRoute ? m_context.m_pRoute->getCarPath() : std::wstring();
    return L"<HorizontalLayout height=\"90\" inset=\"20,5,20,5\"><Control bkimage=\"" +
           pickertext::image(folder + L"car" + std::to_wstring(carId) + L".png") + L"\"/></HorizontalLayout>";
}

std::wstring CCarGridViewUI::buttonImages() {
    static const std::wstring kStrip = L"skinicons/app_new_skin.png";
    // All three images cut a 60 by 30 tile from the one strip, side by side at x 299, 364 and 429,
    // with the same "4,4,4,4" setting.
    return L"normalimage=\"" + pickertext::image(kStrip, L"299,28,359,58", L"4,4,4,4") + L"\" hotimage=\"" +
           pickertext::image(kStrip, L"364,28,424,58", L"4,4,4,4") + L"\" pushedimage=\"" +
           pickertext::image(kStrip, L"429,28,489,58", L"4,4,4,4") + L"\"";
}

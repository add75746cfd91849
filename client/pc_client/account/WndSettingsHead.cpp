/*
 * Lets the user pick a head photo and saves it along with the user's other stored data. InitWindow
 * finds the three size previews and the head view; loadHeadPage shows the current head, builds the
 * catalogue and selects the first group's tab. Group tab clicks switch the tab page, and head
 * button clicks redraw the previews, whose first tag holds the choice that chosenHead reads.
 * Confirm sends the choice through the room channel when the room page is shown, otherwise as a
 * web request.
 */
#include "account/WndSettingsHead.h"

#include <string>
#include <vector>

#include "account/AccountFrame.h"
#include "account/PersonalFrame.h"
#include "account/WndPersonal.h"
#include "config/AppConfig.h"
#include "controls/ControlNumbers.h"
#include "controls/ViewHeadUI.h"
#include "core/AppContext.h"
#include "facade/AppSendMsg.h"
#include "files/AppRoute.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/TabLayoutUI.h"

namespace {

constexpr size_t kNumberAt = 15;  // after "btn_head_class_" and "btn_head_child_"

// The number is read from position 15 to the end, so it assumes the prefix starts the name.
// Example: "btn_head_child_42" gives 42. Nothing after the prefix, or text that is not a number,
// gives -1.
int NumberAfterPrefix(const std::wstring& name) {
    return name.size() > kNumberAt ? controlnumbers::numberOr(std::wstring_view(name).substr(kNumberAt), -1) : -1;
}

}  // namespace

CWndSettingsHead::CWndSettingsHead(CAppContext& context, IAccountFrame& frame, IPersonalFrame& personal,
                                   CWndPersonal& owner)
    : CDialogWnd(context, {L"_HeadSettingsWnd", L"WndSettingsHead.xml"}),
      m_frame(frame),
      m_personal(personal),
      m_owner(owner) {}

ui::CControlUI* CWndSettingsHead::CreateControl(const std::wstring& pstrClass) {
    // Only this class gets a custom control; nullptr leaves every other class to the default
    // creation.
    if (pstrClass == L"ItemsHeadElement") return new CViewHeadUI(m_PaintManager);
    return nullptr;
}

void CWndSettingsHead::InitWindow() {
    ui::CPaintManagerUI& pm = m_PaintManager;
    // Index 0 holds the smallest size; showHead pairs index i with file suffix i+1.
    m_previews[0] = pm.FindControl(L"Label_head_img_1");
    m_previews[1] = pm.FindControl(L"Label_head_img_2");
    m_previews[2] = pm.FindControl(L"Label_head_img_3");
    m_heads = dynamic_cast<CViewHeadUI*>(pm.FindControl(L"view_items_head"));
}

void CWndSettingsHead::loadHeadPage() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    // The previews are filled before the view is checked, so the current head still shows when
    // there is no catalogue view. Without a user, head 0 is shown.
    showHead(user ? user->getUserHeadId() : 0);
    if (!m_heads) return;
    CViewHeadUI::buildLayout(m_context);
    m_heads->loadLayout();
    m_headPages = dynamic_cast<ui::CTabLayoutUI*>(m_PaintManager.FindControl(L"btn_head_page"));
    // The first page shows first: its group's tab is the chosen one.
    const std::vector<_tagHeadGroup> groups =
        m_context.m_pConfig ? m_context.m_pConfig->getHeadList() : std::vector<_tagHeadGroup>();
    if (groups.empty()) return;
    const std::wstring first = L"btn_head_class_" + std::to_wstring(groups.front().id);
    if (auto* tab = dynamic_cast<ui::COptionUI*>(m_PaintManager.FindControl(first))) tab->Selected(true, false);
}

// Example: head 7 loads "7_1.png", "7_2.png" and "7_3.png" from the photo folder, or from an empty
// path without a route. The id is stored only in the first preview's tag, so without that preview
// chosenHead stays 0.
void CWndSettingsHead::showHead(int headId) {
    const std::wstring folder = m_context.m_pRoute ? m_context.m_pRoute->getPhotoPath() : std::wstring();
    for (int size = 0; size < 3; ++size) {
        ui::CControlUI* preview = m_previews[size];
        if (!preview) continue;
        preview->SetBkImage(folder + std::to_wstring(headId) + L"_" + std::to_wstring(size + 1) + L".png");
        preview->Invalidate();
    }
    if (m_previews[0]) m_previews[0]->SetTag(static_cast<uintptr_t>(headId));
}

int CWndSettingsHead::chosenHead() const { return m_previews[0] ? static_cast<int>(m_previews[0]->GetTag()) : 0; }

void CWndSettingsHead::onNotify(ui::TNotifyUI& msg) {
    if (msg.sType != L"click" || !msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"btn_close" || name == L"btn_cancel") {
        // Close and cancel both return kChanged.
        Close(kChanged);
    } else if (name.find(L"btn_head_class_") != std::wstring::npos) {
        showGroup(NumberAfterPrefix(name));
    } else if (name.find(L"btn_head_child_") != std::wstring::npos) {
        const int headId = NumberAfterPrefix(name);
        // Ids that are zero, negative or unparsed (-1) are ignored and leave the choice as it was.
        if (headId > 0) showHead(headId);
    } else if (name == L"btn_confirm") {
        saveHead();
    }
}

// The tabs are named by group id; the pages follow the catalogue's order.
void CWndSettingsHead::showGroup(int groupId) {
    // A group id that is not in the catalogue, including the -1 from a bad name, leaves the shown
    // page unchanged.
    if (!m_headPages || !m_context.m_pConfig) return;
    const std::vector<_tagHeadGroup> groups = m_context.m_pConfig->getHeadList();
    for (size_t page = 0; page < groups.size(); ++page) {
        if (groups[page].id == groupId) {
            m_headPages->SelectItem(static_cast<int>(page));
            return;
        }
    }
}

// Every field except the photo comes from the stored user, the country is always the same fixed
// text, and the room id is 0 outside a room. On the room page the request is sent and the window
// closes at once, without waiting for a reply or updating the owner's photo.
void CWndSettingsHead::saveHead() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (!user || !sendMsg) return;
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    _msg_user_info_setting_req request;
    request.roomid = room ? room->getRoomId() : 0;
    request.userid = user->getUserId();
    request.usertoken = user->getUserToken();
    request.photoid = chosenHead();
    request.gender = user->getUserSeks();
    request.nickname = user->getUserName();
    request.birthday = user->getBirthday();
    request.country = L"中国";
    request.province = user->getProvince();
    request.city = user->getCity();
    request.signature = user->getSignature();
    if (m_frame.isRoomPageShown()) {
        sendMsg->sendUserInfoSetting(std::move(request));
        Close(kChanged);
        return;
    }
    // savedBy stays 0 unless the reply callback runs before requestUserInfoSetting returns; in
    // that case nothing further happens and the window stays open.
    int savedBy = 0;
    sendMsg->requestUserInfoSetting(request.roomid, request.userid, request.usertoken, request.photoid, request.gender,
                                    request.nickname, request.birthday, request.country, request.province, request.city,
                                    request.signature, [&](int& userid) { savedBy = userid; });
    if (savedBy != 0) onHeadSaved(savedBy);
}

void CWndSettingsHead::onHeadSaved(int userid) {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    // A reply for a different user than the one now signed in is ignored.
    if (!user || userid != user->getUserId()) return;
    m_owner.updateHeadPhoto(user);
    m_personal.refreshTrayTip();
    Close(kChanged);
}

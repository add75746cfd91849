/*
 * Shows today's lucky-gift records on two tab pages, each filled from its own server request. The
 * room and station buttons select a page and ask anew. Each reply comes back in a callback that
 * hands it to a show function. That function builds rows from one of two builders, stops at
 * shownrows::kMaxRows entries and adds a notice of how many it left out. InitWindow only caches
 * the controls. Any of them may be missing from the skin, so every later use checks its pointer
 * first.
 */
#include "dialogs/WndShowRecord.h"

#include "config/AppConfig.h"
#include "controls/ShownRows.h"
#include "core/AppContext.h"
#include "core/AppEncode.h"
#include "dialogs/RecordText.h"
#include "dialogs/SignedInRequest.h"
#include "facade/AppSendMsg.h"
#include "files/AppRoute.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/ListUI.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/TabLayoutUI.h"

CWndShowRecord::CWndShowRecord(CAppContext& context)
    : CDialogWnd(context, {L"_ShowRecordWnd", L"WndShowRecord.xml", false}) {}

void CWndShowRecord::InitWindow() {
    ui::CPaintManagerUI& pm = m_PaintManager;
    m_pages = dynamic_cast<ui::CTabLayoutUI*>(pm.FindControl(L"btn_page_switch"));
    m_records = dynamic_cast<ui::CListUI*>(pm.FindControl(L"prop_record_list"));
    m_wins = dynamic_cast<ui::CListUI*>(pm.FindControl(L"prop_lottery_list"));
    m_total = pm.FindControl(L"label_total_moeny");
    m_hint = pm.FindControl(L"label_error_hint");
    m_empty = pm.FindControl(L"show_data_empty");
}

void CWndShowRecord::selectPage(int page) {
    if (m_pages) m_pages->SelectItem(page);
    const wchar_t* shown = page == 0 ? L"btn_this_room" : L"btn_total_station";
    if (auto* option = dynamic_cast<ui::COptionUI*>(m_PaintManager.FindControl(shown))) option->Selected(true, false);
}

void CWndShowRecord::onNotify(ui::TNotifyUI& msg) {
    if (msg.sType != L"click" || !msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"btn_close") {
        ShowWindow(false, false);
    } else if (name == L"btn_this_room") {
        selectPage(0);
        requestRecords();
    } else if (name == L"btn_total_station") {
        selectPage(1);
        requestStationRecords();
    }
}

void CWndShowRecord::requestRecords() {
    // The list is emptied at once, so old rows are gone even if no reply ever comes.
    if (m_records) m_records->RemoveAll();
    if (!m_context.m_pSendMsg) return;
    const auto own = SignedInRequest<SignedInUser>(m_context);
    m_context.m_pSendMsg->requestRoomLottery(own.roomid, own.userid, own.usertoken,
                                             [this](_msg_room_lottery_resp*& reply) {
                                                 // The reply goes through adopt, and only a non-null
                                                 // result is shown. The lambda captures this, so the
                                                 // rows go into this window's list.
                                                 const auto owned = libWebsSockt::adopt(reply);
                                                 if (owned) showRecords(*owned);
                                             });
}

void CWndShowRecord::requestStationRecords() {
    // The list is shown again and the empty notice hidden, undoing what an earlier empty reply
    // set.
    if (m_wins) {
        m_wins->RemoveAll();
        m_wins->SetVisible(true);
    }
    if (m_empty) m_empty->SetVisible(false);
    if (!m_context.m_pSendMsg) return;
    const auto own = SignedInRequest<SignedInUser>(m_context);
    m_context.m_pSendMsg->requestRoomRate(own.roomid, own.userid, own.usertoken, [this](_msg_room_rate_resp*& reply) {
        const auto owned = libWebsSockt::adopt(reply);
        if (owned) showStationRecords(*owned);
    });
}

ui::CControlUI* CWndShowRecord::makeRow(ui::CDialogBuilder& builder, const wchar_t* skinFile, int height) {
    // A builder that already holds a document builds from it. Only a builder without one loads
    // skinFile.
    ui::CControlUI* built = builder.HasDocument() ? builder.Create(nullptr, &m_PaintManager)
                                                  : builder.Create(skinFile, nullptr, &m_PaintManager);
    auto* row = dynamic_cast<ui::CListContainerElementUI*>(built);
    // Anything built that is not a list row is deleted and nullptr returned. The callers then skip
    // that entry.
    if (!row) {
        delete built;
        return nullptr;
    }
    row->SetFixedHeight(height);
    row->SetInset({2, 0, 2, 0});
    return row;
}

void CWndShowRecord::setText(ui::CControlUI* row, const wchar_t* name, const std::wstring& text) {
    if (ui::CControlUI* control = m_PaintManager.FindSubControlByName(row, name)) control->SetText(text);
}

void CWndShowRecord::showRecords(const _msg_room_lottery_resp& reply) {
    const std::wstring propFolder = m_context.m_pRoute ? m_context.m_pRoute->getPropPath() : std::wstring();
    std::size_t shown = 0;
    for (const _tagRoomLotteryItems& item : reply.items) {
        // shown counts entries seen, not rows added. With kMaxRows of, say, 50, the 51st entry
        // stops the loop even if some rows failed to build.
        if (shown++ == shownrows::kMaxRows) break;
        ui::CControlUI* row = makeRow(m_recordBuilder, L"WndViewRecord.xml", kRecordRowHeight);
        if (!row) continue;
        // With propid 0 or no config, the row keeps its layout's texts and is still added.
        if (item.propid != 0 && m_context.m_pConfig) {
            const _tagPropItems gift = m_context.m_pConfig->findProp(item.propid);
            if (ui::CControlUI* icon = m_PaintManager.FindSubControlByName(row, L"label_prop_images"))
                icon->SetBkImage(propFolder + gift.nGiftIcon);
            setText(row, L"label_prop_name", gift.nGiftName);
            setText(row, L"label_times_10", std::to_wstring(item.proprate10));
            setText(row, L"label_times_50", std::to_wstring(item.proprate50));
            setText(row, L"label_times_500", std::to_wstring(item.proprate500));
        }
        // A row the list refuses, or any row when there is no list, is deleted here.
        if (!m_records || !m_records->Add(row)) delete row;
    }
    // Counted against every reply item, so the notice reports what the cap left out.
    addLeftOutRow(m_records, reply.items.size(), kRecordRowHeight);
    if (m_total && m_context.m_pEncode) {
        const std::wstring currency = m_context.m_pConfig ? m_context.m_pConfig->getAppMoney() : std::wstring();
        // The total is taken over every item of the reply, including those past the cap.
        m_total->SetText(records::TotalLine(*m_context.m_pEncode, records::TotalPrice(reply.items), currency));
    }
}

void CWndShowRecord::showStationRecords(const _msg_room_rate_resp& reply) {
    // An empty reply shows the empty notice and the hint in place of the list. The next
    // requestStationRecords undoes this.
    if (reply.items.empty()) {
        if (m_empty) m_empty->SetVisible(true);
        if (m_wins) m_wins->SetVisible(false);
        if (m_hint) m_hint->SetText(records::kNoBigWins);
        return;
    }
    const std::wstring currency = m_context.m_pConfig ? m_context.m_pConfig->getAppMoney() : std::wstring();
    std::size_t shown = 0;
    for (const _tagRoomRateItems& win : reply.items) {
        if (shown++ == shownrows::kMaxRows) break;
        ui::CControlUI* row = makeRow(m_winBuilder, L"WndViewLottery.xml", kLotteryRowHeight);
        if (!row) continue;
        const _tagPropItems gift = m_context.m_pConfig ? m_context.m_pConfig->findProp(win.propid) : _tagPropItems{};
        // The row gets texts only when findProp answers with the same nonzero id, that is, when
        // the catalogue really knows the gift.
        if (gift.nGiftId == win.propid && win.propid != 0) {
            setText(row, L"label_send_time", win.proptime);
            setText(row, L"label_send_text", records::BigWinLine(win, gift.nGiftName, gift.nGiftPrice, currency));
        }
        if (!m_wins || !m_wins->Add(row)) delete row;
    }
    addLeftOutRow(m_wins, reply.items.size(), kLotteryRowHeight);
}

void CWndShowRecord::addLeftOutRow(ui::CListUI* list, std::size_t total, int height) {
    ui::CControlUI* notice = shownrows::leftOutRow(shownrows::leftOut(total), height);
    // A null notice adds nothing. A notice that no list accepts is deleted.
    if (notice && (!list || !list->Add(notice))) delete notice;
}

// The room's manager list and gift ranking, the turntable game and the gift
// backpack.
#include "facade/AppSendMsg.h"
#include "facade/WebForwarders.h"

#include <iterator>

using facade::ForwardList;
using facade::ForwardRecord;

namespace {

// The caller receives a list of its own, and the page size beside it.
libWebsSockt::ManageListCallback ForwardManageList(const CAppSendMsg::ManageListCallback& callback) {
    // Like ForwardList, but the manage list callback also carries the page size, so the wrapper is
    // built here; it refers to the caller's callback, valid only during requestRoomManageList.
    return [&callback](std::vector<_tagRoomManageItems> entries, int pagesize) {
        // With an empty callback the entries are dropped: they are plain values in the vector,
        // which is released when it goes out of scope.
        if (callback)
            callback(std::list<_tagRoomManageItems>(std::make_move_iterator(entries.begin()),
                                                    std::make_move_iterator(entries.end())),
                     pagesize);
    };
}

}  // namespace

void CAppSendMsg::requestRoomManageList(int userid, std::wstring usertoken, int roomid, int pages,
                                        ManageListCallback callback) {
    // pages is passed as given; with 0 the test expects two entries and a page size of 1.
    m_spWebsSockt->requestRoomManageList(userid, std::move(usertoken), roomid, pages, ForwardManageList(callback));
}

void CAppSendMsg::requestRoomUserTop(int userid, std::wstring usertoken, int roomid, int pages,
                                     UserTopCallback callback) {
    // The ranking arrives like the box log: a vector moved into a list of the same order.
    m_spWebsSockt->requestRoomUserTop(userid, std::move(usertoken), roomid, pages, ForwardList(callback));
}

void CAppSendMsg::requestTurntableItems(int userid, std::wstring usertoken,
                                        RecordCallback<_msg_turntable_items_resp> callback) {
    // The turntable's items come back as one record, freed when no callback is given.
    m_spWebsSockt->requestTurntableItems(userid, std::move(usertoken), ForwardRecord(callback));
}

void CAppSendMsg::requestStartRotary(int userid, std::wstring usertoken, int number,
                                     RecordCallback<_msg_turntable_luck_resp> callback) {
    // number is sent unchanged; the spin's result comes back as one record.
    m_spWebsSockt->requestStartRotary(userid, std::move(usertoken), number, ForwardRecord(callback));
}

void CAppSendMsg::requestRotaryLogAll(int userid, std::wstring usertoken,
                                      RecordCallback<_msg_turntable_lottery_log_resp> callback) {
    // The whole log and the caller's own log below differ only in the request type sent; both
    // return the same record type.
    m_spWebsSockt->requestRotaryLogAll(userid, std::move(usertoken), ForwardRecord(callback));
}

void CAppSendMsg::requestRotaryLogMys(int userid, std::wstring usertoken,
                                      RecordCallback<_msg_turntable_lottery_log_resp> callback) {
    m_spWebsSockt->requestRotaryLogMys(userid, std::move(usertoken), ForwardRecord(callback));
}

void CAppSendMsg::requestUserRucksack(int userid, std::wstring usertoken,
                                      RecordCallback<_msg_user_rucksack_resp> callback) {
    // The backpack record, like the others, is freed when the callback is empty.
    m_spWebsSockt->requestUserRucksack(userid, std::move(usertoken), ForwardRecord(callback));
}

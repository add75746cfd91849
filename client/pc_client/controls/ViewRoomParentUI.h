// Room rows of the hall: the window adds list rows whose tag points to a
// room entry (kept alive while the row is added); the view fills each row
// with the room's picture, number, name and user count.
#pragma once

#include <memory>

#include "controls/ItemRowList.h"

class CAppContext;
class CRoomPictures;

class CViewRoomParentUI : public CItemRowListUI {
public:
    // Rooms with this many users or more show their name in red.
    static constexpr int kBusyRoom = 30;

    CViewRoomParentUI(ui::CPaintManagerUI& manager, CAppContext& context);
    ~CViewRoomParentUI() override;

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    // A new list of rows fetches its pictures anew.
    void RemoveAll() override;

protected:
    void fillRow(ui::CControlUI* row) override;

private:
    CAppContext& m_context;
    std::unique_ptr<CRoomPictures> m_pictures;
};

// Users to choose, one row each (layout "WndViewMass.xml"): level picture,
// name in the level's colour, room-role badge, and "btn_choose" carrying the
// user id. The window tags each row with a pointer to the user id.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "controls/ItemRowList.h"

class CAppContext;
class CUserObj;

class CViewMassItemUI : public CItemRowListUI {
public:
    CViewMassItemUI(ui::CPaintManagerUI& manager, CAppContext& context);

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

protected:
    CViewMassItemUI(ui::CPaintManagerUI& manager, CAppContext& context, std::wstring rowFile);
    void fillRow(ui::CControlUI* row) override;
    // The name as the row shows it.
    virtual std::wstring shownName(const CUserObj& user) const;
    // What a subclass adds to a filled row.
    virtual void fillMore(ui::CControlUI* row, const CUserObj& user);

    CAppContext& m_context;

private:
    struct PictureSize {
        int width = 0;
        int height = 0;
    };
    // A level picture's size, read once per file: a room lists thousands of
    // users with a few dozen levels.
    std::optional<PictureSize> levelPictureSize(const std::wstring& file);

    std::map<std::wstring, std::optional<PictureSize>> m_levelSizes;
};

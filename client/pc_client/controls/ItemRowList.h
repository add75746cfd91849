// The row-list variant of the item views: the window makes row controls from
// the view's row layout file, tags them and adds them; the view fills each
// row as it is added.
#pragma once

#include <string>

#include "platform/uikit/DialogBuilder.h"
#include "platform/uikit/UIlib.h"

class CItemRowListUI : public ui::CListUI {
public:
    // One row from the row layout file (parsed once, then rebuilt from that
    // parse), attached to the view's paint manager with the view as its
    // parent but not added; nullptr when the file cannot be parsed.
    ui::CControlUI* createRow();

    // Refuse nullptr; fill list rows, then add.
    bool Add(ui::CControlUI* control) override;
    bool AddAt(ui::CControlUI* control, int index) override;

protected:
    CItemRowListUI(ui::CPaintManagerUI& manager, std::wstring rowFile);
    // Fills a row of class "ListContainerElementUI" from its tag.
    virtual void fillRow(ui::CControlUI* row) = 0;

    ui::CControlUI* child(ui::CControlUI* row, const wchar_t* name) const;

    ui::CPaintManagerUI& m_manager;

private:
    void fillListRow(ui::CControlUI* control);

    ui::CDialogBuilder m_builder;
    std::wstring m_rowFile;
};

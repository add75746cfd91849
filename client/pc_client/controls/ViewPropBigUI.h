// The track-gift window's gift view: the gifts that run on the gift track,
// twelve to a page of the tab layout "tab_prop_items", each a picture button
// "btn_send_prop_" + gift id. A gift without its big picture (prop folder,
// gift id, ".png") gets no button but keeps its place in the count.
#pragma once

#include "controls/ItemView.h"

class CAppContext;

class CViewPropBigUI : public CItemViewUI {
public:
    static constexpr int kGiftsPerPage = 12;

    explicit CViewPropBigUI(ui::CPaintManagerUI& manager);

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // Composes this view's text from the catalogue of `context`; every page
    // written raises lastPage by one, which is never reset, so a view is
    // built once.
    void buildLayout(CAppContext& context);
    // The index of the last page; -1 before a build and without track gifts.
    int lastPage() const { return m_lastPage; }
    const std::wstring& layoutText() const { return m_layout; }

protected:
    const std::wstring& classText() const override { return m_layout; }

private:
    std::wstring m_layout;
    int m_lastPage = -1;
};

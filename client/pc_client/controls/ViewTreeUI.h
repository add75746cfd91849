// The hall's category tree: every parent entry with all of its children,
// two children to a row. The hall handles the clicks on "nav_parent_" + id
// and "nav_child_" + id, whose user data is the entry's type.
#pragma once

#include "controls/ItemView.h"

struct _msg_hall_nav_resp;

class CViewTreeUI : public CItemViewUI {
public:
    explicit CViewTreeUI(ui::CPaintManagerUI& manager);

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // First call: builds and loads the tree; later calls replace its rows.
    // The record stays the caller's.
    void showNavigation(const _msg_hall_nav_resp* navigation, const itemview::Continuation& done);
    // The class-wide text: the view's container holding the tree.
    static void buildLayout(const _msg_hall_nav_resp& navigation, const itemview::Continuation& done);
    // Replaces the tree of a loaded view; nothing before the first load.
    void reloadItems(const _msg_hall_nav_resp& navigation, const itemview::Continuation& done);

    static void treeRows(const _msg_hall_nav_resp& navigation, const itemview::Sink& sink);
    static const std::wstring& layoutText() { return s_layout; }

protected:
    const std::wstring& classText() const override { return s_layout; }

private:
    static std::wstring s_layout;
    bool m_built = false;
};

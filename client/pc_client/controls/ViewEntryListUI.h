// An item view whose rows come from a list of records handed to it: its
// first layout is the view's container holding the rows, later lists
// replace the container's rows. The rows text of a list is the subclass's.
#pragma once

#include <string>
#include <vector>

#include "controls/ItemView.h"

class CAppContext;

template <class View, class Entry>
class CEntryListViewUI : public CItemViewUI {
public:
    static const std::wstring& layoutText() { return s_layout; }

    // The class-wide text: the container holding the rows of `entries`;
    // then `done` (true).
    void buildLayout(std::vector<Entry> entries, const itemview::Continuation& done) {
        s_layout =
            itemview::document(L"<VerticalLayout name=\"view_container\">" + rows(entries) + L"</VerticalLayout>");
        if (done) done(true);
    }
    // Replaces the rows of a loaded view; nothing before the first load.
    void reloadItems(std::vector<Entry> entries, const itemview::Continuation& done) {
        reloadRows(rows(entries), done);
    }

protected:
    // `context` must outlive the view.
    CEntryListViewUI(ui::CPaintManagerUI& manager, CAppContext& context)
        : CItemViewUI(manager, L"view_container", false), m_context(context) {}
    const std::wstring& classText() const override { return s_layout; }
    virtual std::wstring rows(const std::vector<Entry>& entries) const = 0;

    CAppContext& m_context;

private:
    static inline std::wstring s_layout;
};

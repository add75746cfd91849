// An item view whose rows come from a list of records handed to it: its
// first layout is the view's container holding the rows, later lists
// replace the container's rows. The rows text of a list is the subclass's;
// a long list shows its first rows and says how many it left out.
#pragma once

#include <string>
#include <vector>

#include "controls/ItemView.h"
#include "controls/ShownRows.h"

class CAppContext;

template <class View, class Entry>
class CEntryListViewUI : public CItemViewUI {
public:
    using Entries = std::vector<Entry>;

    static const std::wstring& layoutText() { return s_layout; }

    // The class-wide text: the container holding the rows of `entries`;
    // then `done` (true).
    void buildLayout(std::vector<Entry> entries, const itemview::Continuation& done) {
        s_layout = itemview::document(L"<VerticalLayout name=\"view_container\">" + shownRows(std::move(entries)) +
                                      L"</VerticalLayout>");
        if (done) done(true);
    }
    // Replaces the rows of a loaded view; nothing before the first load.
    void reloadItems(std::vector<Entry> entries, const itemview::Continuation& done) {
        reloadRows(shownRows(std::move(entries)), done);
    }

protected:
    // `context` must outlive the view.
    CEntryListViewUI(ui::CPaintManagerUI& manager, CAppContext& context)
        : CItemViewUI(manager, L"view_container", false), m_context(context) {}
    const std::wstring& classText() const override { return s_layout; }
    virtual std::wstring rows(const std::vector<Entry>& entries) const = 0;

    CAppContext& m_context;

private:
    std::wstring shownRows(std::vector<Entry> entries) const {
        const std::size_t total = entries.size();
        return rows(shownrows::first(std::move(entries))) + shownrows::leftOutNotice(shownrows::leftOut(total));
    }

    static inline std::wstring s_layout;
};

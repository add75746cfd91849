// The room window's gift panel: one tab per gift class and a last tab
// "背包" with the gifts the user owns, each gift a picture button
// "btn_send_prop_" + gift id whose user data says where it comes from ("0"
// the catalogue, "1" the backpack). The backpack is asked of the web service
// whenever the panel's text is composed or the backpack page is refreshed.
#pragma once

#include <memory>
#include <string>

#include "controls/ItemView.h"
#include "controls/RucksackFetch.h"

class CAppContext;

class CViewPropUI : public CItemViewUI {
public:
    CViewPropUI(ui::CPaintManagerUI& manager, CAppContext& context);
    ~CViewPropUI() override;

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // Composes the class-wide text from the catalogue and the user's
    // backpack, then calls `done` with true.
    static void buildLayout(CAppContext& context, const itemview::Continuation& done);
    static const std::wstring& layoutText() { return s_layout; }
    // The backpack page's rows of the signed-in user, for `sink`; nothing
    // when the request failed.
    static void buildRucksackCells(CAppContext& context, const itemview::Sink& sink);
    // The backpack page's rows of a reply: its first cells, and how many it
    // left out.
    static std::wstring rucksackRows(CAppContext& context, const _msg_user_rucksack_resp& reply);
    // The backpack page shows the backpack anew once the web service
    // answered (empty when it failed); nothing before the panel was loaded.
    void refreshRucksack();

protected:
    const std::wstring& classText() const override { return s_layout; }

private:
    void showRucksack(std::unique_ptr<_msg_user_rucksack_resp> reply);

    CAppContext& m_context;
    std::unique_ptr<CRucksackFetch> m_fetch;
    static inline std::wstring s_layout;
};

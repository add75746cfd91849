// The saved broadcasts' editor: the list of titles, a title and a content
// editor, and a preview of the content as the room's chat shows it. Run
// modally over the room broadcast window; 1 when left with "btn_exit", 2
// when closed. New broadcasts stay in memory until the next save or
// deletion writes the file.
#pragma once

#include <string>

#include "chat/MessageRows.h"
#include "controls/DialogWnd.h"
#include "controls/WebBrowserEventHandler.h"

namespace ui {
class CEditUI;
class CHtmlContainerUI;
class CListUI;
}  // namespace ui

class CWndEditBroad : public CDialogWnd, public ui::CWebBrowserEventHandler {
public:
    static constexpr int kPreviewBlocks = 350;
    // The selected id when no broadcast is shown.
    static constexpr int kNone = -1;

    explicit CWndEditBroad(CAppContext& context);

    void InitWindow() override;

    // Lists the saved broadcasts; with `showFirst` 1 the one whose id is 0
    // also goes into the editors.
    void loadBroadList(int showFirst);
    int selectedId() const { return m_selectedId; }

    void documentReady(ui::CHtmlContainerUI* container) override;

protected:
    void onNotify(ui::TNotifyUI& msg) override;
    // Adds a broadcast in memory, one id above the highest, and selects it.
    virtual void newBroadcast();

private:
    void onClick(const std::wstring& name);
    void onItemClick(ui::CControlUI* row);
    void show(int id);
    void save();
    void remove();
    void preview();

    int m_selectedId = 0;
    ui::CListUI* m_list = nullptr;
    ui::CEditUI* m_title = nullptr;
    ui::CRichEditUI* m_content = nullptr;
    ui::CHtmlContainerUI* m_preview = nullptr;
    CMessageRows m_rows;
};

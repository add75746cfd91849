// The emoticon picker that opens above a chat input's emoticon button. It
// shows the emotion catalogue in pages and previews the emoticon under the
// pointer; a click on one posts WM_EMOTION_SELECTED with the emoticon's id
// to the owner and closes the picker, as does losing the activation.
#pragma once

#include <optional>
#include <string>

#include "controls/DialogWnd.h"

namespace ui {
class CTabLayoutUI;
}

class CViewEmotonUI;

class CWndEmotion : public CDialogWnd {
public:
    // Where the preview box goes (window coordinates): right of the cells
    // for a cell whose left edge lies left of kPreviewLeftFrom, else left.
    static constexpr ui::Rect kPreviewRight{273, 81, 361, 163};
    static constexpr ui::Rect kPreviewLeft{12, 81, 100, 163};
    static constexpr int kPreviewLeftFrom = 192;

    // `context` must outlive the picker.
    explicit CWndEmotion(CAppContext& context);

    void InitWindow() override;
    ui::CControlUI* CreateControl(const std::wstring& pstrClass) override;

    // The number that follows `prefix` in a control name holding it.
    static std::optional<int> idAfter(const std::wstring& name, const std::wstring& prefix);
    // The preview's side for an emoticon of that class index.
    static int previewSide(int classIndex);

protected:
    void onNotify(ui::TNotifyUI& msg) override;
    void onDeactivate() override;

private:
    void onClick(const std::wstring& name);
    void showPreview(const ui::CControlUI& cell, int emotionId);

    ui::CControlUI* m_previewPicture = nullptr;
    ui::CControlUI* m_previewBox = nullptr;
    ui::CControlUI* m_previewWidth = nullptr;
    CViewEmotonUI* m_view = nullptr;
    ui::CTabLayoutUI* m_pages = nullptr;
};

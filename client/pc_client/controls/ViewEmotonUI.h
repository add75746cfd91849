// The emoticon picker's pages: one tab option per emotion class
// ("btn_emotion_page_" + index) and, in the tab layout "tab_emotion_page",
// one page of picture buttons per class ("btn_emotion_send_" + emotion id).
// Classes after the first are open only to users who may use them.
#pragma once

#include "controls/ItemView.h"

class CAppContext;

class CViewEmotonUI : public CClassLayoutViewUI<CViewEmotonUI> {
public:
    // Users holding this permission may use every emotion class.
    static constexpr int kAllClassesPermission = 19;

    explicit CViewEmotonUI(ui::CPaintManagerUI& manager);

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // The class-wide text from the emotion catalogue of `context` and the
    // signed-in user's permission; then `done` (true).
    static void buildLayout(CAppContext& context, const itemview::Continuation& done);
};

// A control that shows a line (or lines) of text, optionally with the kit's
// inline markup.
#pragma once

#include "platform/uikit/ControlUI.h"
#include "platform/uikit/TextLayout.h"

namespace ui {

class CLabelUI : public CControlUI {
public:
    CLabelUI();

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    void SetText(const std::wstring& text) override;
    unsigned GetTextStyle() const { return m_textStyle; }
    void SetTextStyle(unsigned style);
    Color GetTextColor() const { return m_textColor; }
    void SetTextColor(Color color);
    Color GetDisabledTextColor() const { return m_disabledTextColor; }
    void SetDisabledTextColor(Color color);
    int GetFont() const { return m_font; }
    void SetFont(int font);
    Rect GetTextPadding() const { return m_textPadding; }
    void SetTextPadding(Rect padding);
    bool IsShowHtml() const { return m_showHtml; }
    void SetShowHtml(bool show);
    bool GetAutoCalcWidth() const { return m_autoCalcWidth; }
    void SetAutoCalcWidth(bool autoCalc);
    // The url of the link clicked last ("link" notification).
    const std::wstring& GetClickedLink() const { return m_clickedLink; }

    Size EstimateSize(Size available) override;
    void SetAttribute(const std::wstring& name, const std::wstring& value) override;
    void DoEvent(TEventUI& event) override;
    void PaintText(cairo_t* cr) override;

protected:
    // Paints the text in `color`.
    void PaintTextIn(cairo_t* cr, Color color);
    // The colour the text is drawn in for the current state.
    virtual Color CurrentTextColor() const;

    unsigned m_textStyle = DT_VCENTER | DT_SINGLELINE;
    Color m_textColor = 0;
    Color m_disabledTextColor = 0;
    int m_font = -1;
    Rect m_textPadding;
    bool m_showHtml = false;
    bool m_autoCalcWidth = false;
    TextLayout m_layout;
    std::wstring m_clickedLink;
};

}  // namespace ui

// A label whose text moves from the right edge to the left, one step per
// paint, and can report the end of each pass ("winrollstop").
#pragma once

#include "platform/uikit/LabelUI.h"

namespace ui {

class CScrollTextUI : public CLabelUI {
public:
    ~CScrollTextUI() override;
    std::wstring GetClass() const override { return L"RollTextUI"; }
    void* GetInterface(std::wstring_view name) override;
    // A new layout starts the text over from the right edge.
    void SetPos(Rect rc, bool needInvalidate = true) override;
    void PaintText(cairo_t* cr) override;

    void setRollOnce(bool rollOnce) { m_rollOnce = rollOnce ? 1 : 0; }
    int getOffset() const { return m_offset; }
    int getTextLength() const { return m_textLength; }

private:
    int m_offset = 0;
    int m_textLength = 0;
    int m_step = 1;
    int m_rollOnce = 0;
};

}  // namespace ui

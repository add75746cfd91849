// A label for longer text: wraps at word boundaries and starts at the top.
#pragma once

#include "platform/uikit/LabelUI.h"

namespace ui {

class CTextUI : public CLabelUI {
public:
    CTextUI();

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
};

}  // namespace ui

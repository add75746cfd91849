// The tab layout under the program's own class name: it lays out and behaves
// exactly as the kit's tab layout (it does not slide).
#pragma once

#include "platform/uikit/TabLayoutUI.h"

namespace ui {

class CSliderTabLayoutUI : public CTabLayoutUI {
public:
    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
};

}  // namespace ui

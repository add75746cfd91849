// Places its children left to right.
#pragma once

#include "platform/uikit/ContainerUI.h"

namespace ui {

class CHorizontalLayoutUI : public CContainerUI {
public:
    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    void SetPos(Rect rc, bool needInvalidate = true) override;
};

}  // namespace ui

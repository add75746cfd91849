// Places its children in a grid, row by row.
#pragma once

#include "platform/uikit/ContainerUI.h"

namespace ui {

class CTileLayoutUI : public CContainerUI {
public:
    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    int GetColumns() const { return m_columns; }
    void SetColumns(int columns);
    Size GetItemSize() const { return m_itemSize; }
    void SetItemSize(Size size);

    void SetPos(Rect rc, bool needInvalidate = true) override;
    void SetAttribute(const std::wstring& name, const std::wstring& value) override;

private:
    // Zero: as many columns as the item width allows, or one when no item width is set.
    int m_columns = 0;
    // A width or height of zero or less is taken from the area or from the tallest child.
    Size m_itemSize;
};

}  // namespace ui

// The room window's user list: a virtual list whose rows are room users.
#pragma once

#include <memory>

#include "controls/StuDataConverter.h"
#include "controls/VListUI.h"

class CVirtualItemsUI : public CVBaseListUI {
public:
    CVirtualItemsUI();
    explicit CVirtualItemsUI(CAppContext& context);
    ~CVirtualItemsUI() override;

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

private:
    std::unique_ptr<CStuDataConverter> m_converter;
};

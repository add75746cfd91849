// The item store and the row provider of the virtual list: the store holds
// plain item pointers (never owned) and the selection as row indices; the
// provider tells row heights and builds and fills row controls.
#pragma once

#include <vector>

#include "platform/uikit/UIBase.h"

namespace ui {
class CControlUI;
}

class IVListDataSource {
public:
    // Negative, zero or positive as the first item sorts before, with or
    // after the second; the pointers point at item pointers.
    using Compare = int (*)(void* context, const void* first, const void* second);

    virtual ~IVListDataSource() = default;
    virtual int getCount() const = 0;
    // Drops the indices already selected and appends the rest; returns how
    // many were appended.
    virtual int addToSelection(std::vector<int> indices) = 0;
    // Returns the number of indices given.
    virtual int removeFromSelection(const std::vector<int>& indices) = 0;
    virtual int setSelection(const std::vector<int>& indices) = 0;
    virtual int selectAll() = 0;
    virtual void clearSelection() = 0;
    virtual bool isSelected(int index) const = 0;
    // Null out of range.
    virtual void* getItemAt(int index) const = 0;
    virtual const std::vector<int>& getSelection() const = 0;
    virtual void addItem(void* item) = 0;
    // False (nothing inserted) for a position outside 0..count.
    virtual bool insertItem(int index, void* item) = 0;
    virtual bool removeItemAt(int index) = 0;
    virtual void removeAllItems() = 0;
    // False without a compare function; otherwise sorts and clears the
    // selection.
    virtual bool sortItems(Compare compare, void* context) = 0;
};

class CVListDataSource : public IVListDataSource {
public:
    int getCount() const override;
    int addToSelection(std::vector<int> indices) override;
    int removeFromSelection(const std::vector<int>& indices) override;
    int setSelection(const std::vector<int>& indices) override;
    int selectAll() override;
    void clearSelection() override;
    bool isSelected(int index) const override;
    void* getItemAt(int index) const override;
    const std::vector<int>& getSelection() const override;
    void addItem(void* item) override;
    bool insertItem(int index, void* item) override;
    bool removeItemAt(int index) override;
    void removeAllItems() override;
    bool sortItems(Compare compare, void* context) override;

private:
    std::vector<void*> m_items;
    std::vector<int> m_selection;
};

class IVListDataConverter {
public:
    virtual ~IVListDataConverter() = default;
    // Writes the row's height into size.cy.
    virtual void getItemSize(int index, ui::Size& size) = 0;
    // A new, unfilled row control.
    virtual ui::CControlUI* createRow(int index, void* item) = 0;
    virtual void fillRow(int index, void* item, ui::CControlUI* row) = 0;
};

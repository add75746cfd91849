/*
 * Keeps the virtual list's items as plain pointers and its selection as a list of indices in the
 * order they were added. insertItem and removeItemAt leave the selection indices as they are,
 * while sortItems clears them.
 */
#include "controls/VListDataSource.h"

#include <algorithm>
#include <numeric>

int CVListDataSource::getCount() const { return static_cast<int>(m_items.size()); }

int CVListDataSource::addToSelection(std::vector<int> indices) {
    // Only indices that are already selected are dropped, not repeats within the input. E.g. a
    // selection of {1} and input {1, 2} appends 2 and returns 1.
    std::erase_if(indices, [this](int index) { return isSelected(index); });
    m_selection.insert(m_selection.end(), indices.begin(), indices.end());
    return static_cast<int>(indices.size());
}

int CVListDataSource::removeFromSelection(const std::vector<int>& indices) {
    // Every occurrence is removed; the count returned is of the indices given, whether or not they
    // were selected.
    for (int index : indices) std::erase(m_selection, index);
    return static_cast<int>(indices.size());
}

int CVListDataSource::setSelection(const std::vector<int>& indices) {
    m_selection = indices;
    return static_cast<int>(m_selection.size());
}

int CVListDataSource::selectAll() {
    m_selection.resize(m_items.size());
    // E.g. 3 items give the selection {0, 1, 2}.
    std::iota(m_selection.begin(), m_selection.end(), 0);
    return static_cast<int>(m_selection.size());
}

// Emptied lists let their storage go: a crowded room's list is emptied when
// the room is left.
void CVListDataSource::clearSelection() { m_selection = std::vector<int>(); }

bool CVListDataSource::isSelected(int index) const {
    return std::find(m_selection.begin(), m_selection.end(), index) != m_selection.end();
}

void* CVListDataSource::getItemAt(int index) const {
    // Out-of-range indices, negative ones included, give null.
    return index >= 0 && index < getCount() ? m_items[static_cast<size_t>(index)] : nullptr;
}

const std::vector<int>& CVListDataSource::getSelection() const { return m_selection; }

void CVListDataSource::addItem(void* item) { m_items.push_back(item); }

bool CVListDataSource::insertItem(int index, void* item) {
    if (index < 0 || index > getCount()) return false;
    m_items.insert(m_items.begin() + index, item);
    return true;
}

bool CVListDataSource::removeItemAt(int index) {
    if (index < 0 || index >= getCount()) return false;
    m_items.erase(m_items.begin() + index);
    return true;
}

void CVListDataSource::removeAllItems() { m_items = std::vector<void*>(); }

bool CVListDataSource::sortItems(Compare compare, void* context) {
    if (!compare) return false;
    // The comparator gets the addresses of the two item pointers; only a negative result counts as
    // less.
    std::sort(m_items.begin(), m_items.end(),
              [compare, context](void* const& a, void* const& b) { return compare(context, &a, &b) < 0; });
    // Sorting moves items away from their indices, so the selection is emptied rather than left
    // pointing at other items.
    m_selection.clear();
    return true;
}

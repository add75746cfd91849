// What the item views share: their content is layout text composed at run
// time from the records they are given, parsed by the kit's dialog builder
// and added to the view. A view's first load fixes its layout (the builder
// keeps that parse); new records reach a loaded view as rows that replace
// those of its item container.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/uikit/DialogBuilder.h"
#include "platform/uikit/UIlib.h"

namespace itemview {

// Called with true once a view shows what it was given.
using Continuation = std::function<void(bool)>;
// Receives the rows text a row builder composed.
using Sink = std::function<void(const std::wstring&)>;

// Text fit for an attribute value or element text of layout text: the
// characters that end or start markup are written as entities, so records
// from a service can never add or change controls.
std::wstring escape(std::wstring_view text);
// A whole layout text: the XML declaration, then `body` in a Window element.
std::wstring document(const std::wstring& body);

}  // namespace itemview

// A container view whose content is layout text. Each subclass keeps one
// class-wide text (the last one built for the class) and names its item
// container.
class CItemViewUI : public ui::CContainerUI {
public:
    ~CItemViewUI() override;

    // Builds the view's children: from the instance's first parse when there
    // is one, else from the class-wide text; then finds the item container.
    void loadLayout();
    // Replaces the rows of the item container with `rows` (layout elements
    // without a Window around them) and calls `done` with true; nothing, and
    // no call, before the container was found.
    void reloadRows(const std::wstring& rows, const itemview::Continuation& done);

    ui::CContainerUI* itemContainer() const { return m_container; }
    bool hasParse() const { return m_builder.HasDocument(); }

protected:
    // `containerName` empty: the view has no item container. `removeOnLoad`:
    // loadLayout first removes the present children.
    CItemViewUI(ui::CPaintManagerUI& manager, std::wstring containerName, bool removeOnLoad);
    // The class-wide layout text.
    virtual const std::wstring& classText() const = 0;

    ui::CPaintManagerUI& m_manager;

private:
    ui::CDialogBuilder m_builder;
    std::wstring m_containerName;
    bool m_removeOnLoad;
    ui::CContainerUI* m_container = nullptr;
};

// An item view without an item container whose layout text is one for the
// whole class `View`: its buildLayout composes it, every instance loads it.
template <class View>
class CClassLayoutViewUI : public CItemViewUI {
public:
    static const std::wstring& layoutText() { return s_layout; }

protected:
    explicit CClassLayoutViewUI(ui::CPaintManagerUI& manager) : CItemViewUI(manager, L"", true) {}
    const std::wstring& classText() const override { return s_layout; }

    static inline std::wstring s_layout;
};

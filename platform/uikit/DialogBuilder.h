// Builds a control tree from skin layout XML.
//
// The root element is `Window` (its attributes describe the window: size,
// caption, mininfo, maxinfo, roundcorner, ...); directly inside it `Font`,
// `Default` and `Image` elements set up the window's fonts, default
// attribute lists and pictures; `Include` (attributes source and count)
// builds another layout file in place. Every other element creates a
// control: first from the kit's own element names, then from the creators
// registered with RegisterControl, then through the builder callback. An
// element nobody knows fails the build, and the error names it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/uikit/Markup.h"

namespace pugi {
class xml_node;
}

namespace ui {

class CControlUI;
class CPaintManagerUI;

class IDialogBuilderCallback {
public:
    virtual ~IDialogBuilderCallback() = default;
    // A control for an element name the kit does not know, or nullptr.
    virtual CControlUI* CreateControl(const std::wstring& pstrClass) = 0;
};

using ControlCreator = std::function<CControlUI*()>;

class CDialogBuilder {
public:
    CDialogBuilder();
    ~CDialogBuilder();
    CDialogBuilder(const CDialogBuilder&) = delete;
    CDialogBuilder& operator=(const CDialogBuilder&) = delete;

    // Adds an element name for every builder of the process (names are
    // compared case-sensitively). A later registration of a name replaces
    // the earlier one.
    static void RegisterControl(const std::wstring& elementName, ControlCreator creator);
    static void UnregisterControl(const std::wstring& elementName);

    // `xml` is layout text when it starts with '<', else a skin file name.
    // With a parent, every top-level control is added to it; the first one
    // is returned. nullptr on failure (see GetLastErrorMessage).
    CControlUI* Create(const std::wstring& xml, IDialogBuilderCallback* callback = nullptr,
                       CPaintManagerUI* manager = nullptr, CControlUI* parent = nullptr);
    // Builds again from the document of the last successful Create.
    CControlUI* Create(IDialogBuilderCallback* callback = nullptr, CPaintManagerUI* manager = nullptr,
                       CControlUI* parent = nullptr);

    CMarkup* GetMarkup() { return &m_markup; }
    bool HasDocument() const { return m_markup.IsValid(); }
    const std::wstring& GetLastErrorMessage() const { return m_error; }

private:
    CControlUI* Parse(const pugi::xml_node& node, CControlUI* parent, CPaintManagerUI* manager, bool& failed);
    CControlUI* CreateByName(const std::wstring& name);
    void ApplyWindowElement(const pugi::xml_node& window, CPaintManagerUI* manager);

    CMarkup m_markup;
    IDialogBuilderCallback* m_callback = nullptr;
    std::wstring m_error;
};

}  // namespace ui

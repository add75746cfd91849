/*
 * Builds a control tree from layout markup. Create loads the document from text or a file, applies
 * a root Window element's settings to the paint manager and hands its children to Parse. Parse
 * walks the elements in order, creating each control (kit table first, then the process-wide
 * registry, then the callback), then applies the manager's default attribute list for that element
 * and the element's own attributes, builds the children into it and adds it to the parent. An
 * Include element runs a separate builder in place. A failure anywhere sets a shared flag that
 * unwinds the recursion, and m_error holds its message.
 */
#include "platform/uikit/DialogBuilder.h"

#include <map>
#include <pugixml.hpp>

#include "platform/uikit/AttributeParser.h"
#include "platform/uikit/ButtonUI.h"
#include "platform/uikit/ComboUI.h"
#include "platform/uikit/ContainerUI.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/EditUI.h"
#include "platform/uikit/HorizontalLayoutUI.h"
#include "platform/uikit/LabelUI.h"
#include "platform/uikit/ListUI.h"
#include "platform/uikit/MenuUI.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/ProgressUI.h"
#include "platform/uikit/RichEditUI.h"
#include "platform/uikit/ScrollBarUI.h"
#include "platform/uikit/SliderUI.h"
#include "platform/uikit/TabLayoutUI.h"
#include "platform/uikit/TextUI.h"
#include "platform/uikit/TileLayoutUI.h"
#include "platform/uikit/VerticalLayoutUI.h"
#include "platform/win/TextCodec.h"

namespace ui {
namespace {

// A function-local static is built on first use, so a RegisterControl call made while other static
// objects are still being set up still finds the map.
std::map<std::wstring, ControlCreator>& Registry() {
    static std::map<std::wstring, ControlCreator> registry;
    return registry;
}

std::wstring Wide(const char* utf8) { return win::Utf8ToWide(utf8); }

CControlUI* CreateKitControl(const std::wstring& name) {
    // Both Option and CheckBox make a COptionUI. CreateByName looks here before the registry, so a
    // registered creator can never replace one of these names.
    static const std::map<std::wstring, ControlCreator> kit = {
        {L"Control", [] { return new CControlUI; }},
        {L"Container", [] { return new CContainerUI; }},
        {L"VerticalLayout", [] { return new CVerticalLayoutUI; }},
        {L"HorizontalLayout", [] { return new CHorizontalLayoutUI; }},
        {L"TabLayout", [] { return new CTabLayoutUI; }},
        {L"TileLayout", [] { return new CTileLayoutUI; }},
        {L"Label", [] { return new CLabelUI; }},
        {L"Text", [] { return new CTextUI; }},
        {L"Button", [] { return new CButtonUI; }},
        {L"Option", [] { return new COptionUI; }},
        {L"CheckBox", [] { return new COptionUI; }},
        {L"Progress", [] { return new CProgressUI; }},
        {L"Slider", [] { return new CSliderUI; }},
        {L"ScrollBar", [] { return new CScrollBarUI; }},
        {L"Edit", [] { return new CEditUI; }},
        {L"RichEdit", [] { return new CRichEditUI; }},
        {L"Combo", [] { return new CComboUI; }},
        {L"List", [] { return new CListUI; }},
        {L"ListLabelElement", [] { return new CListLabelElementUI; }},
        {L"ListContainerElement", [] { return new CListContainerElementUI; }},
        {L"ListHeader", [] { return new CListHeaderUI; }},
        {L"ListHeaderItem", [] { return new CListHeaderItemUI; }},
        {L"Menu", [] { return new CMenuUI; }},
        {L"MenuElement", [] { return new CMenuElementUI; }},
    };
    auto it = kit.find(name);
    // An unknown name gives nullptr, so the caller can try the next source.
    return it == kit.end() ? nullptr : it->second();
}

}  // namespace

CDialogBuilder::CDialogBuilder() = default;
CDialogBuilder::~CDialogBuilder() = default;

void CDialogBuilder::RegisterControl(const std::wstring& elementName, ControlCreator creator) {
    Registry()[elementName] = std::move(creator);
}

void CDialogBuilder::UnregisterControl(const std::wstring& elementName) { Registry().erase(elementName); }

CControlUI* CDialogBuilder::Create(const std::wstring& xml, IDialogBuilderCallback* callback, CPaintManagerUI* manager,
                                   CControlUI* parent) {
    m_error.clear();
    // An empty string does not start with '<', so it is treated as a file name.
    bool loaded = !xml.empty() && xml[0] == L'<' ? m_markup.Load(std::wstring_view(xml)) : m_markup.LoadFromFile(xml);
    if (!loaded) {
        m_error = m_markup.GetLastErrorMessage();
        return nullptr;
    }
    return Create(callback, manager, parent);
}

CControlUI* CDialogBuilder::Create(IDialogBuilderCallback* callback, CPaintManagerUI* manager, CControlUI* parent) {
    m_error.clear();
    if (!m_markup.IsValid()) {
        m_error = L"No layout document";
        return nullptr;
    }
    m_callback = callback;
    pugi::xml_node root = m_markup.GetRoot();
    // Window attributes reach the window only when a manager is given; without one they are
    // skipped.
    if (std::string_view(root.name()) == "Window" && manager) ApplyWindowElement(root, manager);
    // A document whose root is a control rather than a Window builds that
    // control.
    pugi::xml_node start = std::string_view(root.name()) == "Window" ? root : root.parent();
    bool failed = false;
    CControlUI* result = Parse(start, parent, manager, failed);
    if (failed) {
        // Without a parent, the partly built tree belongs to no one and is freed. With a parent,
        // the controls already added stay in it.
        if (!parent) delete result;
        return nullptr;
    }
    // Finding no control is an error even though nothing failed, e.g. a Window holding only Font
    // and Default elements.
    if (!result) m_error = L"The layout holds no control";
    return result;
}

void CDialogBuilder::ApplyWindowElement(const pugi::xml_node& window, CPaintManagerUI* manager) {
    for (pugi::xml_attribute attr : window.attributes()) {
        std::wstring name = Wide(attr.name());
        std::wstring value = Wide(attr.value());
        // Every attribute is passed on raw first; the names below are also turned into typed
        // settings.
        manager->SetWindowAttribute(name, value);
        if (name == L"size") {
            manager->SetInitSize(ParseSize(value));
        } else if (name == L"caption") {
            manager->SetCaptionRect(ParseRect(value));
        } else if (name == L"mininfo") {
            manager->SetMinInfo(ParseSize(value));
        } else if (name == L"maxinfo") {
            manager->SetMaxInfo(ParseSize(value));
        } else if (name == L"roundcorner") {
            manager->SetRoundCorner(ParseSize(value));
        } else if (name == L"defaultfontcolor") {
            // A colour that does not parse leaves the manager's current default unchanged.
            if (auto color = ParseColor(value)) manager->SetDefaultFontColor(*color);
        } else if (name == L"disabledfontcolor") {
            if (auto color = ParseColor(value)) manager->SetDefaultDisabledColor(*color);
        }
    }
    for (pugi::xml_node child : window.children()) {
        std::string_view element = child.name();
        if (element == "Font") {
            // Missing attributes fall back to id -1, size 12 and false for every flag.
            manager->AddFont(child.attribute("id").as_int(-1), Wide(child.attribute("name").as_string()),
                             child.attribute("size").as_int(12), child.attribute("bold").as_bool(),
                             child.attribute("underline").as_bool(), child.attribute("italic").as_bool(),
                             child.attribute("default").as_bool());
        } else if (element == "Default") {
            manager->AddDefaultAttributeList(Wide(child.attribute("name").as_string()),
                                             Wide(child.attribute("value").as_string()));
        }
    }
}

CControlUI* CDialogBuilder::CreateByName(const std::wstring& name) {
    if (CControlUI* control = CreateKitControl(name)) return control;
    auto it = Registry().find(name);
    if (it != Registry().end()) {
        // A registered creator that returns nullptr lets the callback have a try.
        if (CControlUI* control = it->second()) return control;
    }
    if (m_callback) return m_callback->CreateControl(name);
    return nullptr;
}

CControlUI* CDialogBuilder::Parse(const pugi::xml_node& node, CControlUI* parent, CPaintManagerUI* manager,
                                  bool& failed) {
    CControlUI* first = nullptr;
    // The container view is null when the parent cannot hold children; the branch at the end of
    // the loop relies on this.
    auto* container = parent ? static_cast<CContainerUI*>(parent->GetInterface(L"IContainer")) : nullptr;
    for (pugi::xml_node child : node.children()) {
        // Text, comments and other non-element nodes are skipped.
        if (child.type() != pugi::node_element) continue;
        std::wstring name = Wide(child.name());
        // These are window resources, read by ApplyWindowElement rather than built as controls.
        if (name == L"Image" || name == L"Font" || name == L"Default") continue;
        if (name == L"Include") {
            // Each of the `count` copies comes from a fresh builder sharing this builder's
            // callback, manager and parent. A count of 0 or less builds nothing.
            int count = child.attribute("count").as_int(1);
            std::wstring source = Wide(child.attribute("source").as_string());
            for (int i = 0; i < count; ++i) {
                CDialogBuilder included;
                CControlUI* control = included.Create(source, m_callback, manager, parent);
                if (!control) {
                    // The included builder's own message is nested after the source, so an error
                    // inside a chain of includes keeps its full path.
                    m_error = L"Include \"" + source + L"\": " + included.GetLastErrorMessage();
                    failed = true;
                    return first;
                }
                if (!first) first = control;
            }
            continue;
        }
        CControlUI* control = CreateByName(name);
        if (!control) {
            m_error = L"Unknown layout element <" + name + L">";
            failed = true;
            return first;
        }
        if (manager) {
            // Defaults are applied before the element's attributes, so a value written on the
            // element wins.
            if (const std::wstring* defaults = manager->GetDefaultAttributeList(name))
                control->ApplyAttributeList(*defaults);
        }
        // Attributes are applied in document order; a later one can override an earlier one that
        // sets the same property.
        for (pugi::xml_attribute attr : child.attributes()) {
            const std::wstring attribute = Wide(attr.name());
            // A list or combo row marked "selected" is the row its owner
            // starts with once the row is added.
            if (CListElement* row = attribute == L"selected" ? AsListElement(control) : nullptr)
                row->SetSelectedFlag(ParseBool(Wide(attr.value())));
            else
                control->SetAttribute(attribute, Wide(attr.value()));
        }
        // Children are built into the control before it is added to its own parent, so a whole
        // subtree is attached at once.
        if (child.first_child()) {
            Parse(child, control, manager, failed);
            if (failed) {
                // The failed subtree is never added to the parent, so it is freed here.
                delete control;
                return first;
            }
        }
        if (container) {
            container->Add(control);
        } else if (parent) {
            // Children of a control that holds none are dropped.
            delete control;
            continue;
        }
        if (!first) first = control;
        // With no parent there is nothing to add further controls to, so the loop ends after the
        // first.
        if (!parent) {
            // Without a parent only the first top-level control is built.
            break;
        }
    }
    return first;
}

}  // namespace ui

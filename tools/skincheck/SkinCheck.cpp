/*
 * Runs the skin checks. checkAll sets up the UI kit and checks the pictures that the client's code
 * names. It then builds each layout under skin/ in sorted order, each with a fresh paint manager.
 * A layout that fails to build gets one line from the builder's error. A layout that builds goes
 * to CheckPictures, CheckGlyphs, CheckFit and the kit's CutTexts. One PictureCheck serves the code
 * and every layout, so each picture's size is loaded once.
 */
#include "tools/skincheck/SkinCheck.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "client/pc_client/controls/ClientElements.h"
#include "client/pc_client/controls/ClientKit.h"
#include "client/pc_client/controls/EncipheredSkinReader.h"
#include "platform/uikit/ContainerUI.h"
#include "platform/uikit/DialogBuilder.h"
#include "platform/uikit/GlyphCoverage.h"
#include "platform/uikit/TextFit.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/AttributeParser.h"
#include "tools/skincheck/CodePictures.h"
#include "tools/skincheck/PictureCheck.h"
#include "platform/win/TextCodec.h"

namespace {

namespace fs = std::filesystem;

// Stands in for the windows' own element factories.
class WindowElements : public ui::IDialogBuilderCallback {
public:
    // Holds a reference, so the set must outlive this object; checkAll passes its own member.
    explicit WindowElements(const std::set<std::wstring>& names) : m_names(names) {}
    ui::CControlUI* CreateControl(const std::wstring& name) override {
        // Each listed name becomes an empty container; any other name gets nullptr from here.
        return m_names.count(name) ? new ui::CContainerUI : nullptr;
    }

private:
    const std::set<std::wstring>& m_names;
};

std::string Named(ui::CControlUI& control) {
    // An unnamed control is shown by its class in parentheses.
    const std::wstring name = control.GetName().empty() ? L"(" + control.GetClass() + L")" : control.GetName();
    return win::WideToUtf8(name);
}

std::string CodePoints(const std::wstring& characters) {
    std::string listed;
    for (wchar_t ch : characters) {
        char point[16];
        // Each character becomes U+ and at least four upper-case hex digits, separated by spaces:
        // 0x41 and 0x3A9 give "U+0041 U+03A9".
        std::snprintf(point, sizeof point, "%sU+%04X", listed.empty() ? "" : " ", static_cast<unsigned>(ch));
        listed += point;
    }
    return listed;
}

// A line for every text and tool tip of the tree that holds a character no
// installed font draws (it would show as a box).
void CheckGlyphs(ui::CControlUI& root, const std::string& layout, std::vector<std::string>& problems) {
    root.FindControl(
        [&](ui::CControlUI* control) -> ui::CControlUI* {
            // Text and tool tip are checked separately, so one control can give two lines.
            for (const std::wstring& text : {control->GetText(), control->GetToolTip()}) {
                const std::wstring missing = ui::UndrawableCharacters(text);
                if (missing.empty()) continue;
                problems.push_back(layout + ": " + Named(*control) + " \"" + win::WideToUtf8(text) +
                                   "\": no installed font draws " + CodePoints(missing));
            }
            // Returning nullptr marks no control as found; the search serves only to visit the
            // controls.
            return nullptr;
        },
        ui::UIFIND_ALL);
}

// Whether a control lies in a container that scrolls: it may reach past the
// window, shown by scrolling.
bool InScrolledContainer(ui::CControlUI* control) {
    for (ui::CControlUI* parent = control->GetParent(); parent; parent = parent->GetParent()) {
        // Any ancestor counts, not just the direct parent, as long as it is a container with
        // either scroll bar.
        auto* container = static_cast<ui::CContainerUI*>(parent->GetInterface(L"IContainer"));
        if (container && (container->GetVerticalScrollBar() || container->GetHorizontalScrollBar())) return true;
    }
    return false;
}

// A line for every shown control that the window's edge cuts, the layout
// laid out at the window's own size.
void CheckFit(ui::CControlUI& root, ui::Size size, const std::string& layout, std::vector<std::string>& problems) {
    // A layout without a positive initial size is skipped.
    if (size.cx <= 0 || size.cy <= 0) return;
    // Laying the root out at the window's size gives each control the position that is judged
    // below.
    root.SetPos({0, 0, size.cx, size.cy}, false);
    root.FindControl(
        [&](ui::CControlUI* control) -> ui::CControlUI* {
            const ui::Rect& rc = control->GetPos();
            // Zero-sized, floating and scrolled controls are not judged.
            if (rc.GetWidth() <= 0 || rc.GetHeight() <= 0 || control->IsFloat() || InScrolledContainer(control))
                return nullptr;
            // Only the right and bottom edges are compared: in a 400x300 window, a control at
            // 10,10,420,40 is reported but one at -5,0,50,20 is not.
            if (rc.right > size.cx || rc.bottom > size.cy)
                problems.push_back(layout + ": " + Named(*control) + " at " + std::to_string(rc.left) + "," +
                                   std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
                                   std::to_string(rc.bottom) + " is cut by the window's edge at " +
                                   std::to_string(size.cx) + "," + std::to_string(size.cy));
            return nullptr;
        },
        ui::UIFIND_VISIBLE);
}

bool IsPictureAttribute(std::wstring name) {
    // The name is taken by value so it can be lowered in place; "bkimage", "NormalImage" and
    // "image" all count.
    std::transform(name.begin(), name.end(), name.begin(), ::towlower);
    return name.size() >= 5 && name.compare(name.size() - 5, 5, L"image") == 0;
}

// A line for every picture the layout names (its controls' picture
// attributes, also those its defaults give) that is not installed or whose
// piece lies outside it.
void CheckPictures(const fs::path& layout, const std::string& name, PictureCheck& check,
                   std::vector<std::string>& problems) {
    std::string xml;
    std::wstring error;
    pugi::xml_document document;
    // A layout that cannot be read or parsed here is skipped without a line.
    if (!ui::EncipheredSkinReader::readEnciphered(layout.wstring(), xml, error) ||
        !document.load_buffer(xml.data(), xml.size()))
        return;
    for (const pugi::xpath_node& node : document.select_nodes("//*")) {
        for (const pugi::xml_attribute& attribute : node.node().attributes()) {
            const std::wstring key = win::Utf8ToWide(attribute.name());
            const std::wstring value = win::Utf8ToWide(attribute.value());
            if (IsPictureAttribute(key)) check.checkDescription(value, name, problems);
            // A value attribute holds an attribute list of its own, as defaults carry, and the
            // picture attributes inside it are checked too.
            if (key != L"value") continue;
            for (const auto& [inner, innerValue] : ui::ParseAttributeList(value))
                if (IsPictureAttribute(inner)) check.checkDescription(innerValue, name, problems);
        }
    }
}

bool IsLayout(const fs::path& file) {
    std::string extension = file.extension().string();
    // Compared case-insensitively, so .XML counts too.
    std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
    return extension == ".xml";
}

}  // namespace

SkinCheck::SkinCheck(fs::path installRoot, std::set<std::wstring> windowElements, fs::path codeFolder)
    : m_root(std::move(installRoot)),
      m_windowElements(std::move(windowElements)),
      m_codeFolder(std::move(codeFolder)) {}

int SkinCheck::checkAll(std::vector<std::string>& problems) const {
    fs::path skin = m_root / "skin";
    // The kit is set up before the skin folder is tested, so this runs even for an installation
    // without one.
    ui::ClientKit::setUp((m_root / "Bin" / "skincheck").wstring());
    // Each layout is later passed to the builder by its path relative to this folder.
    ui::CPaintManagerUI::SetResourcePath(skin.wstring() + L"/");
    std::error_code error;
    // A missing skin folder returns 0 with no problem, and the code's pictures go unchecked.
    if (!fs::is_directory(skin, error)) return 0;
    std::vector<fs::path> layouts;
    for (const auto& entry : fs::recursive_directory_iterator(skin, error)) {
        if (entry.is_regular_file() && IsLayout(entry.path())) layouts.push_back(entry.path());
    }
    std::sort(layouts.begin(), layouts.end());
    WindowElements callback(m_windowElements);
    PictureCheck pictures(skin);
    // The code's problems come before any layout's problems.
    if (!m_codeFolder.empty()) CheckCodePictures(m_codeFolder, pictures, problems);
    int checked = 0;
    for (const fs::path& layout : layouts) {
        // A fresh manager and builder per layout keep one layout's state out of the next.
        ui::CPaintManagerUI manager;
        ui::CDialogBuilder builder;
        // Declared after manager, root is destroyed before it at the end of each pass.
        std::unique_ptr<ui::CControlUI> root(
            builder.Create(layout.lexically_relative(skin).wstring(), &callback, &manager));
        // Layouts that fail to build still count as checked.
        ++checked;
        // Problems name the layout relative to the install root, so they begin with skin/.
        const std::string name = layout.lexically_relative(m_root).string();
        if (!root) {
            problems.push_back(name + ": " +
                               win::WideToUtf8(ui::ClientElements::explainLayoutError(builder.GetLastErrorMessage())));
            continue;
        }
        // The texts are measured with the layout's own fonts.
        root->SetManager(&manager, nullptr, false);
        CheckPictures(layout, name, pictures, problems);
        CheckGlyphs(*root, name, problems);
        CheckFit(*root, manager.GetInitSize(), name, problems);
        for (const std::string& cut : ui::CutTexts(*root)) problems.push_back(name + ": " + cut);
    }
    return checked;
}

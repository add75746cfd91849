#include "tools/skincheck/SkinCheck.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "client/pc_client/controls/ClientElements.h"
#include "client/pc_client/controls/ClientKit.h"
#include "platform/uikit/ContainerUI.h"
#include "platform/uikit/DialogBuilder.h"
#include "platform/uikit/GlyphCoverage.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/win/TextCodec.h"

namespace {

namespace fs = std::filesystem;

// Stands in for the windows' own element factories.
class WindowElements : public ui::IDialogBuilderCallback {
public:
    explicit WindowElements(const std::set<std::wstring>& names) : m_names(names) {}
    ui::CControlUI* CreateControl(const std::wstring& name) override {
        return m_names.count(name) ? new ui::CContainerUI : nullptr;
    }

private:
    const std::set<std::wstring>& m_names;
};

std::string CodePoints(const std::wstring& characters) {
    std::string listed;
    for (wchar_t ch : characters) {
        char point[16];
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
            for (const std::wstring& text : {control->GetText(), control->GetToolTip()}) {
                const std::wstring missing = ui::UndrawableCharacters(text);
                if (missing.empty()) continue;
                problems.push_back(layout + ": " + win::WideToUtf8(control->GetName()) + " \"" +
                                   win::WideToUtf8(text) + "\": no installed font draws " + CodePoints(missing));
            }
            return nullptr;
        },
        ui::UIFIND_ALL);
}

bool IsLayout(const fs::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
    return extension == ".xml";
}

}  // namespace

SkinCheck::SkinCheck(fs::path installRoot, std::set<std::wstring> windowElements)
    : m_root(std::move(installRoot)), m_windowElements(std::move(windowElements)) {}

int SkinCheck::checkAll(std::vector<std::string>& problems) const {
    fs::path skin = m_root / "skin";
    ui::ClientKit::setUp((m_root / "Bin" / "skincheck").wstring());
    ui::CPaintManagerUI::SetResourcePath(skin.wstring() + L"/");
    std::error_code error;
    if (!fs::is_directory(skin, error)) return 0;
    std::vector<fs::path> layouts;
    for (const auto& entry : fs::recursive_directory_iterator(skin, error)) {
        if (entry.is_regular_file() && IsLayout(entry.path())) layouts.push_back(entry.path());
    }
    std::sort(layouts.begin(), layouts.end());
    WindowElements callback(m_windowElements);
    int checked = 0;
    for (const fs::path& layout : layouts) {
        ui::CPaintManagerUI manager;
        ui::CDialogBuilder builder;
        std::unique_ptr<ui::CControlUI> root(builder.Create(layout.lexically_relative(skin).wstring(), &callback, &manager));
        ++checked;
        const std::string name = layout.lexically_relative(m_root).string();
        if (!root) {
            problems.push_back(name + ": " +
                               win::WideToUtf8(ui::ClientElements::explainLayoutError(builder.GetLastErrorMessage())));
            continue;
        }
        CheckGlyphs(*root, name, problems);
    }
    return checked;
}

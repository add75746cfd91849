/*
 * Turns record text into layout text the dialog builder can parse, and builds an item view's
 * children from it. loadLayout runs first and finds the item container; reloadRows needs that
 * container and swaps its rows for newly composed ones.
 */
#include "controls/ItemView.h"

namespace itemview {

// Each markup character grows into its entity, so "a<b" becomes "a&lt;b"; the reserve covers only
// the unescaped length.
std::wstring escape(std::wstring_view text) {
    std::wstring escaped;
    escaped.reserve(text.size());
    for (wchar_t c : text) {
        switch (c) {
            case L'&':
                escaped += L"&amp;";
                break;
            case L'<':
                escaped += L"&lt;";
                break;
            case L'>':
                escaped += L"&gt;";
                break;
            case L'"':
                escaped += L"&quot;";
                break;
            case L'\'':
                escaped += L"&apos;";
                break;
            default:
                // Control characters cannot stand in XML 1.0 text.
                if (c < L' ' && c != L'\t' && c != L'\n' && c != L'\r')
                    escaped += L' ';
                else
                    escaped += c;
        }
    }
    return escaped;
}

std::wstring document(const std::wstring& body) {
    return L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Window>" + body + L"</Window>";
}

}  // namespace itemview

CItemViewUI::CItemViewUI(ui::CPaintManagerUI& manager, std::wstring containerName, bool removeOnLoad)
    : m_manager(manager), m_containerName(std::move(containerName)), m_removeOnLoad(removeOnLoad) {}

CItemViewUI::~CItemViewUI() = default;

void CItemViewUI::loadLayout() {
    if (m_removeOnLoad) RemoveAll();
    // The first load parses the class text and the builder keeps it; later loads rebuild from that
    // parse, so a newer class text does not reach an instance already loaded.
    ui::CControlUI* root = m_builder.HasDocument() ? m_builder.Create(nullptr, &m_manager)
                                                   : m_builder.Create(classText(), nullptr, &m_manager);
    if (!root) return;
    Add(root);
    if (m_containerName.empty()) return;
    ui::CControlUI* found = m_manager.FindSubControlByName(this, m_containerName);
    // A found control that is not a container leaves m_container null, and reloadRows then does
    // nothing.
    m_container = found ? static_cast<ui::CContainerUI*>(found->GetInterface(L"IContainer")) : nullptr;
}

void CItemViewUI::reloadRows(const std::wstring& rows, const itemview::Continuation& done) {
    if (!m_container) return;
    m_container->RemoveAll();
    ui::CDialogBuilder builder;
    builder.Create(L"<Window>" + rows + L"</Window>", nullptr, &m_manager, m_container);
    if (done) done(true);
}

/*
 * Keeps one current application per thread through t_current: each constructor saves the previous
 * pointer and installs itself, and the destructor puts the saved one back. Resource providers sit
 * in a vector that is searched from its back, so the most recently added provider wins. Every XML
 * document goes through ParseXml, which refuses trees deeper than kMaxXmlDepth. Pictures come
 * either from the providers or, for "file:" references, from disk, but only after
 * ResolveInstallPath has confined the path to the installation root. Loading a uidef fills the
 * named-string table that TranslateString reads and pushes a skin pool.
 */
#include "platform/sui/Application.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/sui/AttrValue.h"
#include "platform/sui/Log.h"
#include "platform/sui/ResProviderZip.h"
#include "platform/win/TextCodec.h"

namespace sui {

namespace {

// The instances on one thread form a stack through m_previous, so they have to be destroyed in the
// reverse order of their construction.
thread_local SApplication* t_current = nullptr;

// Walks the tree with an explicit stack instead of recursion, and stops once the limit is passed.
// For <a><b/></a> the document is depth 0, a is 1 and b is 2, giving 2.
int XmlDepth(pugi::xml_node root) {
    int deepest = 0;
    std::vector<std::pair<pugi::xml_node, int>> stack{{root, 0}};
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, depth);
        if (deepest > SApplication::kMaxXmlDepth) break;
        for (pugi::xml_node child : node.children()) stack.emplace_back(child, depth + 1);
    }
    return deepest;
}

// The size is checked before reading and again after, because the file may grow in between.
// file_size reports an error for a folder, so a folder fails here.
bool ReadFileCapped(const std::filesystem::path& path, std::string& bytes) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > SResProviderZip::kMaxEntrySize) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return bytes.size() <= SResProviderZip::kMaxEntrySize;
}

}  // namespace

// The previous thread-current instance is captured in the initializer, before the constructor body
// replaces t_current.
SApplication::SApplication(std::wstring appName, bool registerDefaults)
    : m_appName(std::move(appName)), m_clock(std::make_shared<SteadyClock>()), m_previous(t_current) {
    if (registerDefaults) RegisterDefaultObjects(m_factories);
    t_current = this;
}

SApplication::~SApplication() { t_current = m_previous; }

SApplication* SApplication::getSingletonPtr() { return t_current; }

// A null provider is ignored. The provider goes to the back of the vector, which lookups search
// first, and its uidef is read only from this provider.
void SApplication::AddResProvider(IResProviderPtr provider, const std::wstring& uidef) {
    if (!provider) return;
    m_providers.push_back(provider);
    if (!uidef.empty()) LoadUiDef(provider, uidef);
}

// Searches from the newest provider and removes only the first match found. std::next(it).base()
// turns the reverse iterator into a forward one at the same element.
void SApplication::RemoveResProvider(const IResProviderPtr& provider) {
    for (auto it = m_providers.rbegin(); it != m_providers.rend(); ++it)
        if (*it == provider) {
            m_providers.erase(std::next(it).base());
            return;
        }
}

void SApplication::RemoveLastResProvider() {
    if (!m_providers.empty()) m_providers.pop_back();
}

// Splits at the first colon only: "a:b:c" gives ("a", "b:c"), and "name" gives (defaultType,
// "name").
std::pair<std::wstring, std::wstring> SApplication::SplitResId(const std::wstring& resId,
                                                               const std::wstring& defaultType) {
    size_t colon = resId.find(L':');
    if (colon == std::wstring::npos) return {defaultType, resId};
    return {resId.substr(0, colon), resId.substr(colon + 1)};
}

// The newest provider that has the resource answers, even if its read then fails; older providers
// are not tried after that.
bool SApplication::GetRawBuffer(const std::wstring& type, const std::wstring& name, std::string& bytes) const {
    for (auto it = m_providers.rbegin(); it != m_providers.rend(); ++it)
        if ((*it)->HasResource(type, name)) return (*it)->GetRawBuffer(type, name, bytes);
    return false;
}

bool SApplication::ParseXml(pugi::xml_document& doc, const std::string& bytes, const std::wstring& what) {
    if (!doc.load_buffer(bytes.data(), bytes.size())) {
        LogLine(L"XML cannot be read: " + what);
        return false;
    }
    // A tree that is too deep is cleared, so the caller never holds a document that was refused.
    if (XmlDepth(doc) > kMaxXmlDepth) {
        doc.reset();
        LogLine(L"XML nested too deep: " + what);
        return false;
    }
    return true;
}

// Unlike SplitResId, there is no default type here: an id without a colon returns false without
// logging.
bool SApplication::LoadXmlDocument(pugi::xml_document& doc, const std::wstring& resId) const {
    size_t colon = resId.find(L':');
    if (colon == std::wstring::npos) return false;
    std::string bytes;
    if (!GetRawBuffer(resId.substr(0, colon), resId.substr(colon + 1), bytes)) return false;
    return ParseXml(doc, bytes, resId);
}

// The root and the candidate are both made canonical, then the root must match the candidate
// component by component. With root /App, "x/../y.png" becomes /App/Bin/y.png and is accepted,
// "../../y.png" becomes /y.png and is refused, and /App2/y.png is refused because App and App2 are
// different components.
bool SApplication::ResolveInstallPath(const std::wstring& path, std::wstring& resolved) const {
    namespace fs = std::filesystem;
    if (m_installRoot.empty() || path.empty()) return false;
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::path(win::WideToUtf8(m_installRoot)), ec);
    if (ec) return false;
    fs::path candidate(win::WideToUtf8(path));
    if (candidate.is_relative()) candidate = root / "Bin" / candidate;
    candidate = fs::weakly_canonical(candidate, ec);
    if (ec) return false;
    auto mismatch = std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
    if (mismatch.first != root.end()) return false;
    resolved = win::Utf8ToWide(candidate.string());
    return true;
}

// The five-character "file:" prefix is stripped and the rest is resolved against the installation;
// any other reference goes through the providers with "img" as the default type.
ImagePtr SApplication::LoadImage(const std::wstring& ref) const {
    std::string bytes;
    if (ref.rfind(L"file:", 0) == 0) {
        std::wstring path;
        if (!ResolveInstallPath(ref.substr(5), path)) {
            LogLine(L"picture outside the installation refused: " + ref);
            return nullptr;
        }
        if (!ReadFileCapped(std::filesystem::path(win::WideToUtf8(path)), bytes)) return nullptr;
        return DecodePng(bytes, ref);
    }
    auto [type, name] = SplitResId(ref, L"img");
    if (!GetRawBuffer(type, name, bytes)) return nullptr;
    return DecodePng(bytes, ref);
}

std::wstring SApplication::TranslateString(const std::wstring& value) const {
    static const std::wstring kPrefix = L"@string/";
    // Only values that begin with the prefix are looked up, and an unknown name comes back
    // unchanged, prefix included.
    if (value.rfind(kPrefix, 0) != 0) return value;
    auto it = m_strings.find(value.substr(kPrefix.size()));
    return it == m_strings.end() ? value : it->second;
}

void SApplication::LoadUiDef(const IResProviderPtr& provider, const std::wstring& uidef) {
    auto [type, name] = SplitResId(uidef, L"uidef");
    std::string bytes;
    if (!provider->GetRawBuffer(type, name, bytes)) return;
    pugi::xml_document doc;
    if (!ParseXml(doc, bytes, uidef)) return;
    pugi::xml_node root = doc.first_child();
    // Each element child of <string> maps its tag name to its value attribute; when a name
    // repeats, the later entry overwrites the earlier one.
    for (pugi::xml_node item : root.child("string").children())
        if (item.type() == pugi::node_element)
            m_strings[XmlText(item.name())] = XmlText(item.attribute("value").value());
    auto pool = std::make_shared<SSkinPool>();
    // The pool is kept only when at least one skin was loaded from it.
    if (pool->LoadSkins(root.child("skin"), m_factories) > 0) m_skinPools.PushSkinPool(pool);
}

}  // namespace sui

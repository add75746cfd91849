// The plain settings files: catalogue versions, the per-user preference, the
// chosen skin and the fonts.
#include "config/AppConfig.h"

#include "config/AppConfigHost.h"
#include "files/AppRoute.h"
#include "config/ConfigXml.h"
#include "xml/XmlDocument.h"

#include <algorithm>
#include <cwchar>
#include <string>

namespace {

// Kinds outside 0..2 give null, and both font methods treat that as nothing to read or write.
constexpr const wchar_t* kFontElements[] = {L"chatFont", L"roomFont", L"systFont"};

const wchar_t* FontElement(int kind) { return kind >= 0 && kind < 3 ? kFontElements[kind] : nullptr; }

// Fills a printf-style pattern into a 1024-character buffer: %ls takes the folder and %d takes the
// skin number.
std::wstring FormatAttr(const wchar_t* format, const std::wstring& folder, int skin) {
    wchar_t text[1024];
    std::swprintf(text, sizeof text / sizeof text[0], format, folder.c_str(), skin);
    return text;
}

}  // namespace

// A missing file or root leaves every value as it was. An absent key keeps its current value; a
// present key goes to its setter through TextToInt, so non-numeric text becomes 0.
void CAppConfig::loadConf() {
    CXmlDocument doc;
    if (!LoadPlainRoot(m_host.getRoute().getConfPath(), doc)) {
        return;
    }
    doc.intoElem();
    // The keys are spelled as the files hold them (propvresion, flowervresion) and must match
    // saveConf's table, or the versions stop surviving a save and load.
    const std::pair<const wchar_t*, void (CAppConfig::*)(int)> values[] = {
        {L"propvresion", &CAppConfig::setPropVersion},         {L"sealversion", &CAppConfig::setSealVersion},
        {L"levelversion", &CAppConfig::setLevelVersion},       {L"flowervresion", &CAppConfig::setFlowerVersion},
        {L"limitsversion", &CAppConfig::setLimitsVersion},     {L"emotionversion", &CAppConfig::setEmotionVersion},
        {L"joinroomversion", &CAppConfig::setJoinRoomVersion}, {L"showvte", &CAppConfig::setShowVte},
    };
    for (const auto& [name, setter] : values) {
        if (doc.findElem(name)) {
            (this->*setter)(TextToInt(doc.getData()));
        }
    }
}

// Rewrites the file from scratch, dropping anything not listed here. It stores the client version
// under updatevresion, which loadConf does not read back, and leaves out showvte, which
// saveUserConf keeps.
void CAppConfig::saveConf() {
    CXmlDocument doc;
    StartConfigDocument(doc);
    const std::pair<const wchar_t*, int> values[] = {
        {L"propvresion", m_propVersion},       {L"sealversion", m_sealVersion},
        {L"levelversion", m_levelVersion},     {L"flowervresion", m_flowerVersion},
        {L"limitsversion", m_limitsVersion},   {L"updatevresion", m_clientVersion},
        {L"emotionversion", m_emotionVersion}, {L"joinroomversion", m_joinRoomVersion},
    };
    for (const auto& [name, value] : values) {
        doc.addElem(name, std::to_wstring(value));
    }
    doc.save(m_host.getRoute().getConfPath());
}

void CAppConfig::loadUserConf() {
    CXmlDocument doc;
    if (!LoadPlainRoot(m_host.getRoute().getUserConfPath(), doc)) {
        return;
    }
    doc.intoElem();
    // A file without showvte resets the flag to 0, while a missing file leaves it untouched.
    m_showVte = doc.findElem(L"showvte") ? TextToInt(doc.getData()) : 0;
}

void CAppConfig::saveUserConf() {
    CXmlDocument doc;
    StartConfigDocument(doc);
    doc.addElem(L"showvte", std::to_wstring(m_showVte));
    doc.save(m_host.getRoute().getUserConfPath());
}

// With a backpanel folder of skins/ and skin 3, this yields file='skins/pf3.png'
// corner='1038,298,0,0'.
std::wstring CAppConfig::getSkinFrameAttr(int skin) {
    return FormatAttr(L"file='%lspf%d.png' corner='1038,298,0,0'", m_host.getRoute().getSkinBackpanelPath(), skin);
}

std::wstring CAppConfig::getSkinBarAttr(int skin) {
    return FormatAttr(L"file='%ls%dv.png' source='0,0,50,22'", m_host.getRoute().getSkinBackpanelPath(), skin);
}

// A missing file, a missing config element or a non-numeric id all give skin 0.
int CAppConfig::loadSkin() {
    CXmlDocument doc;
    if (!LoadPlainRoot(m_host.getRoute().getSkinXmlPath(), doc) || !doc.intoElem() || !doc.findElem(L"config")) {
        return 0;
    }
    return TextToInt(doc.getAttrib(L"id"));
}

// Only edits an existing file: without the file or its config element, nothing is written.
void CAppConfig::saveSkin(int skin) {
    const std::wstring path = m_host.getRoute().getSkinXmlPath();
    CXmlDocument doc;
    if (!LoadPlainRoot(path, doc) || !doc.intoElem() || !doc.findElem(L"config")) {
        return;
    }
    doc.setAttribInt(L"id", skin);
    doc.save(path);
}

CHARFORMATW CAppConfig::loadFont(int kind) {
    CHARFORMATW font{};
    const wchar_t* element = FontElement(kind);
    CXmlDocument doc;
    if (element == nullptr || !LoadPlainRoot(m_host.getRoute().getFontXmlPath(), doc) || !doc.intoElem() ||
        !doc.findElem(element)) {
        return font;
    }
    const std::wstring name = doc.getAttrib(L"name");
    // The face is cut to one below the buffer size, and the zero-initialized format supplies the
    // terminator.
    const size_t length = std::min<size_t>(name.size(), CHARFORMATW::kFaceNameSize - 1);
    std::wmemcpy(font.szFaceName, name.data(), length);
    // cbSize carries the file's size attribute here, and saveFont writes it back from the same
    // field.
    font.cbSize = static_cast<uint32_t>(TextToInt(doc.getAttrib(L"size")));
    font.crTextColor = static_cast<uint32_t>(TextToInt(doc.getAttrib(L"color")));
    font.dwEffects = static_cast<uint32_t>(TextToInt(doc.getAttrib(L"effects")));
    return font;
}

void CAppConfig::saveFont(int kind, CHARFORMATW font) {
    const wchar_t* element = FontElement(kind);
    const std::wstring path = m_host.getRoute().getFontXmlPath();
    CXmlDocument doc;
    if (element == nullptr || !LoadPlainRoot(path, doc) || !doc.intoElem() || !doc.findElem(element)) {
        return;
    }
    // Forces a terminator on this by-value copy so that setAttrib reads a bounded name; the
    // caller's format is untouched.
    font.szFaceName[CHARFORMATW::kFaceNameSize - 1] = L'\0';
    doc.setAttrib(L"name", font.szFaceName);
    doc.setAttribInt(L"size", static_cast<int>(font.cbSize));
    doc.setAttribInt(L"color", static_cast<int>(font.crTextColor));
    doc.setAttribInt(L"effects", static_cast<int>(font.dwEffects));
    doc.save(path);
}

/*
 * Sets the file cipher's key, reads and writes enciphered XML through it, and holds the plain
 * accessors for announced values. It also builds order numbers, flips the user's display options
 * and opens web addresses. The enciphered helpers rely on setFileKey having run, because
 * m_cipherFile works with the key it sets. reset runs at construction and at destruction.
 * toggleUserOption reaches the signed-in user, the chat panes and the saved logins only through
 * the host given to the constructor.
 */
#include "config/AppConfig.h"

#include "config/AppConfigHost.h"
#include "config/ConfigXml.h"
#include "files/FileKey.h"
#include "config/LoginUserList.h"
#include "model/UserObj.h"
#include "xml/XmlDocument.h"
#include "platform/win/Shell.h"
#include "platform/win/TextCodec.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <cwctype>

CAppConfig::CAppConfig(IAppConfigHost& host) : m_host(host) { reset(); }

// Only empties what is held in memory: the announced values, the quick messages and the broadcast
// phrases. Nothing is written to a file here.
CAppConfig::~CAppConfig() {
    reset();
    clearMessages();
    clearBroads();
}

// Values that the services announce and the catalogue state; the chosen
// server, showvte and the saved phrases are left alone.
void CAppConfig::reset() {
    m_bigHornPrice = 0;
    m_propVersion = 0;
    m_sealVersion = 0;
    m_levelVersion = 0;
    m_clientVersion = 0;
    m_flowerVersion = 0;
    m_limitsVersion = 0;
    m_emotionVersion = 0;
    m_joinRoomVersion = 0;
    m_smallHornPrice = 0;
    // Volumes go back to 100, not 0, the same as their member initializers.
    m_inputVolume = 100;
    m_outputVolume = 100;
    // The list covers all 18 wide text fields of the class, so an added text field must be added
    // here too or a reset will keep its old value.
    for (std::wstring* text : {&m_appUrl, &m_appDown, &m_appName, &m_appMoney, &m_appValue, &m_appPayUrl, &m_appMinute,
                               &m_appTopUrl, &m_appHallUrl, &m_appUserUrl, &m_appVersion, &m_appExchange, &m_appId,
                               &m_appKey, &m_appSign, &m_appSecret, &m_appPushUrl, &m_appPlayUrl}) {
        text->clear();
    }
}

// Builds a CFileKey and hands its text to the cipher object. Every later readEnciphered and
// writeEnciphered goes through that same m_cipherFile.
void CAppConfig::setFileKey() {
    const CFileKey key;
    m_cipherFile.setKey(key.text());
}

void CAppConfig::clearMessages() { m_messages.clear(); }

void CAppConfig::clearBroads() { m_broads.clear(); }

// Fails when readFile returns nonzero, when the decoded bytes do not parse as a document, or when
// no "root" element is found. The path is converted to ANSI because readFile takes a narrow path.
bool CAppConfig::readEnciphered(const std::wstring& path, CXmlDocument& doc) {
    CCipherBuffer plain;
    if (m_cipherFile.readFile(win::WideToAnsi(path).c_str(), plain) != 0) {
        return false;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(plain.data()), plain.length());
    // The deciphered bytes are taken as UTF-8 and widened before parsing.
    return doc.setDoc(win::Utf8ToWide(bytes)) && doc.findElem(L"root");
}

// Encodes the whole document into bytes, then hands them to the cipher's writeFile with the given
// access. True only when writeFile returns 0.
bool CAppConfig::writeEnciphered(const std::wstring& path, CXmlDocument& doc, FileAccess access) {
    std::string bytes;
    doc.encodeDoc(bytes);
    return m_cipherFile.writeFile(win::WideToAnsi(path).c_str(), bytes, access) == 0;
}

// The pointer points into m_serverIp and stays valid only until that string changes.
const char* CAppConfig::getServerIp() { return m_serverIp.c_str(); }

// The port is kept as text and parsed again on every call.
int CAppConfig::getServerPort() { return TextToInt(std::string_view(m_serverPort)); }

int CAppConfig::getPropVersion() { return m_propVersion; }
void CAppConfig::setPropVersion(int value) { m_propVersion = value; }
int CAppConfig::getShowVte() { return m_showVte; }
void CAppConfig::setShowVte(int value) { m_showVte = value; }
int CAppConfig::getSealVersion() { return m_sealVersion; }
void CAppConfig::setSealVersion(int value) { m_sealVersion = value; }
int CAppConfig::getLevelVersion() { return m_levelVersion; }
void CAppConfig::setLevelVersion(int value) { m_levelVersion = value; }
int CAppConfig::getClientVersion() { return m_clientVersion; }
void CAppConfig::setClientVersion(int value) { m_clientVersion = value; }
int CAppConfig::getFlowerVersion() { return m_flowerVersion; }
void CAppConfig::setFlowerVersion(int value) { m_flowerVersion = value; }
int CAppConfig::getLimitsVersion() { return m_limitsVersion; }
void CAppConfig::setLimitsVersion(int value) { m_limitsVersion = value; }
int CAppConfig::getEmotionVersion() { return m_emotionVersion; }
void CAppConfig::setEmotionVersion(int value) { m_emotionVersion = value; }
int CAppConfig::getJoinRoomVersion() { return m_joinRoomVersion; }
void CAppConfig::setJoinRoomVersion(int value) { m_joinRoomVersion = value; }
int CAppConfig::getBigHornPrice() { return m_bigHornPrice; }
void CAppConfig::setBigHornPrice(int value) { m_bigHornPrice = value; }
int CAppConfig::getSmallHornPrice() { return m_smallHornPrice; }
void CAppConfig::setSmallHornPrice(int value) { m_smallHornPrice = value; }
std::wstring CAppConfig::getAppUrl() { return m_appUrl; }
// Text setters take their argument by value and move it into the field.
void CAppConfig::setAppUrl(std::wstring value) { m_appUrl = std::move(value); }
std::wstring CAppConfig::getAppDown() { return m_appDown; }
void CAppConfig::setAppDown(std::wstring value) { m_appDown = std::move(value); }
std::wstring CAppConfig::getAppName() { return m_appName; }
void CAppConfig::setAppName(std::wstring value) { m_appName = std::move(value); }
std::wstring CAppConfig::getAppMoney() { return m_appMoney; }
void CAppConfig::setAppMoney(std::wstring value) { m_appMoney = std::move(value); }
std::wstring CAppConfig::getAppValue() { return m_appValue; }
void CAppConfig::setAppValue(std::wstring value) { m_appValue = std::move(value); }
std::wstring CAppConfig::getAppMinute() { return m_appMinute; }
void CAppConfig::setAppMinute(std::wstring value) { m_appMinute = std::move(value); }
std::wstring CAppConfig::getAppTopUrl() { return m_appTopUrl; }
void CAppConfig::setAppTopUrl(std::wstring value) { m_appTopUrl = std::move(value); }
std::wstring CAppConfig::getAppUserUrl() { return m_appUserUrl; }
void CAppConfig::setAppUserUrl(std::wstring value) { m_appUserUrl = std::move(value); }
std::wstring CAppConfig::getAppHallUrl() { return m_appHallUrl; }
void CAppConfig::setAppHallUrl(std::wstring value) { m_appHallUrl = std::move(value); }
std::wstring CAppConfig::getAppVersion() { return m_appVersion; }
void CAppConfig::setAppVersion(std::wstring value) { m_appVersion = std::move(value); }
std::wstring CAppConfig::getAppExchange() { return m_appExchange; }
void CAppConfig::setAppExchange(std::wstring value) { m_appExchange = std::move(value); }
std::wstring CAppConfig::getAppPayUrl() { return m_appPayUrl; }
void CAppConfig::setAppPayUrl(std::wstring value) { m_appPayUrl = std::move(value); }
std::wstring CAppConfig::getAppId() { return m_appId; }
void CAppConfig::setAppId(std::wstring value) { m_appId = std::move(value); }
std::wstring CAppConfig::getAppKey() { return m_appKey; }
void CAppConfig::setAppKey(std::wstring value) { m_appKey = std::move(value); }
std::wstring CAppConfig::getAppSign() { return m_appSign; }
void CAppConfig::setAppSign(std::wstring value) { m_appSign = std::move(value); }
std::wstring CAppConfig::getAppSecret() { return m_appSecret; }
void CAppConfig::setAppSecret(std::wstring value) { m_appSecret = std::move(value); }
std::wstring CAppConfig::getAppPushUrl() { return m_appPushUrl; }
void CAppConfig::setAppPushUrl(std::wstring value) { m_appPushUrl = std::move(value); }
std::wstring CAppConfig::getAppPlayUrl() { return m_appPlayUrl; }
void CAppConfig::setAppPlayUrl(std::wstring value) { m_appPlayUrl = std::move(value); }

// Example: local time 2026-12-14 09:05:07 with random 42 gives "2026" "12" "14" "09" "05" "07"
// "0042", that is "202612140905070042".
std::wstring CAppConfig::makeOrderNo() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // If time() fails or localtime_r cannot convert, the result is empty, so no partial number is
    // ever built.
    if (now == static_cast<std::time_t>(-1) || ::localtime_r(&now, &local) == nullptr) {
        return {};
    }
    // The value lies between 0 and 9998, and %04d always prints it as four digits.
    const int random = std::rand() % 9999;
    wchar_t text[64];
    // A four-digit year gives 18 characters, well inside the 64-character buffer.
    std::swprintf(text, sizeof text / sizeof text[0], L"%d%02d%02d%02d%02d%02d%04d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, random);
    return text;
}

// Does nothing when there is no signed-in user. Any other option is written back unchanged, to
// both the user object and the saved logins.
void CAppConfig::toggleUserOption(int option) {
    const std::shared_ptr<CUserObj> user = m_host.getCurrentUser();
    if (!user) {
        return;
    }
    int attr = user->getUserAttr();
    // Option n is bit n-1. For example, option 4 is bit 3, value 8. Option 3 and values outside 1
    // to 12 leave the attribute as it was.
    if (option >= 1 && option <= 12 && option != 3) {
        const int bit = 1 << (option - 1);
        // wasSet is the state before the flip. A bit that was set is now clear, so wasSet equals
        // the new "on" state that each case passes on.
        const bool wasSet = (attr & bit) != 0;
        attr = wasSet ? attr & ~bit : attr | bit;
        // A set bit means auto-scroll off, and no room picture behind the
        // public chat.
        switch (option) {
            case 1:
                m_host.setPublicChatAutoScroll(wasSet);
                break;
            case 2:
                m_host.setPrivateChatAutoScroll(wasSet);
                break;
            case 4:
                // When option 4's bit is cleared, the current room picture is put back. When it is
                // set, an empty picture is passed.
                m_host.setPublicChatBackground(wasSet ? m_host.getCurrentRoomPicture() : std::wstring(), true);
                break;
            // Options 5 to 12 only change the stored bit.
            default:
                break;
        }
    }
    user->setUserAttr(attr);
    // The user object is always updated. The file is saved only when the saved logins' setUserAttr
    // returns true.
    if (m_host.getLoginUsers().setUserAttr(user->getUserId(), attr)) {
        saveUserXml();
    }
}

bool CAppConfig::openUrl(const std::wstring& url) {
    const std::wstring_view view(url);
    const auto hasScheme = [view](std::wstring_view scheme) {
        // A view no longer than the scheme is rejected, which is how a bare scheme fails.
        if (view.size() <= scheme.size()) {
            return false;
        }
        for (size_t i = 0; i < scheme.size(); ++i) {
            // Only the address is lowered, because the scheme literals are already in lower case.
            if (static_cast<wchar_t>(std::towlower(static_cast<wint_t>(view[i]))) != scheme[i]) {
                return false;
            }
        }
        return true;
    };
    if (!hasScheme(L"http://") && !hasScheme(L"https://")) {
        return false;
    }
    return win::OpenUrl(url);
}

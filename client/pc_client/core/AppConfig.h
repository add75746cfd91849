// The client's configuration: the cipher of the enciphered files under
// config/, the chosen login server, the versions, prices, service addresses
// and names that the services announce, the user's settings files, the saved
// quick messages and broadcast phrases, the saved logins and the update
// description.
//
// One object, created and loaded by the application context in a fixed order:
// setFileKey first (every enciphered file needs the key), then
// loadServiceList, loadConf, loadUserConf (the per-user file wins), the other
// loaders, loadUserXml and loadLastver. No operation reports failure: a
// missing or damaged file leaves what it would have filled as it was. Every
// save replaces its whole file only once the new contents are safely written,
// enciphered in memory where the file is enciphered.
//
// No lock: the login channel sets the greeting's values on its own thread
// before it posts the greeting; everything else runs on the UI thread.
#pragma once

#include "core/CharFormat.h"
#include "core/CipherFile.h"
#include "core/CommonPhrases.h"

#include <chrono>
#include <memory>
#include <string>

class CXmlDocument;
class CUserObj;
class IAppConfigHost;
struct _tagConnectLoginServiceResp;

class CAppConfig {
public:
    // How long the login server probe waits for one connection.
    static constexpr std::chrono::milliseconds kProbeTimeout{3000};

    explicit CAppConfig(IAppConfigHost& host);
    virtual ~CAppConfig();
    CAppConfig(const CAppConfig&) = delete;
    CAppConfig& operator=(const CAppConfig&) = delete;

    virtual void setFileKey();
    // Chooses the first login server of config/Service.xml that accepts a TCP
    // connection.
    virtual void loadServiceList();
    virtual void loadConf();
    virtual void loadUserConf();
    virtual void loadBroadXml();
    virtual void loadMessagesXml();
    virtual void loadUserXml();
    virtual void loadLastver();
    // The chat template of that key from config/Chat.xml, read afresh; empty
    // when the file or the key is missing.
    virtual std::wstring getChatTemplate(const std::wstring& key);
    // The chosen login server: empty text and port 0 when none was chosen.
    virtual const char* getServerIp();
    virtual int getServerPort();

    virtual int getPropVersion();
    virtual void setPropVersion(int value);
    virtual int getShowVte();
    virtual void setShowVte(int value);
    virtual int getSealVersion();
    virtual void setSealVersion(int value);
    virtual int getLevelVersion();
    virtual void setLevelVersion(int value);
    virtual int getClientVersion();
    virtual void setClientVersion(int value);
    virtual int getFlowerVersion();
    virtual void setFlowerVersion(int value);
    virtual int getLimitsVersion();
    virtual void setLimitsVersion(int value);
    virtual int getEmotionVersion();
    virtual void setEmotionVersion(int value);
    virtual int getJoinRoomVersion();
    virtual void setJoinRoomVersion(int value);
    virtual int getBigHornPrice();
    virtual void setBigHornPrice(int value);
    virtual int getSmallHornPrice();
    virtual void setSmallHornPrice(int value);
    virtual std::wstring getAppUrl();
    virtual void setAppUrl(std::wstring value);
    virtual std::wstring getAppDown();
    virtual void setAppDown(std::wstring value);
    virtual std::wstring getAppName();
    virtual void setAppName(std::wstring value);
    virtual std::wstring getAppMoney();
    virtual void setAppMoney(std::wstring value);
    virtual std::wstring getAppValue();
    virtual void setAppValue(std::wstring value);
    virtual std::wstring getAppMinute();
    virtual void setAppMinute(std::wstring value);
    virtual std::wstring getAppTopUrl();
    virtual void setAppTopUrl(std::wstring value);
    virtual std::wstring getAppUserUrl();
    virtual void setAppUserUrl(std::wstring value);
    virtual std::wstring getAppHallUrl();
    virtual void setAppHallUrl(std::wstring value);
    virtual std::wstring getAppVersion();
    virtual void setAppVersion(std::wstring value);
    virtual std::wstring getAppExchange();
    virtual void setAppExchange(std::wstring value);
    virtual std::wstring getAppPayUrl();
    virtual void setAppPayUrl(std::wstring value);
    virtual std::wstring getAppId();
    virtual void setAppId(std::wstring value);
    virtual std::wstring getAppKey();
    virtual void setAppKey(std::wstring value);
    virtual std::wstring getAppSign();
    virtual void setAppSign(std::wstring value);
    virtual std::wstring getAppSecret();
    virtual void setAppSecret(std::wstring value);
    virtual std::wstring getAppPushUrl();
    virtual void setAppPushUrl(std::wstring value);
    virtual std::wstring getAppPlayUrl();
    virtual void setAppPlayUrl(std::wstring value);
    // Local date and time and four random digits, "%d%02d%02d%02d%02d%02d%04d";
    // empty when the local time cannot be had.
    virtual std::wstring makeOrderNo();

    // Image attributes of skin n's frame and bar pictures.
    virtual std::wstring getSkinFrameAttr(int skin);
    virtual std::wstring getSkinBarAttr(int skin);
    // Changes the skin of an existing config/Skin.xml; creates no file.
    virtual void saveSkin(int skin);
    virtual int loadSkin();
    // Font kinds: 0 chat input, 1 room, 2 system. All zeros when missing.
    virtual CHARFORMATW loadFont(int kind);
    // Changes a font of an existing config/Font.xml; creates no file.
    virtual void saveFont(int kind, CHARFORMATW font);
    virtual void saveConf();
    virtual void saveUserConf();
    virtual void saveMessages();
    // Removes the first message with that id; the file and the list then
    // number the rest 0, 1, 2 ...
    virtual void removeMessage(int id);
    virtual void updateMessage(int id, const std::wstring& text);
    virtual void updateBroad(const std::wstring& title, const std::wstring& content, int id);
    virtual void removeBroad(int id);
    // Writes config/lastver.xml for the updater from the login greeting.
    virtual void saveLastver(const _tagConnectLoginServiceResp& greeting);
    // Puts the signed-in user at the front of the saved logins and writes them.
    virtual void addLoginUser(const std::shared_ptr<CUserObj>& user, bool keepPassword);
    virtual void saveUserXml();
    // Device choices: the display name when `name` is true, else the identifier.
    virtual std::wstring loadVideoDevice(bool name);
    virtual void saveVideoDevice(const std::wstring& name, const std::wstring& id);
    virtual std::wstring loadAudioDevice(bool name);
    virtual void saveAudioDevice(const std::wstring& name, const std::wstring& id);
    virtual std::wstring loadSpeakerDevice(bool name);
    virtual void saveSpeakerDevice(const std::wstring& name, const std::wstring& id);
    virtual std::wstring loadAutoReply();
    virtual void saveAutoReply(const std::wstring& text);
    virtual int loadInputVolume();
    virtual void saveInputVolume(int volume);
    virtual int loadOutputVolume();
    virtual void saveOutputVolume(int volume);
    // Flips display option n (1, 2, 4 to 12) of the signed-in user, applies it
    // to the chat panes and stores it in the user's saved login.
    virtual void toggleUserOption(int option);
    // Opens an http or https address with the desktop's handler; false for
    // any other address or when no handler could be started.
    virtual bool openUrl(const std::wstring& url);

    void clearMessages();
    void clearBroads();
    // True when a TCP connection to ip:port is accepted within the time-out.
    static bool probeHost(const char* ip, int port,
                          std::chrono::milliseconds timeout = kProbeTimeout);
    // n characters of 0-9, A-Z, a-z drawn from the C runtime generator.
    static std::string randomLabel(int n);

    // The saved quick messages and broadcast phrases. The windows read them
    // and may replace their contents before a save; the records belong to
    // this object.
    CommonMessageList m_messages;
    CommonBroadList m_broads;

private:
    enum class Device { Video, Audio, Speaker };

    void reset();
    bool readEnciphered(const std::wstring& path, CXmlDocument& doc);
    bool writeEnciphered(const std::wstring& path, CXmlDocument& doc);
    std::wstring devicePath(Device device) const;
    std::wstring loadDevice(Device device, bool name);
    void saveDevice(Device device, const std::wstring& name, const std::wstring& id);
    void saveVolumes();
    bool writeMessages(bool renumber);
    bool writeBroads(bool renumber);
    void writeLoginUsers();

    IAppConfigHost& m_host;
    int m_bigHornPrice = 0;
    int m_propVersion = 0;
    int m_showVte = 0;
    int m_sealVersion = 0;
    int m_levelVersion = 0;
    int m_smallHornPrice = 0;
    int m_clientVersion = 0;
    int m_flowerVersion = 0;
    int m_limitsVersion = 0;
    int m_emotionVersion = 0;
    int m_joinRoomVersion = 0;
    int m_inputVolume = 100;
    int m_outputVolume = 100;
    std::wstring m_appUrl;
    std::wstring m_appDown;
    std::wstring m_appName;
    std::wstring m_appMoney;
    std::wstring m_appValue;
    std::wstring m_appPayUrl;
    std::wstring m_appMinute;
    std::wstring m_appTopUrl;
    std::wstring m_appHallUrl;
    std::wstring m_appUserUrl;
    std::wstring m_appVersion;
    std::wstring m_appExchange;
    std::wstring m_appId;
    std::wstring m_appKey;
    std::wstring m_appSign;
    std::wstring m_appSecret;
    std::wstring m_appPushUrl;
    std::wstring m_appPlayUrl;
    std::string m_serverIp;
    std::string m_serverPort;
    CCipherFile m_cipherFile;
};

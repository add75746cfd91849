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

#include "config/CatalogueItems.h"
#include "config/CatalogueReplies.h"
#include "config/CharFormat.h"
#include "files/CipherFile.h"
#include "config/CommonPhrases.h"
#include "platform/win/ProfileFile.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CXmlDocument;
class CRoomObj;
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
    // The catalogue loaders append the file's entries to their lists; a
    // missing or damaged file adds nothing.
    virtual void loadPropXml();
    virtual void loadSealXml();
    virtual void loadHeadXml();
    virtual void loadBroadXml();
    virtual void loadLevelXml();
    virtual void loadFlowerXml();
    virtual void loadLimitsXml();
    virtual void loadEmotionXml();
    virtual void loadMessagesXml();
    virtual void loadJoinRoomXml();
    virtual void loadUserXml();
    virtual void loadLastver();
    // The data of the first flower entry with that key; empty when none.
    virtual std::wstring getFlowerData(int key);
    // The chat template of that key from config/Chat.xml as the file is now;
    // empty when the file or the key is missing.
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

    // Catalogue lookups. Every answer is a copy: lists in catalogue order,
    // finds the first match or a record of zeros and empty texts.
    virtual std::vector<_tagPropClass> getPropClassList();
    // Only the gifts whose nGiftIsTrack is 1 when `trackOnly`.
    virtual std::vector<_tagPropItems> getPropList(bool trackOnly);
    virtual std::vector<_tagPropItems> getPropListByClass(int classId);
    virtual _tagPropItems findProp(int giftId);
    virtual std::vector<_tagSealClass> getSealClassList();
    virtual std::vector<_tagSealItems> getSealListByClass(int classId);
    virtual std::vector<_tagHeadGroup> getHeadList();
    virtual std::vector<_tagEmotionClass> getEmotionClassList();
    virtual std::vector<_tagEmotionItems> getEmotionListByClass(int classId);
    virtual _tagEmotionItems findEmotion(int emotionId);
    virtual _tagJoinRoomItems findJoinRoomUser(int userId);
    // The car mall and the signed-in user's garage, filled from the web
    // service's car replies.
    virtual void clearCarMall();
    // The name of the first mall car with that id, whose status becomes 1.
    virtual std::wstring findCarMallName(int carId);
    virtual void addCarMall(_tagCarItems car);
    virtual std::vector<_tagCarItems> getCarMallList();
    virtual void clearMyCars();
    // Marks the garage cars with that id as started (status 0) and every
    // other car as parked (1); the name of the last car with that id.
    virtual std::wstring findMyCarName(int carId);
    // Sets the fuel of every garage car with that id; the name of the last.
    virtual std::wstring setMyCarValue(int carId, int value);
    virtual void addMyCar(_tagCarItems car);
    virtual std::vector<_tagCarItems> getMyCarList();
    virtual _tagLevelItems findUserLevel(int levelId);
    virtual _tagPipeLevelItems findPipeLevel(int id);
    // Order keys of the room's user lists, smaller first; 10000 for a user
    // the catalogues and roles say nothing about.
    virtual int getUserSortRank(std::shared_ptr<CUserObj> user);
    virtual int getUserLevelSort(std::shared_ptr<CUserObj> user);
    virtual int getUserRoleRank(std::shared_ptr<CUserObj> user);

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
    // The catalogue writers store the web service's new catalogue: the file is
    // replaced only once the whole new catalogue is safely written, then read
    // back into the lists. Only then is the catalogue's version raised to
    // `version`, so that a failed write is fetched again; the caller saves
    // the versions (saveConf) afterwards. False, with file, lists and version
    // unchanged, when the file could not be written.
    virtual bool savePropXml(const _msg_prop_data_resp& reply, int version);
    virtual bool saveSealXml(const _msg_seal_data_resp& reply, int version);
    virtual bool saveLevelXml(const _msg_level_items_resp& reply, int version);
    virtual bool saveFlowerXml(const _msg_flower_items_resp& reply, int version);
    virtual bool saveLimitsXml(const _msg_limits_items_resp& reply, int version);
    virtual bool saveEmotionXml(const _msg_emotion_items_resp& reply, int version);
    virtual bool saveJoinRoomXml(const _msg_join_room_user_resp& reply, int version);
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

    // Permissions by the rows of config/Limits.xml. May the user use the
    // permission; may the signed-in user use it on the target user; the two
    // table lookups behind them.
    bool checkUserLimit(int permission, std::shared_ptr<CUserObj> user);
    bool checkUserLimitOn(int permission, std::shared_ptr<CUserObj> target);
    bool findGroupLimit(int group, int permission);
    bool findManagerLimit(int actingGroup, int targetGroup, int permission);
    // True when a TCP connection to ip:port is accepted within the time-out.
    static bool probeHost(const char* ip, int port, std::chrono::milliseconds timeout = kProbeTimeout);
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
    bool writeEnciphered(const std::wstring& path, CXmlDocument& doc, FileAccess access = FileAccess::Usual);
    std::wstring devicePath(Device device) const;
    std::wstring loadDevice(Device device, bool name);
    void saveDevice(Device device, const std::wstring& name, const std::wstring& id);
    void saveVolumes();
    bool writeMessages(bool renumber);
    bool writeBroads(bool renumber);
    void writeLoginUsers();
    bool grants(int grantValue) const;
    // Opens an enciphered catalogue and steps under its "root".
    bool readCatalogue(const std::wstring& path, CXmlDocument& doc);

    IAppConfigHost& m_host;
    // The catalogues. Channel threads look levels up while the UI thread may
    // replace a catalogue, so every access holds the lock, for a copy's time.
    mutable std::mutex m_catalogueLock;
    std::vector<_tagPropClass> m_propClassList;
    std::vector<_tagPropItems> m_propList;
    std::vector<_tagSealClass> m_sealClassList;
    std::vector<_tagSealItems> m_sealList;
    std::vector<_tagLevelItems> m_userLevelList;
    std::vector<_tagPipeLevelItems> m_pipeLevelList;
    std::vector<_tagHeadGroup> m_headGroupList;
    std::vector<_tagHeadItems> m_headList;
    std::vector<_tagFlowerItems> m_flowerList;
    std::vector<_tagCarItems> m_carMallList;
    std::vector<_tagCarItems> m_myCarList;
    std::vector<_tagEmotionClass> m_emotionClassList;
    std::vector<_tagEmotionItems> m_emotionList;
    std::vector<_tagLimitsItems> m_groupRoomList;
    std::vector<_tagJoinRoomItems> m_joinRoomList;
    std::vector<_tagGroupManagerItems> m_groupManagerList;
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
    // This installation's chat templates, read again only when Chat.xml
    // changes; chat lines are rendered on more than one thread.
    std::mutex m_chatTemplateLock;
    std::optional<win::CachedProfileSection> m_chatTemplates;
};

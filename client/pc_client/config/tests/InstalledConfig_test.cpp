// The configuration that the build installs under root/config: every file
// this object reads at start-up is there, readable, and gives the values the
// installation means to ship rather than the built-in defaults.
#include "config/AppConfig.h"
#include "config/ChatFontNames.h"
#include "xml/XmlDocument.h"
#include "platform/win/TextCodec.h"

#include "AppConfigTestHost.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include <unistd.h>

namespace {

// Every key that the chat renderer asks for, spelled as the renderer spells it.
const wchar_t* const kChatTemplateKeys[] = {
    L"CHAT_FROM_ALL",
    L"CHAT_FROM_WHO",
    L"CHAT_INVITE_FROM_WHO",
    L"CHAT_INVITE_WHO_FROM",
    L"CHAT_PRI_FROM_WHO",
    L"CHAT_PRI_WHO_FROM",
    L"CHAT_REFUSE_FROM_WHO",
    L"CHAT_ROOM_BIG_HORN",
    L"CHAT_ROOM_BROADCAS",
    L"CHAT_ROOM_DIDE",
    L"CHAT_ROOM_LANGUAGE",
    L"CHAT_ROOM_MSG_HORN",
    L"CHAT_ROOM_SMALL_HORN",
    L"CHAT_SYS_BROADCAS",
    L"CHAT_WHO_ALL",
    L"CHAT_WHO_FROM",
    L"CHAT_WHO_TO_WHO",
    L"GIFT_ATTR_GIFTS",
    L"GIFT_BIG_GIFTS",
    L"GIFT_FROM_GIFTS",
    L"GIFT_HORN_GIFTS",
    L"GIFT_SHOW_FEONT",
    L"GIFT_THANKYOU_CONTENT",
    L"GIFT_THANKYOU_GIFTS",
    L"GIFT_TO_GIFTS",
    L"MIC_CONNECT_REFUSED",
    L"MIC_CONNECT_VIDEO",
    L"MIC_DOWN_FROM_WHO",
    L"MIC_DOWN_WHO_FROM",
    L"MIC_DOWN_WHO_TO_WHO",
    L"MIC_DUO_FROM_WHO",
    L"MIC_PRI_DOWN_FROM_WHO",
    L"MIC_PRI_DOWN_WHO_FROM",
    L"MIC_PRI_DOWN_WHO_TO_WHO",
    L"MIC_PRI_UP_FROM_WHO",
    L"MIC_PRI_UP_WHO_FROM",
    L"MIC_PRI_UP_WHO_TO_WHO",
    L"MIC_PUT_FROM_WHO",
    L"MIC_TO_ON_MIS_MIC",
    L"MIC_TO_ON_PRI_MIC",
    L"MIC_UP_FROM_WHO",
    L"MIC_UP_WHO_FROM",
    L"MIC_UP_WHO_TO_WHO",
    L"SYS_HINT_BALANCE",
    L"SYS_LUCKY_500_HORN",
    L"SYS_LUCKY_BIG_HORN",
    L"SYS_LUCKY_FORWARD",
    L"SYS_LUCKY_SMALL_HORN",
    L"SYS_LUCKY_VOTE_HORN",
    L"SYS_USER_ROTARY_HORN",
    L"USER_ADD_BANNED_TIP",
    L"USER_ADD_MANAGE_TIP",
    L"USER_ADD_TEMP_MANAGE_TIP",
    L"USER_BANLOGON_ROOM_TIP",
    L"USER_BLACK_ROOM_TIP",
    L"USER_CAR_PURCHASE_TIP",
    L"USER_CAR_START_TIP",
    L"USER_DEL_BANNED_TIP",
    L"USER_DEL_MANAGE_TIP",
    L"USER_DEL_TEMP_MANAGE_TIP",
    L"USER_EXCHANGE_TIP",
    L"USER_EXIST_ROOM_NOBLE_TIP",
    L"USER_JION_ROOM_ANCHOR_TIP",
    L"USER_JION_ROOM_CAR_TIP",
    L"USER_JION_ROOM_NOBLE_TIP",
    L"USER_JION_ROOM_REG_TIP",
    L"USER_JION_ROOM_SPECIAL_TIP",
    L"USER_JION_ROOM_VIP_TIP",
    L"USER_KICKE_ROOM_TIP",
    L"USER_LEAVE_ROOM_TIP",
    L"USER_LIMITS_TIP",
    L"USER_ROB_RED_ENVELOPE",
    L"USER_SEND_RED_ENVELOPE",
    L"USER_UPDATE_LEVEL_TIP",
    L"USER_UPDATE_TO_LEVEL_TIP",
};

// The placeholders that the chat renderer fills.
const std::set<std::wstring> kPlaceholders = {
    L"MSG_CHAT_TIME",           L"MSG_SEND_TIME",       L"MSG_RANDOM",
    L"MSG_FROM_USER_ID",        L"MSG_FROM_USER_NAME",  L"MSG_FROM_ICO_LEVEL",
    L"MSG_TO_USER_ID",          L"MSG_TO_USER_NAME",    L"MSG_TO_ICO_LEVEL",
    L"MSG_TO_USER_LEVEL_NAME",  L"MSG_USER_LEVEL_NAME", L"NOBLE_ICO_LEVEL",
    L"MSG_CHAT_CONTENT",        L"MSG_CONTENT",         L"MSG_FROM_ROOM_ID",
    L"MSG_ROOM_DICE_PATH",      L"MSG_ROOM_NAME",       L"MSG_STAND_NAME",
    L"MSG_SEND_GIFT_ID",        L"MSG_SEND_GIFT_NAME",  L"MSG_SEND_GIFT_UNIT",
    L"MSG_SEND_GIFT_SUM",       L"MSG_SEND_GIFT_IMG",   L"MSG_SEND_OUT_TIP",
    L"MSG_SEND_PROP_PRICE",     L"MSG_SEND_APP_NAME",   L"MSG_RECEIVE_GIFT_SUM",
    L"MSG_SOFT_MONEY",          L"MSG_TRANSFER_MOENY",  L"MSG_TRANSFER_RATE",
    L"MSG_LOTTERY_NUMBER",      L"MSG_LIMITS_TIP",      L"MSG_ROTARY_DATA",
    L"MSG_USER_CAR_NAME",       L"MSG_USER_CAR_PATH",   L"MSG_USER_JION_PROMPT",
    L"MSG_USER_JOIN_ROOM_PATH", L"MSG_USER_AMOUNT",     L"MSG_USER_MONEY",
    L"MSG_APP_MONEY",           L"MSG_APP_MINUTE",      L"MSG_SEND_GAME_ID",
    L"MSG_APP_GAME_ID",         L"MSG_SEND_TYPE",       L"MSG_SEND_RED_PATH",
    L"MSG_USER_RED_PATH",       L"HORN_ICO_PATH",
};

// Reads the tree installed under CORVINA_ROOT. The host and config live on the heap because the
// root is known only in SetUp, and m_config is declared after m_host so it is destroyed before the
// host it refers to.
class InstalledConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("CORVINA_ROOT");
        if (root == nullptr) {
            // GTEST_SKIP returns from SetUp, so the test body does not run when no installation is
            // named.
            GTEST_SKIP() << "CORVINA_ROOT is not set";
        }
        m_root = root;
        ASSERT_TRUE(std::filesystem::is_directory(m_root / "config"))
            << "no installed configuration under " << m_root << " (build install_data)";
        m_host = std::make_unique<TestConfigHost>(m_root);
        m_config = std::make_unique<CAppConfig>(*m_host);
        // The key is set before any load so that enciphered files can be read.
        m_config->setFileKey();
    }

    std::filesystem::path m_root;
    std::unique_ptr<TestConfigHost> m_host;
    std::unique_ptr<CAppConfig> m_config;
};

TEST_F(InstalledConfigTest, ServerListNamesTheLocalServices) {
    // Service.xml is read straight through the cipher with the default CFileKey text. readFile
    // reports success as 0, and the plain bytes are decoded from UTF-8 before parsing.
    CCipherFile cipher;
    const CFileKey key;
    cipher.setKey(key.text());
    CCipherBuffer plain;
    ASSERT_EQ(cipher.readFile((m_root / "config" / "Service.xml").c_str(), plain), 0);
    CXmlDocument doc;
    ASSERT_TRUE(
        doc.setDoc(win::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.length()))));
    ASSERT_TRUE(doc.findElem(L"root"));
    doc.intoElem();
    ASSERT_TRUE(doc.findElem(L"config"));
    EXPECT_EQ(doc.getAttrib(L"host"), L"127.0.0.1");
    // Only a positive port is required; its exact value is not fixed.
    EXPECT_GT(std::stoi(doc.getAttrib(L"port")), 0);
}

TEST_F(InstalledConfigTest, SettingsFilesGiveTheShippedValues) {
    m_config->loadConf();
    EXPECT_EQ(m_config->getShowVte(), 1);
    // Resetting showvte to 0 first shows that loadUserConf itself sets it to 1, rather than
    // leaving the value from loadConf.
    m_config->setShowVte(0);
    m_config->loadUserConf();
    EXPECT_EQ(m_config->getShowVte(), 1);
    EXPECT_EQ(m_config->loadSkin(), 1);
    for (int kind : {0, 1, 2}) {
        // Kinds 0, 1 and 2 each need a face name and a nonzero structure size.
        const CHARFORMATW font = m_config->loadFont(kind);
        EXPECT_NE(font.szFaceName[0], L'\0') << kind;
        EXPECT_GT(font.cbSize, 0u) << kind;
    }
    m_config->loadLastver();
    EXPECT_EQ(m_config->getClientVersion(), 1);
    EXPECT_EQ(m_config->loadInputVolume(), 100);
    EXPECT_EQ(m_config->loadOutputVolume(), 100);
}

// Chat text is Chinese: the fonts the sources install are faces the chat
// font choice offers on a machine with the build's dependencies, in dark
// colours that read on the panes' light pages. Read from the sources, which
// a test run never changes.
TEST(InstalledFonts, AreChineseFacesTheDependenciesInstallInReadableColours) {
    namespace fs = std::filesystem;
    // The process id keeps parallel runs apart; the directory is removed before use and again at
    // the end.
    const fs::path root = fs::temp_directory_path() / ("installed_fonts_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "config");
    // Font.xml is copied from the install sources next to the test data, so the test does not
    // depend on an installed tree.
    const fs::path sources = (fs::path(TEST_DATA_DIR) / "../../../../../install").lexically_normal();
    fs::copy_file(sources / "config" / "Font.xml", root / "config" / "Font.xml");
    TestConfigHost host(root);
    CAppConfig config(host);
    config.setFileKey();
    std::set<std::wstring> offered;
    LoadChatFontNames(offered);
    for (int kind : {0, 1, 2}) {
        const CHARFORMATW font = config.loadFont(kind);
        // The face loadFont gives must be one of the names the font choice offers on this machine.
        EXPECT_EQ(offered.count(font.szFaceName), 1u) << kind;
        const unsigned colour = font.crTextColor;
        // Red sits in the low byte. The weights sum to 1, so a grey of 0x80 in every channel gives
        // exactly 128 and fails, while black gives 0.
        const double luminance =
            0.299 * (colour & 0xFF) + 0.587 * ((colour >> 8) & 0xFF) + 0.114 * ((colour >> 16) & 0xFF);
        EXPECT_LT(luminance, 128.0) << kind;
    }
    fs::remove_all(root);
}

TEST_F(InstalledConfigTest, ConfHoldsEveryCatalogueVersion) {
    // No catalogue is shipped yet: every version is 0 so that the first
    // greeting fetches them all.
    CXmlDocument doc;
    // Conf.xml is loaded as plain XML with doc.load, unlike Service.xml, which goes through the
    // cipher.
    ASSERT_TRUE(doc.load((m_root / "config" / "Conf.xml").wstring()));
    ASSERT_TRUE(doc.findElem(L"root"));
    doc.intoElem();
    for (const wchar_t* name : {L"propvresion", L"sealversion", L"levelversion", L"flowervresion", L"limitsversion",
                                L"updatevresion", L"emotionversion", L"joinroomversion", L"showvte"}) {
        // Only the presence of each element is checked, under the spellings the file uses.
        // Wrapping the wide name in a path lets it be streamed into the failure message.
        EXPECT_TRUE(doc.findElem(name)) << std::filesystem::path(name);
    }
}

TEST_F(InstalledConfigTest, QuickMessagesAreShipped) {
    m_config->loadMessagesXml();
    // The four quick messages must carry ids 0 to 3 in file order, and none may be empty.
    ASSERT_EQ(m_config->m_messages.size(), 4u);
    for (size_t i = 0; i < m_config->m_messages.size(); ++i) {
        EXPECT_EQ(m_config->m_messages[i]->id, static_cast<int>(i));
        EXPECT_FALSE(m_config->m_messages[i]->text.empty());
    }
}

TEST_F(InstalledConfigTest, BroadcastsAndTheAutomaticReplyAreShipped) {
    m_config->loadBroadXml();
    // The two broadcasts must carry ids 0 and 1, each with a title and a content.
    ASSERT_EQ(m_config->m_broads.size(), 2u);
    for (size_t i = 0; i < m_config->m_broads.size(); ++i) {
        EXPECT_EQ(m_config->m_broads[i]->id, static_cast<int>(i));
        EXPECT_FALSE(m_config->m_broads[i]->title.empty());
        EXPECT_FALSE(m_config->m_broads[i]->content.empty());
    }
    EXPECT_FALSE(m_config->loadAutoReply().empty());
}

TEST_F(InstalledConfigTest, EveryChatTemplateIsThereWithKnownPlaceholders) {
    // Matches placeholders written as <{NAME}>, with NAME made of capitals and underscores;
    // "<{MSG_CHAT_TIME}>" captures MSG_CHAT_TIME.
    const std::wregex placeholder(L"<\\{([A-Z_]+)\\}>");
    for (const wchar_t* key : kChatTemplateKeys) {
        const std::wstring text = m_config->getChatTemplate(key);
        EXPECT_FALSE(text.empty()) << std::filesystem::path(key);
        for (auto it = std::wsregex_iterator(text.begin(), text.end(), placeholder); it != std::wsregex_iterator();
             ++it) {
            // Every captured name must be one the renderer fills, so a misspelt placeholder fails
            // here.
            EXPECT_TRUE(kPlaceholders.count((*it)[1].str()))
                << std::filesystem::path(key) << ": " << std::filesystem::path((*it)[1].str());
        }
    }
}

}  // namespace

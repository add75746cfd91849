/*
 * Tests CAppConfig against the temporary installation that the ConfigFilesTest fixture provides
 * through m_host and m_root. The tests cover the defaults a fresh object reports and that each
 * setter is independent. They check the format of the order number, and how toggleUserOption flips
 * user bits, records pane calls in m_host.m_calls and rewrites the enciphered User.xml. The last
 * test checks which addresses openUrl refuses.
 */
#include "config/AppConfig.h"

#include "AppConfigTestHost.h"

#include <gmock/gmock.h>

#include <regex>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using AppConfigTest = ConfigFilesTest;

// No file has been loaded, so every number reads 0, every text is empty, the server address is an
// empty C string and both volumes start at 100.
TEST_F(AppConfigTest, StartsWithZerosEmptyTextsAndFullVolumes) {
    CAppConfig config(m_host);
    for (int value :
         {config.getPropVersion(), config.getShowVte(), config.getSealVersion(), config.getLevelVersion(),
          config.getClientVersion(), config.getFlowerVersion(), config.getLimitsVersion(), config.getEmotionVersion(),
          config.getJoinRoomVersion(), config.getBigHornPrice(), config.getSmallHornPrice(), config.getServerPort()}) {
        EXPECT_EQ(value, 0);
    }
    for (const std::wstring& text :
         {config.getAppUrl(), config.getAppDown(), config.getAppName(), config.getAppMoney(), config.getAppValue(),
          config.getAppMinute(), config.getAppTopUrl(), config.getAppUserUrl(), config.getAppHallUrl(),
          config.getAppVersion(), config.getAppExchange(), config.getAppPayUrl(), config.getAppId(), config.getAppKey(),
          config.getAppSign(), config.getAppSecret(), config.getAppPushUrl(), config.getAppPlayUrl()}) {
        EXPECT_EQ(text, L"");
    }
    EXPECT_STREQ(config.getServerIp(), "");
    EXPECT_EQ(config.loadInputVolume(), 100);
    EXPECT_EQ(config.loadOutputVolume(), 100);
    EXPECT_TRUE(config.m_messages.empty());
    EXPECT_TRUE(config.m_broads.empty());
}

TEST_F(AppConfigTest, EachSetterChangesOnlyItsOwnValue) {
    CAppConfig config(m_host);
    using IntSetter = void (CAppConfig::*)(int);
    using IntGetter = int (CAppConfig::*)();
    // Every setter runs before any getter is read. If a setter wrote into another field, a later
    // check would catch it: setPropVersion gets 11, setShowVte 12, and so on up to
    // setSmallHornPrice with 21.
    const std::pair<IntSetter, IntGetter> ints[] = {
        {&CAppConfig::setPropVersion, &CAppConfig::getPropVersion},
        {&CAppConfig::setShowVte, &CAppConfig::getShowVte},
        {&CAppConfig::setSealVersion, &CAppConfig::getSealVersion},
        {&CAppConfig::setLevelVersion, &CAppConfig::getLevelVersion},
        {&CAppConfig::setClientVersion, &CAppConfig::getClientVersion},
        {&CAppConfig::setFlowerVersion, &CAppConfig::getFlowerVersion},
        {&CAppConfig::setLimitsVersion, &CAppConfig::getLimitsVersion},
        {&CAppConfig::setEmotionVersion, &CAppConfig::getEmotionVersion},
        {&CAppConfig::setJoinRoomVersion, &CAppConfig::getJoinRoomVersion},
        {&CAppConfig::setBigHornPrice, &CAppConfig::getBigHornPrice},
        {&CAppConfig::setSmallHornPrice, &CAppConfig::getSmallHornPrice},
    };
    int value = 11;
    for (const auto& [set, get] : ints) {
        (config.*set)(value++);
    }
    value = 11;
    for (const auto& [set, get] : ints) {
        EXPECT_EQ((config.*get)(), value++);
    }

    using TextSetter = void (CAppConfig::*)(std::wstring);
    using TextGetter = std::wstring (CAppConfig::*)();
    const std::pair<TextSetter, TextGetter> texts[] = {
        {&CAppConfig::setAppUrl, &CAppConfig::getAppUrl},
        {&CAppConfig::setAppDown, &CAppConfig::getAppDown},
        {&CAppConfig::setAppName, &CAppConfig::getAppName},
        {&CAppConfig::setAppMoney, &CAppConfig::getAppMoney},
        {&CAppConfig::setAppValue, &CAppConfig::getAppValue},
        {&CAppConfig::setAppMinute, &CAppConfig::getAppMinute},
        {&CAppConfig::setAppTopUrl, &CAppConfig::getAppTopUrl},
        {&CAppConfig::setAppUserUrl, &CAppConfig::getAppUserUrl},
        {&CAppConfig::setAppHallUrl, &CAppConfig::getAppHallUrl},
        {&CAppConfig::setAppVersion, &CAppConfig::getAppVersion},
        {&CAppConfig::setAppExchange, &CAppConfig::getAppExchange},
        {&CAppConfig::setAppPayUrl, &CAppConfig::getAppPayUrl},
        {&CAppConfig::setAppId, &CAppConfig::getAppId},
        {&CAppConfig::setAppKey, &CAppConfig::getAppKey},
        {&CAppConfig::setAppSign, &CAppConfig::getAppSign},
        {&CAppConfig::setAppSecret, &CAppConfig::getAppSecret},
        {&CAppConfig::setAppPushUrl, &CAppConfig::getAppPushUrl},
        {&CAppConfig::setAppPlayUrl, &CAppConfig::getAppPlayUrl},
    };
    // The texts run from L"值0" to L"值17", so each pair gets a distinct value that is not ASCII.
    value = 0;
    for (const auto& [set, get] : texts) {
        (config.*set)(L"值" + std::to_wstring(value++));
    }
    value = 0;
    for (const auto& [set, get] : texts) {
        EXPECT_EQ((config.*get)(), L"值" + std::to_wstring(value++));
    }
    // The setters only change memory; an empty config directory shows that none of them wrote a
    // file.
    EXPECT_TRUE(std::filesystem::is_empty(m_root / "config"));
}

TEST_F(AppConfigTest, OrderNumberIsLocalTimeAndFourRandomDigits) {
    CAppConfig config(m_host);
    // The clock is read on both sides of the call, so the prefix still matches one of the two
    // stamps when the second ticks over during makeOrderNo.
    const std::time_t before = std::time(nullptr);
    const std::wstring number = config.makeOrderNo();
    const std::time_t after = std::time(nullptr);

    // Narrowing each wchar_t to char is enough here, because the expected text is only ASCII
    // digits.
    ASSERT_TRUE(std::regex_match(std::string(number.begin(), number.end()), std::regex("[0-9]{18}")))
        << std::string(number.begin(), number.end());
    const auto stamp = [](std::time_t when) {
        std::tm local{};
        ::localtime_r(&when, &local);
        char text[32];
        std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
        return std::string(text);
    };
    // The first 14 digits are local time as %Y%m%d%H%M%S, and the last four are the random part.
    const std::string prefix(number.begin(), number.begin() + 14);
    EXPECT_TRUE(prefix == stamp(before) || prefix == stamp(after)) << prefix;
    // The random part never reaches 9999, so its upper bound is 9998.
    EXPECT_LE(std::stoi(std::string(number.end() - 4, number.end())), 9998);
}

// One row per case: the option given to toggleUserOption, the user bits before and after, and the
// pane calls the host must record in order.
struct ToggleCase {
    int option;
    int attrBefore;
    int attrAfter;
    std::vector<std::wstring> paneCalls;
};

// Lets gtest print a failing case as its option and starting bits instead of raw bytes.
void PrintTo(const ToggleCase& c, std::ostream* os) { *os << "option " << c.option << " on bits " << c.attrBefore; }

class ToggleUserOptionTest : public ConfigFilesTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleUserOptionTest, FlipsTheOptionBitAndAppliesItToThePanes) {
    const ToggleCase& c = GetParam();
    m_host.m_currentUser = std::make_shared<CUserObj>();
    m_host.m_currentUser->setUserId(7);
    m_host.m_currentUser->setUserAttr(c.attrBefore);
    m_host.m_roomPicture = L"http://pics/room.jpg";
    CAppConfig config(m_host);
    // The file key is set before toggling because the toggle may write the enciphered User.xml.
    config.setFileKey();

    config.toggleUserOption(c.option);

    EXPECT_EQ(m_host.m_currentUser->getUserAttr(), c.attrAfter);
    EXPECT_EQ(m_host.m_calls, c.paneCalls);
}

// Options 1, 2, 4, 5 and 12 flip 0x1, 0x2, 0x8, 0x10 and 0x800. A set scroll bit turns scrolling
// off, and clearing 0x8 applies the room picture as background. Options 3, 0, 13 and -1 leave the
// bits alone and call nothing.
INSTANTIATE_TEST_SUITE_P(Options, ToggleUserOptionTest,
                         ::testing::Values(ToggleCase{1, 0, 0x1, {L"public scroll off"}},
                                           ToggleCase{1, 0x1, 0, {L"public scroll on"}},
                                           ToggleCase{2, 0x4, 0x6, {L"private scroll off"}},
                                           ToggleCase{2, 0x2, 0, {L"private scroll on"}}, ToggleCase{3, 0x5, 0x5, {}},
                                           ToggleCase{4, 0x8, 0, {L"background 'http://pics/room.jpg' fixed"}},
                                           ToggleCase{4, 0, 0x8, {L"background '' fixed"}}, ToggleCase{5, 0, 0x10, {}},
                                           ToggleCase{12, 0x800, 0, {}}, ToggleCase{0, 0x3, 0x3, {}},
                                           ToggleCase{13, 0x3, 0x3, {}}, ToggleCase{-1, 0, 0, {}}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so -1
                             // becomes "Minus1". The index keeps the names unique, because options
                             // repeat.
                             return "Option" + std::to_string(info.index) + "_" +
                                    (info.param.option < 0 ? "Minus" + std::to_string(-info.param.option)
                                                           : std::to_string(info.param.option));
                         });

// The unrelated bit 0x40 survives both toggles, and scrolling is switched off and then back on.
TEST_F(AppConfigTest, ToggleTwiceRestoresBitsAndScrolling) {
    m_host.m_currentUser = std::make_shared<CUserObj>();
    m_host.m_currentUser->setUserAttr(0x40);
    CAppConfig config(m_host);
    config.toggleUserOption(1);
    config.toggleUserOption(1);
    EXPECT_EQ(m_host.m_currentUser->getUserAttr(), 0x40);
    EXPECT_THAT(m_host.m_calls, ElementsAre(L"public scroll off", L"public scroll on"));
}

// The saved login with the same id 7 takes over the current user's bits, 0x20. User.xml, read back
// deciphered, stores them in decimal as userattr="32".
TEST_F(AppConfigTest, ToggleStoresBitsInTheSavedLoginAndRewritesUserXml) {
    auto saved = std::make_shared<CUserObj>();
    saved->setUserId(7);
    saved->setUserAttr(0);
    m_host.m_users.addUser(saved, false);
    m_host.m_currentUser = std::make_shared<CUserObj>();
    m_host.m_currentUser->setUserId(7);
    m_host.m_currentUser->setUserAttr(0x20);
    CAppConfig config(m_host);
    config.setFileKey();

    config.toggleUserOption(3);

    ASSERT_EQ(m_host.m_users.copyTo().size(), 1u);
    EXPECT_EQ(m_host.m_users.copyTo()[0]->userattr, 0x20);
    EXPECT_NE(readEnciphered("User.xml").find("userattr=\"32\""), std::string::npos);
}

// With no saved login for id 8, the bit changes in memory only and User.xml is never created.
TEST_F(AppConfigTest, ToggleForUserWithoutSavedLoginWritesNoFile) {
    m_host.m_currentUser = std::make_shared<CUserObj>();
    m_host.m_currentUser->setUserId(8);
    CAppConfig config(m_host);
    config.setFileKey();
    config.toggleUserOption(5);
    EXPECT_EQ(m_host.m_currentUser->getUserAttr(), 0x10);
    EXPECT_FALSE(std::filesystem::exists(configFile("User.xml")));
}

// Without a signed-in user the toggle reaches no pane.
TEST_F(AppConfigTest, ToggleWithoutSignedInUserDoesNothing) {
    CAppConfig config(m_host);
    config.toggleUserOption(1);
    EXPECT_THAT(m_host.m_calls, IsEmpty());
}

TEST_F(AppConfigTest, OpenUrlRefusesAnythingButWebAddresses) {
    CAppConfig config(m_host);
    // The refused inputs are an empty string, a bare word, other schemes, a scheme with no host, a
    // leading option, a local path, a space and a trailing newline.
    for (const wchar_t* url : {L"", L"iexplore", L"file:///etc/passwd", L"javascript:alert(1)", L"ftp://host/x",
                               L"http://", L"-v http://host", L"/bin/sh", L"http://host/a b", L"https://host/\n"}) {
        // The failure message gives the length instead of the text, because some of these inputs
        // hold a newline.
        EXPECT_FALSE(config.openUrl(url)) << std::wstring(url).size();
    }
}

}  // namespace

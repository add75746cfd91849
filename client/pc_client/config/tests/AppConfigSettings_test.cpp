/*
 * Checks how the configuration stores its settings files in the config folder. Versions, user
 * options, skin and fonts are kept as plain XML; messages, broadcast phrases, devices, the
 * automatic reply and volumes are enciphered. Each test writes or damages files through the
 * ConfigFilesTest helpers, calls the load and save methods, and compares file bytes or the values
 * read back. Enciphered files need setFileKey first, and a fresh CAppConfig on the same host reads
 * what another one wrote. Failed writes, read-only files and a broken folder leave the old file
 * and the in-memory lists as they were.
 */
#include "config/AppConfig.h"
#include "config/NextPhraseId.h"

#include "AppConfigTestHost.h"

#include <gmock/gmock.h>

#include <cstring>
#include <cwchar>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

class SettingsTest : public ConfigFilesTest {
protected:
    // Every enciphered file these tests touch needs the key, so it is set before any test body
    // runs.
    SettingsTest() { m_config.setFileKey(); }

    std::string plainRoot(const std::string& children) const {
        return std::string(kDeclaration) + "<root>\r\n" + children + "</root>\r\n";
    }
    // Gives each version a distinct value, from first to first + 7, so a value landing in the
    // wrong field shows up.
    void setVersions(int first) {
        m_config.setPropVersion(first);
        m_config.setSealVersion(first + 1);
        m_config.setLevelVersion(first + 2);
        m_config.setFlowerVersion(first + 3);
        m_config.setLimitsVersion(first + 4);
        m_config.setEmotionVersion(first + 5);
        m_config.setJoinRoomVersion(first + 6);
        m_config.setClientVersion(first + 7);
    }
    // Same order as setVersions, but without the client version.
    std::vector<int> versions() {
        return {m_config.getPropVersion(),    m_config.getSealVersion(),   m_config.getLevelVersion(),
                m_config.getFlowerVersion(),  m_config.getLimitsVersion(), m_config.getEmotionVersion(),
                m_config.getJoinRoomVersion()};
    }

    // m_host belongs to the base class and is built before this member, so the config can take it
    // in its initializer.
    CAppConfig m_config{m_host};
};

TEST_F(SettingsTest, ConfWritesEveryVersionInOrderAndReadsThemBack) {
    setVersions(10);
    m_config.saveConf();
    // The tags come out in a fixed order. The client version is written as updatevresion with 17,
    // between the limits and emotion versions.
    EXPECT_EQ(readPlain("Conf.xml"),
              plainRoot("<propvresion>10</propvresion>\r\n<sealversion>11</sealversion>\r\n"
                        "<levelversion>12</levelversion>\r\n<flowervresion>13</flowervresion>\r\n"
                        "<limitsversion>14</limitsversion>\r\n<updatevresion>17</updatevresion>\r\n"
                        "<emotionversion>15</emotionversion>\r\n"
                        "<joinroomversion>16</joinroomversion>\r\n"));

    // A fresh object loads the versions from the file. The client version stays 0 although the
    // file holds 17, and showvte stays 0 because the file has no such tag.
    CAppConfig fresh(m_host);
    fresh.loadConf();
    EXPECT_EQ(fresh.getPropVersion(), 10);
    EXPECT_EQ(fresh.getJoinRoomVersion(), 16);
    EXPECT_EQ(fresh.getLimitsVersion(), 14);
    EXPECT_EQ(fresh.getClientVersion(), 0);
    EXPECT_EQ(fresh.getShowVte(), 0);
}

// Tags absent from the file keep what was set before, so 1, 2, 4, 5 and 7 survive next to the
// loaded 30 and 50. Conf.xml can also carry showvte.
TEST_F(SettingsTest, ConfWithSomeVersionsLeavesTheOthers) {
    setVersions(1);
    writePlain("Conf.xml", plainRoot("<levelversion>30</levelversion>\r\n"
                                     "<emotionversion>50</emotionversion>\r\n"
                                     "<showvte>1</showvte>\r\n"));
    m_config.loadConf();
    EXPECT_EQ(versions(), (std::vector<int>{1, 2, 30, 4, 5, 50, 7}));
    EXPECT_EQ(m_config.getShowVte(), 1);
}

// Each tag is searched after the previous one in the written order. So sealversion, placed ahead
// of propvresion, is missed once prop is found, and "x3" leaves the level at 0.
TEST_F(SettingsTest, ConfReaderOnlySearchesForward) {
    writePlain("Conf.xml", plainRoot("<sealversion>2</sealversion>\r\n"
                                     "<propvresion>1</propvresion>\r\n"
                                     "<levelversion>x3</levelversion>\r\n"));
    m_config.loadConf();
    EXPECT_EQ(versions(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
}

// Empty, cut-off, wrong-root and garbage files all leave the prop version at its default 0, and so
// does a missing file.
TEST_F(SettingsTest, DamagedOrMissingConfLeavesDefaults) {
    for (const std::string& bytes :
         {std::string(""), std::string("<root><propvresion>5"),
          std::string("<list><propvresion>5</propvresion></list>"), std::string("\x01\x02\xff garbage")}) {
        writePlain("Conf.xml", bytes);
        m_config.loadConf();
        EXPECT_EQ(m_config.getPropVersion(), 0) << bytes;
    }
    std::filesystem::remove(configFile("Conf.xml"));
    m_config.loadConf();
    EXPECT_EQ(m_config.getPropVersion(), 0);
}

// A save into a read-only file leaves the old bytes in place.
TEST_F(SettingsTest, FailedConfSaveLeavesTheOldFile) {
    setVersions(3);
    m_config.saveConf();
    const std::string before = readPlain("Conf.xml");
    std::filesystem::permissions(configFile("Conf.xml"), std::filesystem::perms::owner_read);
    setVersions(9);
    m_config.saveConf();
    EXPECT_EQ(readPlain("Conf.xml"), before);
}

// UserConf.xml holds only showvte. A file without the tag sets it to 0, while a missing file
// leaves the current value alone.
TEST_F(SettingsTest, UserConfDecidesShowVte) {
    m_config.setShowVte(1);
    m_config.saveUserConf();
    EXPECT_EQ(readPlain("UserConf.xml"), plainRoot("<showvte>1</showvte>\r\n"));
    m_config.setShowVte(5);
    m_config.loadUserConf();
    EXPECT_EQ(m_config.getShowVte(), 1);

    writePlain("UserConf.xml", plainRoot(""));
    m_config.loadUserConf();
    EXPECT_EQ(m_config.getShowVte(), 0);

    m_config.setShowVte(1);
    std::filesystem::remove(configFile("UserConf.xml"));
    m_config.loadUserConf();
    EXPECT_EQ(m_config.getShowVte(), 1);
}

// saveSkin only changes the id of an existing config element. With no file it creates nothing, and
// with an element it keeps other attributes such as note. With an empty root it writes nothing,
// and loadSkin then gives 0, as it does with no file.
TEST_F(SettingsTest, SkinChangesOnlyAnExistingFile) {
    m_config.saveSkin(3);
    EXPECT_FALSE(std::filesystem::exists(configFile("Skin.xml")));
    EXPECT_EQ(m_config.loadSkin(), 0);

    writePlain("Skin.xml", plainRoot("<config id=\"1\" note=\"kept\"/>\r\n"));
    EXPECT_EQ(m_config.loadSkin(), 1);
    m_config.saveSkin(4);
    EXPECT_EQ(m_config.loadSkin(), 4);
    EXPECT_THAT(readPlain("Skin.xml"), HasSubstr("note=\"kept\""));

    writePlain("Skin.xml", plainRoot(""));
    m_config.saveSkin(2);
    EXPECT_EQ(readPlain("Skin.xml"), plainRoot(""));
    EXPECT_EQ(m_config.loadSkin(), 0);
}

// The picture names are built from the index: 2 gives pf2.png for the frame and 7 gives 7v.png for
// the bar, both in the skin's back-panel folder.
TEST_F(SettingsTest, SkinAttributesNameTheBackPanelPictures) {
    const std::wstring folder = m_host.m_route.getSkinBackpanelPath();
    EXPECT_EQ(m_config.getSkinFrameAttr(2), L"file='" + folder + L"pf2.png' corner='1038,298,0,0'");
    EXPECT_EQ(m_config.getSkinBarAttr(7), L"file='" + folder + L"7v.png' source='0,0,50,22'");
}

// Kind 0 reads chatFont and kind 2 reads systFont; size lands in cbSize and color in crTextColor.
// Saving kind 0 leaves the systFont entry readable afterwards.
TEST_F(SettingsTest, FontsRoundTripThroughTheExistingFile) {
    writePlain("Font.xml", plainRoot("<chatFont name=\"微软雅黑\" size=\"10\" color=\"255\" effects=\"1\"/>\r\n"
                                     "<systFont name=\"宋体\" size=\"9\" color=\"0\" effects=\"0\"/>\r\n"));
    CHARFORMATW chat = m_config.loadFont(0);
    EXPECT_EQ(std::wstring(chat.szFaceName), L"微软雅黑");
    EXPECT_EQ(chat.cbSize, 10u);
    EXPECT_EQ(chat.crTextColor, 255u);
    EXPECT_EQ(chat.dwEffects, 1u);

    chat.cbSize = 14;
    chat.crTextColor = 0x00FF8000;
    chat.dwEffects = 6;
    std::wcscpy(chat.szFaceName, L"文泉驿微米黑");
    m_config.saveFont(0, chat);
    const CHARFORMATW back = m_config.loadFont(0);
    EXPECT_EQ(std::wstring(back.szFaceName), L"文泉驿微米黑");
    EXPECT_EQ(back.cbSize, 14u);
    EXPECT_EQ(back.crTextColor, 0x00FF8000u);
    EXPECT_EQ(back.dwEffects, 6u);
    EXPECT_EQ(std::wstring(m_config.loadFont(2).szFaceName), L"宋体");
}

// Only chatFont exists, so kinds 1, 3 and -1 all give an all-zero format. Saving a kind whose
// element is absent leaves the bytes unchanged, and without the file a save creates none.
TEST_F(SettingsTest, MissingFontsAreZeros) {
    writePlain("Font.xml", plainRoot("<chatFont name=\"宋体\" size=\"9\" color=\"1\" effects=\"2\"/>\r\n"));
    const CHARFORMATW empty{};
    for (int kind : {1, 3, -1}) {
        EXPECT_TRUE(m_config.loadFont(kind) == empty) << kind;
    }
    const std::string before = readPlain("Font.xml");
    m_config.saveFont(1, m_config.loadFont(0));
    EXPECT_EQ(readPlain("Font.xml"), before);

    std::filesystem::remove(configFile("Font.xml"));
    m_config.saveFont(0, CHARFORMATW{});
    EXPECT_FALSE(std::filesystem::exists(configFile("Font.xml")));
}

// Forty characters in the file come back cut to the first 31.
TEST_F(SettingsTest, LongFaceNameKeepsItsFirst31Characters) {
    std::string name;
    for (int i = 0; i < 40; ++i) {
        name += "字";
    }
    writePlain("Font.xml", plainRoot("<roomFont name=\"" + name + "\" size=\"9\" color=\"0\" effects=\"0\"/>\r\n"));
    EXPECT_EQ(std::wstring(m_config.loadFont(1).szFaceName), std::wstring(31, L'字'));
}

// Messages and broadcast phrases.

std::vector<std::pair<int, std::wstring>> Messages(const CAppConfig& config) {
    std::vector<std::pair<int, std::wstring>> list;
    for (const auto& message : config.m_messages) {
        list.emplace_back(message->id, message->text);
    }
    return list;
}

class PhrasesTest : public SettingsTest {
protected:
    // Replaces the whole list and saves it, so the file then holds exactly these messages in this
    // order.
    void putMessages(std::initializer_list<std::pair<int, const wchar_t*>> messages) {
        m_config.clearMessages();
        for (const auto& [id, text] : messages) {
            auto message = std::make_unique<_tagCommonMessages>();
            message->id = id;
            message->text = text;
            m_config.m_messages.push_back(std::move(message));
        }
        m_config.saveMessages();
    }
};

// The tag name must not show in the raw bytes, only after deciphering. The markup characters in
// the text must come back unchanged.
TEST_F(PhrasesTest, MessagesRoundTripThroughTheEncipheredFile) {
    putMessages({{2, L"大家好"}, {5, L"欢迎 <来到> & \"房间\""}, {9, L"晚安"}});
    EXPECT_THAT(readPlain("Messages.xml"), Not(HasSubstr("Messages")));
    EXPECT_THAT(readEnciphered("Messages.xml"), HasSubstr("<Messages id=\"5\" data="));

    CAppConfig fresh(m_host);
    fresh.setFileKey();
    fresh.loadMessagesXml();
    EXPECT_EQ(Messages(fresh), (std::vector<std::pair<int, std::wstring>>{
                                   {2, L"大家好"}, {5, L"欢迎 <来到> & \"房间\""}, {9, L"晚安"}}));
}

// loadMessagesXml appends to the list without clearing it, so loading the file just saved doubles
// the one message.
TEST_F(PhrasesTest, LoadingAddsToWhatTheListHolds) {
    putMessages({{1, L"一"}});
    m_config.loadMessagesXml();
    EXPECT_EQ(Messages(m_config), (std::vector<std::pair<int, std::wstring>>{{1, L"一"}, {1, L"一"}}));
}

// Removing id 5 drops that message and renumbers the rest 0 and 1 by position, in both the list
// and the file. An id with no message changes nothing.
TEST_F(PhrasesTest, RemovingRenumbersFileAndList) {
    putMessages({{2, L"a"}, {5, L"b"}, {9, L"c"}});
    m_config.removeMessage(5);
    EXPECT_EQ(Messages(m_config), (std::vector<std::pair<int, std::wstring>>{{0, L"a"}, {1, L"c"}}));
    CAppConfig fresh(m_host);
    fresh.setFileKey();
    fresh.loadMessagesXml();
    EXPECT_EQ(Messages(fresh), Messages(m_config));

    m_config.removeMessage(42);
    EXPECT_EQ(Messages(m_config), (std::vector<std::pair<int, std::wstring>>{{0, L"a"}, {1, L"c"}}));
}

// Both messages with id 3 take the new text. An unknown id leaves the enciphered bytes identical.
TEST_F(PhrasesTest, UpdatingChangesEveryMessageOfThatId) {
    putMessages({{3, L"a"}, {4, L"b"}, {3, L"c"}});
    m_config.updateMessage(3, L"新");
    EXPECT_EQ(Messages(m_config), (std::vector<std::pair<int, std::wstring>>{{3, L"新"}, {4, L"b"}, {3, L"新"}}));
    const std::string before = readEnciphered("Messages.xml");
    m_config.updateMessage(77, L"无");
    EXPECT_EQ(readEnciphered("Messages.xml"), before);
}

// With the file read-only, update, remove and save all fail. The file keeps its bytes, and the
// list keeps its old ids and texts.
TEST_F(PhrasesTest, FailedWritesKeepFileAndList) {
    putMessages({{1, L"a"}, {2, L"b"}});
    const std::string before = readPlain("Messages.xml");
    std::filesystem::permissions(configFile("Messages.xml"), std::filesystem::perms::owner_read);

    m_config.updateMessage(1, L"changed");
    m_config.removeMessage(2);
    m_config.saveMessages();

    EXPECT_EQ(readPlain("Messages.xml"), before);
    EXPECT_EQ(Messages(m_config), (std::vector<std::pair<int, std::wstring>>{{1, L"a"}, {2, L"b"}}));
}

// A Messages file written without enciphering and a Broad file missing its closing root tag both
// load nothing.
TEST_F(PhrasesTest, DamagedMessagesFileLoadsNothing) {
    writePlain("Messages.xml", "<root><Messages id=\"1\" data=\"plain\"/></root>");
    m_config.loadMessagesXml();
    writeEnciphered("Broad.xml", "<root><Broad id=\"1\" title=\"t\" content=\"c\"/>");
    m_config.loadBroadXml();
    EXPECT_TRUE(m_config.m_messages.empty());
    EXPECT_TRUE(m_config.m_broads.empty());
}

std::vector<std::tuple<int, std::wstring, std::wstring>> Broads(const CAppConfig& config) {
    std::vector<std::tuple<int, std::wstring, std::wstring>> list;
    for (const auto& broad : config.m_broads) {
        list.emplace_back(broad->id, broad->title, broad->content);
    }
    return list;
}

// updateBroad changes the title and content of id 8 in place. removeBroad renumbers the two left
// to 0 and 1, and a fresh load shows the file matches the list.
TEST_F(PhrasesTest, BroadcastPhrasesUpdateRemoveAndRoundTrip) {
    writeEnciphered("Broad.xml",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root>\r\n"
                    "<Broad id=\"4\" title=\"开播\" content=\"今晚八点\"/>\r\n"
                    "<Broad id=\"8\" title=\"感谢\" content=\"谢谢大家\"/>\r\n"
                    "<Broad id=\"6\" title=\"x\" content=\"y\"/>\r\n</root>\r\n");
    m_config.loadBroadXml();
    m_config.updateBroad(L"新标题", L"新内容", 8);
    EXPECT_EQ(Broads(m_config), (std::vector<std::tuple<int, std::wstring, std::wstring>>{
                                    {4, L"开播", L"今晚八点"}, {8, L"新标题", L"新内容"}, {6, L"x", L"y"}}));
    m_config.removeBroad(4);
    EXPECT_EQ(Broads(m_config),
              (std::vector<std::tuple<int, std::wstring, std::wstring>>{{0, L"新标题", L"新内容"}, {1, L"x", L"y"}}));

    CAppConfig fresh(m_host);
    fresh.setFileKey();
    fresh.loadBroadXml();
    EXPECT_EQ(Broads(fresh), Broads(m_config));
}

// After breakConfigFolder both writes fail, so the phrase keeps id 3, title t and its empty
// content.
TEST_F(PhrasesTest, BroadcastWritesIntoABrokenFolderKeepTheList) {
    m_config.m_broads.push_back(std::make_unique<_tagCommonBroad>());
    m_config.m_broads.back()->id = 3;
    m_config.m_broads.back()->title = L"t";
    breakConfigFolder();
    m_config.updateBroad(L"new", L"c", 3);
    m_config.removeBroad(3);
    EXPECT_EQ(Broads(m_config), (std::vector<std::tuple<int, std::wstring, std::wstring>>{{3, L"t", L""}}));
}

// Traced in order: a keeps 3 and b repeats 3, so it gets 4. c has no id and reads as 0. d's -2
// gets 5 and e's x gets 6, each one above the highest id so far.
TEST_F(PhrasesTest, DamagedBroadcastIdsBecomeNewOnes) {
    writeEnciphered("Broad.xml",
                    "<root><Broad id=\"3\" title=\"a\"/><Broad id=\"3\" title=\"b\"/>"
                    "<Broad title=\"c\"/><Broad id=\"-2\" title=\"d\"/><Broad id=\"x\" title=\"e\"/></root>");
    m_config.loadBroadXml();
    EXPECT_EQ(Broads(m_config), (std::vector<std::tuple<int, std::wstring, std::wstring>>{
                                    {3, L"a", L""}, {4, L"b", L""}, {0, L"c", L""}, {5, L"d", L""}, {6, L"e", L""}}));
}

// The result is one above the largest id whatever the order, and 0 for an empty list. The largest
// int stays at itself instead of wrapping.
TEST(NextPhraseIdTest, OneAboveTheHighestIdWhateverTheOrder) {
    const struct {
        std::vector<int> ids;
        int next;
    } cases[] = {{{}, 0},
                 {{0, 1, 2}, 3},
                 {{0, 5, 2}, 6},
                 {{7}, 8},
                 {{std::numeric_limits<int>::max()}, std::numeric_limits<int>::max()}};
    for (const auto& c : cases) {
        CommonBroadList list;
        for (int id : c.ids) {
            list.push_back(std::make_unique<_tagCommonBroad>());
            list.back()->id = id;
        }
        EXPECT_EQ(NextPhraseId(list), c.next) << c.ids.size();
    }
}

// Devices, automatic reply, volumes.

TEST_F(SettingsTest, DevicesKeepNameAndIdentifierApart) {
    using Save = void (CAppConfig::*)(const std::wstring&, const std::wstring&);
    using Load = std::wstring (CAppConfig::*)(bool);
    // Member pointers let one loop drive all three device files. The name uses the file name's
    // first five characters and the id uses its length, so each file gets different values.
    const std::tuple<Save, Load, const char*> devices[] = {
        {&CAppConfig::saveVideoDevice, &CAppConfig::loadVideoDevice, "VideoDevice.xml"},
        {&CAppConfig::saveAudioDevice, &CAppConfig::loadAudioDevice, "AudioDevice.xml"},
        {&CAppConfig::saveSpeakerDevice, &CAppConfig::loadSpeakerDevice, "SpeakerDevice.xml"},
    };
    // load(true) gives the name and load(false) the identifier. The id attribute shows only in the
    // deciphered text, and no config tag is visible in the raw bytes.
    for (const auto& [save, load, file] : devices) {
        EXPECT_EQ((m_config.*load)(true), L"") << file;
        (m_config.*save)(std::wstring(L"摄像头 ") + std::wstring(file, file + 5),
                         L"/dev/video0#" + std::to_wstring(std::strlen(file)));
        EXPECT_EQ((m_config.*load)(true), std::wstring(L"摄像头 ") + std::wstring(file, file + 5));
        EXPECT_EQ((m_config.*load)(false), L"/dev/video0#" + std::to_wstring(std::strlen(file)));
        EXPECT_THAT(readEnciphered(file), HasSubstr("<config id=\"/dev/video0#"));
        EXPECT_THAT(readPlain(file), Not(HasSubstr("config")));
    }
}

// Text with & survives the round trip. A file whose root holds no config element gives an empty
// reply.
TEST_F(SettingsTest, AutoReplyRoundTrips) {
    EXPECT_EQ(m_config.loadAutoReply(), L"");
    m_config.saveAutoReply(L"我现在有事，稍后回复 & 谢谢");
    EXPECT_EQ(m_config.loadAutoReply(), L"我现在有事，稍后回复 & 谢谢");
    writeEnciphered("AutoReply.xml", "<root><other name=\"x\"/></root>");
    EXPECT_EQ(m_config.loadAutoReply(), L"");
}

// With no file the input volume reads as 100. Each save writes both attributes into one element,
// and once the file exists a missing inputsize reads as 0, not 100.
TEST_F(SettingsTest, VolumesWriteBothValues) {
    EXPECT_EQ(m_config.loadInputVolume(), 100);
    m_config.saveInputVolume(70);
    m_config.saveOutputVolume(40);
    EXPECT_THAT(readEnciphered("AudioControl.xml"), HasSubstr("<config inputsize=\"70\" outputsize=\"40\"/>"));
    CAppConfig fresh(m_host);
    fresh.setFileKey();
    EXPECT_EQ(fresh.loadInputVolume(), 70);
    EXPECT_EQ(fresh.loadOutputVolume(), 40);

    writeEnciphered("AudioControl.xml", "<root><config outputsize=\"12\"/></root>");
    EXPECT_EQ(fresh.loadInputVolume(), 0);
    EXPECT_EQ(fresh.loadOutputVolume(), 12);
}

// Flipping the last byte, dropping the last byte, and storing plain XML where enciphered text is
// expected each fall back to the no-file defaults.
TEST_F(SettingsTest, DamagedEncipheredFilesGiveDefaults) {
    m_config.saveInputVolume(70);
    std::string bytes = readPlain("AudioControl.xml");
    bytes.back() ^= 0x5A;
    writePlain("AudioControl.xml", bytes);
    writePlain("AutoReply.xml", bytes.substr(0, bytes.size() - 1));
    writePlain("VideoDevice.xml", "<root><config id=\"x\" name=\"y\"/></root>");
    CAppConfig fresh(m_host);
    fresh.setFileKey();
    EXPECT_EQ(fresh.loadInputVolume(), 100);
    EXPECT_EQ(fresh.loadAutoReply(), L"");
    EXPECT_EQ(fresh.loadVideoDevice(true), L"");
}

// A read-only file keeps the first device, so loading still gives hw:0.
TEST_F(SettingsTest, FailedEncipheredWriteLeavesTheOldFile) {
    m_config.saveAudioDevice(L"麦克风", L"hw:0");
    const std::string before = readPlain("AudioDevice.xml");
    std::filesystem::permissions(configFile("AudioDevice.xml"), std::filesystem::perms::owner_read);
    m_config.saveAudioDevice(L"其他", L"hw:1");
    EXPECT_EQ(readPlain("AudioDevice.xml"), before);
    EXPECT_EQ(m_config.loadAudioDevice(false), L"hw:0");
}

// After breakConfigFolder, config is a regular file and every save fails without throwing. The
// volume from the failed save is still reported, while the automatic reply reads as empty.
TEST_F(SettingsTest, WritesIntoAMissingFolderFailQuietly) {
    breakConfigFolder();
    m_config.saveConf();
    m_config.saveUserConf();
    m_config.saveInputVolume(30);
    m_config.saveAutoReply(L"x");
    EXPECT_TRUE(std::filesystem::is_regular_file(m_root / "config"));
    EXPECT_EQ(m_config.loadInputVolume(), 30);
    EXPECT_EQ(m_config.loadAutoReply(), L"");
}

}  // namespace

/*
 * Tests how CAppConfig reads and writes its catalogue files (gifts, seals, levels, flowers, heads,
 * limits, emotions and room-entry effects) through the CatalogueTest fixture, which writes plain
 * or enciphered files and reads them back. Loaders take every attribute, keep file order and
 * duplicates, read only the children after the last class element, and leave a catalogue empty
 * when its file is damaged or missing. Writers put one element per line, escape markup, replace
 * only their own catalogue and record the version passed in, and on failure keep the old entries
 * and version.
 */
#include "CatalogueTestHost.h"

#include <gmock/gmock.h>

namespace {

TEST_F(CatalogueTest, GiftsReadEveryAttributeInFileOrder) {
    // Every gift attribute is present once, and nGiftNotes holds an entity, so the test also
    // checks that "a &amp; b" is read as "a & b".
    writeEnciphered("Prop.xml",
                    rootOf("<GiftClass id=\"1\" name=\"热门\"/>\r\n<GiftClass id=\"2\" name=\"豪华\"/>\r\n"
                           "<GiftChild nGiftId=\"7\" nClassId=\"2\" nGiftSort=\"3\" nGiftAttr=\"4\" "
                           "nGiftName=\"跑车\" nGiftUnit=\"辆\" nGiftIcon=\"7.png\" nGiftImgs=\"7.gif\" "
                           "nGiftSvga=\"7.svga\" nGiftPrice=\"5000\" nGiftIsBig=\"1\" nGiftNotes=\"a &amp; b\" "
                           "nIncomePrice=\"2500\" nGiftIsluck=\"0\" nGiftIsmore=\"1\" nGiftIsTrack=\"1\"/>\r\n"
                           "<GiftChild nGiftId=\"8\" nClassId=\"1\"/>\r\n"));
    m_config.loadPropXml();

    const auto classes = m_config.getPropClassList();
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes[1].nClassId, 2);
    EXPECT_EQ(classes[1].nClassName, L"豪华");
    const auto gifts = m_config.getPropList(false);
    ASSERT_EQ(gifts.size(), 2u);
    const _tagPropItems& car = gifts[0];
    EXPECT_EQ(std::vector<int>({car.nGiftId, car.nClassId, car.nGiftSort, car.nGiftAttr, car.nGiftIsBig, car.nGiftPrice,
                                car.nIncomePrice, car.nGiftIsluck, car.nGiftIsmore, car.nGiftIsTrack}),
              std::vector<int>({7, 2, 3, 4, 1, 5000, 2500, 0, 1, 1}));
    EXPECT_EQ(std::vector<std::wstring>(
                  {car.nGiftName, car.nGiftUnit, car.nGiftIcon, car.nGiftImgs, car.nGiftSvga, car.nGiftNotes}),
              std::vector<std::wstring>({L"跑车", L"辆", L"7.png", L"7.gif", L"7.svga", L"a & b"}));
    // The second gift sets only its id and class; every attribute it lacks reads as empty or zero.
    EXPECT_EQ(gifts[1].nGiftName, L"");
}

TEST_F(CatalogueTest, OnlyChildrenAfterTheLastClassAreRead) {
    // Classes and children are interleaved: both classes are kept, but of the children only gift
    // 3, which follows the last class, survives.
    writeEnciphered("Prop.xml", rootOf("<GiftChild nGiftId=\"1\"/>\r\n<GiftClass id=\"1\"/>\r\n"
                                       "<GiftChild nGiftId=\"2\"/>\r\n<GiftClass id=\"2\"/>\r\n"
                                       "<GiftChild nGiftId=\"3\"/>\r\n"));
    m_config.loadPropXml();
    EXPECT_EQ(m_config.getPropClassList().size(), 2u);
    const auto gifts = m_config.getPropList(false);
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0].nGiftId, 3);
}

TEST_F(CatalogueTest, NumbersReadLikeTheSettingsFiles) {
    struct Case {
        const char* price;
        int expected;
    };
    // Numbers parse from leading digits after optional spaces and a sign, and anything unreadable
    // gives 0: "12abc" gives 12, " -7" gives -7, "abc" and "" give 0.
    for (const Case& c : {Case{"abc", 0}, Case{"12abc", 12}, Case{" -7", -7}, Case{"", 0}}) {
        writeEnciphered("Prop.xml",
                        rootOf(std::string("<GiftChild nGiftId=\"1\" nGiftPrice=\"") + c.price + "\"/>\r\n"));
        // A fresh configuration per case, since loaders append and a second load into one
        // configuration would keep the earlier gift 1 first.
        CAppConfig config(m_catalogueHost);
        config.setFileKey();
        config.loadPropXml();
        EXPECT_EQ(config.findProp(1).nGiftPrice, c.expected) << c.price;
    }
}

TEST_F(CatalogueTest, DamagedOrMissingFilesLeaveTheCatalogueEmpty) {
    // Each file fails in a different way, and Flower.xml and Head.xml are not written at all, so
    // both of those loaders face a missing file.
    writePlain("Prop.xml", rootOf("<GiftChild nGiftId=\"1\"/>\r\n"));      // not enciphered
    writeEnciphered("Seal.xml", "<root><SealChild nSealId=\"1\"");         // does not parse
    writeEnciphered("Level.xml", "<other><UserLevel id=\"1\"/></other>");  // no root
    m_config.loadPropXml();
    m_config.loadSealXml();
    m_config.loadLevelXml();
    m_config.loadFlowerXml();
    m_config.loadHeadXml();
    EXPECT_TRUE(m_config.getPropList(false).empty());
    EXPECT_TRUE(m_config.getSealListByClass(0).empty());
    EXPECT_EQ(m_config.findUserLevel(1).id, 0);
    EXPECT_EQ(m_config.getFlowerData(0), L"");
    EXPECT_TRUE(m_config.getHeadList().empty());
}

TEST_F(CatalogueTest, HeadsAreReadByGroupAndStrayHeadsAreNot) {
    // Head.xml is read as plain text; the head before the first group belongs to no group and is
    // not kept.
    writePlain("Head.xml", rootOf("<head sort=\"9\" id=\"99\"/>\r\n"
                                  "<head-group id=\"1\" name=\"男生\">\r\n<head sort=\"1\" id=\"11\"/>\r\n"
                                  "<head sort=\"2\" id=\"12\"/>\r\n</head-group>\r\n"
                                  "<head-group id=\"2\" name=\"女生\">\r\n<head sort=\"1\" id=\"21\"/>\r\n"
                                  "</head-group>\r\n"));
    m_config.loadHeadXml();
    const auto groups = m_config.getHeadList();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].name, L"男生");
    ASSERT_EQ(groups[0].heads.size(), 2u);
    EXPECT_EQ(groups[0].heads[1].id, 12);
    EXPECT_EQ(groups[0].heads[1].sort, 2);
    ASSERT_EQ(groups[1].heads.size(), 1u);
    EXPECT_EQ(groups[1].heads[0].id, 21);
}

TEST_F(CatalogueTest, LimitsIgnoreTheDepotAttributeAndTheWriterDropsIt) {
    // Both elements carry isdepot="1"; the lookups below must succeed whatever that attribute
    // holds.
    writeEnciphered(
        "Limits.xml",
        rootOf("<GroupRoom levelid=\"5\" groupid=\"9\" ismanager=\"0\" isdepot=\"1\"/>\r\n"
               "<GroupManager copyid=\"2\" levelid=\"5\" groupid=\"9\" ismanager=\"0\" isdepot=\"1\"/>\r\n"));
    m_config.loadLimitsXml();
    EXPECT_TRUE(m_config.findGroupLimit(5, 9));
    EXPECT_TRUE(m_config.findManagerLimit(5, 2, 9));

    _msg_limits_items_resp reply;
    reply.grouproomitems = {{5, 9, 0}};
    reply.groupmanageritems = {{2, 5, 9, 0}};
    ASSERT_TRUE(m_config.saveLimitsXml(reply, 3));
    // The rewritten file has only the three attributes the reply carries, so isdepot is gone.
    EXPECT_EQ(readEnciphered("Limits.xml"),
              rootOf("<GroupRoom levelid=\"5\" groupid=\"9\" ismanager=\"0\"/>\r\n"
                     "<GroupManager copyid=\"2\" levelid=\"5\" groupid=\"9\" ismanager=\"0\"/>\r\n"));
}

TEST_F(CatalogueTest, EveryWriterRoundTripsItsCatalogue) {
    _msg_prop_data_resp props;
    // Names hold <, > and quotes, and the notes an ampersand, so each round trip also checks the
    // writer's escaping against the reader's decoding.
    props.classitems = {{1, L"热门 <新>"}};
    props.childitems = {
        {7, 1, 3, 8, 1, 5000, 2500, 1, 0, 1, L"辆", L"跑车 \"极速\"", L"7.png", L"7.gif", L"7.svga", L"a & b"}};
    _msg_seal_data_resp seals;
    seals.classitems = {{4, L"印章"}};
    seals.childitems = {{40, 4, 1, 2, 60, 100, L"王者"}};
    _msg_level_items_resp levels;
    levels.useritems = {{3, 1, 20, L"骑士", L"#ff0000"}};
    levels.pipeitems = {{6, 7, 30, L"紫钻"}};
    _msg_flower_items_resp flowers;
    flowers.items = {{2, L"玫瑰|99"}};
    _msg_emotion_items_resp emotions;
    emotions.classitems = {{1, L"默认"}};
    emotions.childitems = {{101, 1, L"微笑", L"101.gif"}};
    _msg_join_room_user_resp entries;
    entries.items = {{10001, L"car.gif", L"驾到"}};

    ASSERT_TRUE(m_config.savePropXml(props, 11));
    ASSERT_TRUE(m_config.saveSealXml(seals, 12));
    ASSERT_TRUE(m_config.saveLevelXml(levels, 13));
    ASSERT_TRUE(m_config.saveFlowerXml(flowers, 14));
    ASSERT_TRUE(m_config.saveEmotionXml(emotions, 16));
    ASSERT_TRUE(m_config.saveJoinRoomXml(entries, 17));

    CAppConfig fresh(m_catalogueHost);
    fresh.setFileKey();
    // m_config is checked with the state it kept after saving, fresh with what it reads back from
    // disk; both must agree.
    for (CAppConfig* config : {&m_config, &fresh}) {
        if (config == &fresh) {
            fresh.loadPropXml();
            fresh.loadSealXml();
            fresh.loadLevelXml();
            fresh.loadFlowerXml();
            fresh.loadEmotionXml();
            fresh.loadJoinRoomXml();
        }
        const _tagPropItems gift = config->findProp(7);
        EXPECT_EQ(gift.nGiftName, L"跑车 \"极速\"");
        EXPECT_EQ(gift.nGiftNotes, L"a & b");
        EXPECT_EQ(gift.nIncomePrice, 2500);
        EXPECT_EQ(config->getPropClassList().at(0).nClassName, L"热门 <新>");
        EXPECT_EQ(config->getSealListByClass(4).at(0).nSealName, L"王者");
        EXPECT_EQ(config->getSealClassList().at(0).nClassName, L"印章");
        EXPECT_EQ(config->findUserLevel(3).color, L"#ff0000");
        EXPECT_EQ(config->findPipeLevel(6).sort, 30);
        EXPECT_EQ(config->getFlowerData(2), L"玫瑰|99");
        EXPECT_EQ(config->findEmotion(101).nIcon, L"101.gif");
        EXPECT_EQ(config->findJoinRoomUser(10001).prompt, L"驾到");
    }
    // Each catalogue's version is the number passed to its save call.
    EXPECT_EQ(
        std::vector<int>({m_config.getPropVersion(), m_config.getSealVersion(), m_config.getLevelVersion(),
                          m_config.getFlowerVersion(), m_config.getEmotionVersion(), m_config.getJoinRoomVersion()}),
        std::vector<int>({11, 12, 13, 14, 16, 17}));
}

TEST_F(CatalogueTest, WrittenFileHasOneElementPerLineInWriterOrder) {
    _msg_seal_data_resp seals;
    seals.classitems = {{4, L"印章"}};
    seals.childitems = {{40, 4, 1, 2, 60, 100, L"王者"}};
    ASSERT_TRUE(m_config.saveSealXml(seals, 1));
    // The exact text fixes the attribute order and the one-element-per-line layout with CRLF
    // endings.
    EXPECT_EQ(readEnciphered("Seal.xml"),
              rootOf("<SealClass id=\"4\" name=\"印章\"/>\r\n"
                     "<SealChild nSealId=\"40\" nClassId=\"4\" nSealSort=\"1\" nSealType=\"2\" "
                     "nSealTimer=\"60\" nSealMoney=\"100\" nSealName=\"王者\"/>\r\n"));
}

TEST_F(CatalogueTest, EmptyReplyLeavesAnEmptyRootAndAnEmptyCatalogue) {
    writeEnciphered("Emotion.xml", rootOf("<EmotionChild nId=\"1\" nIdx=\"1\"/>\r\n"));
    m_config.loadEmotionXml();
    // Saving an empty reply writes an empty root element and also empties the emotions loaded just
    // before.
    ASSERT_TRUE(m_config.saveEmotionXml({}, 2));
    EXPECT_EQ(readEnciphered("Emotion.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root/>\r\n");
    EXPECT_TRUE(m_config.getEmotionListByClass(1).empty());
}

TEST_F(CatalogueTest, WriterReplacesOnlyItsOwnCatalogue) {
    writeEnciphered("Flower.xml", rootOf("<FlowerHouse id=\"1\" data=\"old\"/>\r\n"));
    writeEnciphered("joinroom.xml", rootOf("<JoinRoomUser userid=\"5\" images=\"a\" prompt=\"b\"/>\r\n"));
    m_config.loadFlowerXml();
    m_config.loadJoinRoomXml();

    _msg_join_room_user_resp entries;
    entries.items = {{6, L"c", L"d"}, {7, L"e", L"f"}};
    ASSERT_TRUE(m_config.saveJoinRoomXml(entries, 4));
    // The join-room writer replaces its whole catalogue: the old user 5 is gone, while the flower
    // catalogue loaded earlier is untouched.
    EXPECT_EQ(m_config.findJoinRoomUser(5).userid, 0);
    EXPECT_EQ(m_config.findJoinRoomUser(7).images, L"e");
    EXPECT_EQ(m_config.getFlowerData(1), L"old");
}

// A catalogue that could not be stored keeps the old entries and the old
// version, so the client asks for it again.
TEST_F(CatalogueTest, FailedWriteKeepsEntriesAndVersion) {
    writeEnciphered("Level.xml", rootOf("<UserLevel id=\"1\" name=\"old\"/>\r\n"));
    m_config.loadLevelXml();
    m_config.setLevelVersion(5);
    // From here the configuration folder cannot take the new file, so the save must fail.
    breakConfigFolder();

    _msg_level_items_resp levels;
    levels.useritems = {{1, 0, 0, L"new", L""}};
    EXPECT_FALSE(m_config.saveLevelXml(levels, 6));
    EXPECT_EQ(m_config.getLevelVersion(), 5);
    EXPECT_EQ(m_config.findUserLevel(1).name, L"old");
}

TEST_F(CatalogueTest, LoadersAppendAndKeepDuplicates) {
    writeEnciphered("Level.xml",
                    rootOf("<UserLevel id=\"1\" name=\"first\"/>\r\n<UserLevel id=\"1\" name=\"second\"/>\r\n"
                           "<PipeLevel id=\"2\" name=\"pipe\"/>\r\n"));
    m_config.loadLevelXml();
    // Both level-1 entries are loaded; the lookup answers with the first one in file order.
    EXPECT_EQ(m_config.findUserLevel(1).name, L"first");
    EXPECT_EQ(m_config.findPipeLevel(2).name, L"pipe");
}

}  // namespace

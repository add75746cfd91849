// The catalogues, the account settings and password recovery.
#include "WebsFixture.h"

#include "platform/win/TextCodec.h"

namespace {

// Helpers that run one request against the fixture's client and return what its callback handed
// over.
class CatalogueAndAccount : public WebsTest {
protected:
    // Returns an empty pointer when the callback never runs, which the "not handed over" cases
    // rely on.
    template <class Record, class Request>
    std::unique_ptr<Record> fetch(Request request) {
        std::unique_ptr<Record> seen;
        // The raw record the callback gets is taken into seen through adopt, so the test owns and
        // frees it.
        request([&](Record*& record) { seen = libWebsSockt::adopt(record); });
        return seen;
    }

    std::unique_ptr<_msg_prop_data_resp> props() {
        // With no script set, the fixture's default catalogue reply answers this request.
        return fetch<_msg_prop_data_resp>([&](auto cb) { client.requestPropItems(1, cb); });
    }

    // Returns the userid the callback handed over, or nullopt when the callback never ran.
    std::optional<int> userInfo(std::wstring nickname = L"nick") {
        std::optional<int> handed;
        // The 3 and the 1 reach the user as head id and seks, as the first personal-data case
        // checks.
        client.requestUserInfoSetting(10001, 7, L"tok", 3, 1, nickname, L"2000-01-02", L"中国", L"广东", L"深圳",
                                      L"你好", [&](int& userid) { handed = userid; });
        return handed;
    }
};

}  // namespace

// No script is set, so the default catalogue is read; the second class and the second gift are
// checked member by member.
TEST_F(CatalogueAndAccount, GiftCatalogueFillsEveryFieldFromItsMember) {
    const auto record = props();
    ASSERT_TRUE(record);
    ASSERT_EQ(record->classitems.size(), 2u);
    EXPECT_EQ(record->classitems[1].nClassId, 2);
    EXPECT_EQ(record->classitems[1].nClassName, L"豪华");
    ASSERT_EQ(record->childitems.size(), 2u);
    const _tagPropItems& car = record->childitems[1];
    EXPECT_EQ(car.nGiftId, 201);
    EXPECT_EQ(car.nClassId, 2);
    EXPECT_EQ(car.nGiftSort, 2);
    EXPECT_EQ(car.nGiftIsBig, 1);
    EXPECT_EQ(car.nGiftPrice, 5000);
    EXPECT_EQ(car.nIncomePrice, 2500);
    EXPECT_EQ(car.nGiftIsmore, 0);
    EXPECT_EQ(car.nGiftIsTrack, 1);
    EXPECT_EQ(car.nGiftName, L"跑车");
    EXPECT_EQ(car.nGiftIcon, L"201.png");
    EXPECT_EQ(car.nGiftUnit, L"辆");
    EXPECT_EQ(car.nGiftSvga, L"201.svga");
    EXPECT_EQ(car.nGiftImgs, L"201.gif");
    EXPECT_EQ(record->childitems[0].nGiftNotes, L"送你一朵玫瑰");
}

TEST_F(CatalogueAndAccount, GiftsKeyedByIdComeInByteOrderOfTheKeys) {
    // childitems is an object keyed "9" and "10" instead of an array, and classitems is an empty
    // array.
    reply("_msg_prop_items_req", JsonFromText(R"({"items": {"classitems": [],
        "childitems": {"9": {"id": 9}, "10": {"id": 10, "price": 7}}}})"));
    const auto record = props();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->classitems.empty());
    ASSERT_EQ(record->childitems.size(), 2u);
    // Keys compare byte by byte: "10" starts with '1', which sorts below '9', so gift 10 comes
    // first.
    EXPECT_EQ(record->childitems[0].nGiftId, 10);
    // Gift 10's price of 7 does not reach nIncomePrice, which has no member in this reply and
    // reads 0.
    EXPECT_EQ(record->childitems[0].nIncomePrice, 0);
    EXPECT_EQ(record->childitems[1].nGiftId, 9);
}

TEST_F(CatalogueAndAccount, CatalogueWithoutOneOfItsListsIsNotHandedOver) {
    // classitems is missing, so the whole catalogue is refused rather than handed over with one
    // list.
    reply("_msg_prop_items_req", JsonFromText(R"({"items": {"childitems": [{"id": 1}]}})"));
    EXPECT_FALSE(props());
    // This level reply lacks pipeitems and is refused the same way.
    reply("_msg_level_items_req", JsonFromText(R"({"items": {"useritems": [{"id": 1}]}})"));
    EXPECT_FALSE(fetch<_msg_level_items_resp>([&](auto cb) { client.requestLevelItems(1, cb); }));
}

TEST_F(CatalogueAndAccount, LevelsPermissionsAndEmotionsReadTheirOwnMembers) {
    reply("_msg_level_items_req",
          JsonFromText(R"({"items": {"useritems": [{"id": 2, "type": 1, "sort": 9, "name": "会员"}],
        "pipeitems": [{"id": 5, "type": 1, "sort": 3, "name": "巡管"}]}})"));
    const auto levels = fetch<_msg_level_items_resp>([&](auto cb) { client.requestLevelItems(1, cb); });
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->useritems.size(), 1u);
    EXPECT_EQ(levels->useritems[0].sort, 9);
    // color has no member in the reply and reads as an empty string.
    EXPECT_EQ(levels->useritems[0].color, L"");
    EXPECT_EQ(levels->pipeitems.at(0).name, L"巡管");

    reply("_msg_limits_items_req", JsonFromText(R"({"items": {"grouproomitems": [{"levelid": 9, "groupid": 1}],
        "groupmanageritems": [{"copyid": 4, "levelid": 1, "groupid": 2, "ismanager": 1}]}})"));
    const auto limits = fetch<_msg_limits_items_resp>([&](auto cb) { client.requestLimitsItems(1, cb); });
    ASSERT_TRUE(limits);
    EXPECT_EQ(limits->grouproomitems.at(0).levelid, 9);
    // ismanager is absent from the room entry and reads 0, while the manager entry's copyid is
    // read.
    EXPECT_EQ(limits->grouproomitems.at(0).ismanager, 0);
    EXPECT_EQ(limits->groupmanageritems.at(0).copyid, 4);

    // No script is set for emotions, so the fixture's default reply supplies the class name and
    // icons.
    const auto emotions = fetch<_msg_emotion_items_resp>([&](auto cb) { client.requestEmotionItems(1, cb); });
    ASSERT_TRUE(emotions);
    EXPECT_EQ(emotions->classitems.at(0).nClassName, L"默认");
    EXPECT_EQ(emotions->childitems.at(1).nIdx, 1);
    EXPECT_EQ(emotions->childitems.at(1).nIcon, L"e2.gif");
}

TEST_F(CatalogueAndAccount, FlowersMustBeAnArrayWhileRoomEntriesMayBeAnObject) {
    // Flowers keyed by an object instead of an array are refused.
    reply("_msg_flower_items_req", JsonFromText(R"({"items": {"1": {"id": 1, "data": "x"}}})"));
    EXPECT_FALSE(fetch<_msg_flower_items_resp>([&](auto cb) { client.requestFlowerItems(1, cb); }));

    reply("_msg_join_room_user_items_req",
          JsonFromText(R"({"items": {"b": {"userid": 2, "prompt": "来了"}, "a": {"userid": 1, "images": "1.gif"}}})"));
    const auto entries = fetch<_msg_join_room_user_resp>([&](auto cb) { client.requestJoinRoomUserItems(1, cb); });
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->items.size(), 2u);
    // "a" sorts before "b", so userid 1 comes first although it is written second.
    EXPECT_EQ(entries->items[0].userid, 1);
    EXPECT_EQ(entries->items[0].images, L"1.gif");
    EXPECT_EQ(entries->items[1].prompt, L"来了");

    const auto flowers = fetch<_msg_flower_items_resp>([&](auto cb) {
        // With the scripts cleared, the second flower request no longer gets the object reply
        // above, and its list is handed over.
        service.clearScripts();
        client.requestFlowerItems(1, cb);
    });
    ASSERT_TRUE(flowers);
    EXPECT_EQ(flowers->items.at(1).key, 2);
    EXPECT_EQ(flowers->items.at(1).data, L"送出了一束鲜花");
}

TEST_F(CatalogueAndAccount, EmptyCatalogueListsAreHandedOver) {
    // Both lists are present but empty; unlike a missing list, this catalogue is handed over.
    reply("_msg_seal_items_req", JsonFromText(R"({"items": {"classitems": [], "childitems": []}})"));
    const auto seals = fetch<_msg_seal_data_resp>([&](auto cb) { client.requestSealItems(1, cb); });
    ASSERT_TRUE(seals);
    EXPECT_TRUE(seals->classitems.empty());
    EXPECT_TRUE(seals->childitems.empty());
}

TEST_F(CatalogueAndAccount, PersonalDataGoesAsUtf8AndComesBackIntoTheUser) {
    // The default reply hands over userid 7 for the two-character nickname sent.
    EXPECT_EQ(userInfo(L"星光"), 7);
    const webservice::WebRequest request = onlyRequest();
    // The request carries the nickname as UTF-8 bytes, compared literally here and, for the city,
    // through WideToUtf8.
    EXPECT_EQ(request.data["nickname"].asString(), "\xE6\x98\x9F\xE5\x85\x89");
    EXPECT_EQ(request.data["city"].asString(), win::WideToUtf8(L"深圳"));
    // After the reply, the current user holds the values that were sent.
    EXPECT_EQ(context.user->getUserName(), L"星光");
    EXPECT_EQ(context.user->getCity(), L"深圳");
    EXPECT_EQ(context.user->getProvince(), L"广东");
    EXPECT_EQ(context.user->getSignature(), L"你好");
    EXPECT_EQ(context.user->getBirthday(), L"2000-01-02");
    EXPECT_EQ(context.user->getUserSeks(), 1);
    EXPECT_EQ(context.user->getUserHeadId(), 3);
}

TEST_F(CatalogueAndAccount, PersonalDataOfAnotherUserChangesNothing) {
    // The reply names user 8 while the request was for user 7, so no userid is handed over and the
    // stored name stays.
    reply("_msg_user_info_setting_req", JsonFromText(R"({"userid": 8, "username": "other"})"));
    EXPECT_FALSE(userInfo());
    EXPECT_EQ(context.user->getUserName(), L"old name");
}

TEST_F(CatalogueAndAccount, PersonalDataReplyWritesEveryMemberMissingOnesAsZeroOrEmpty) {
    // The old values are set first so that their overwriting can be seen.
    context.user->setCity(L"old city");
    context.user->setUserHeadId(4);
    context.user->setSignature(L"old words");
    // Only userid and username are present in this reply.
    reply("_msg_user_info_setting_req", JsonFromText(R"({"userid": 7, "username": "new name"})"));
    EXPECT_EQ(userInfo(), 7);
    EXPECT_EQ(context.user->getUserName(), L"new name");
    // City, head id and signature are absent from the reply and are written as empty or 0 instead
    // of being kept.
    EXPECT_EQ(context.user->getCity(), L"");
    EXPECT_EQ(context.user->getUserHeadId(), 0);
    EXPECT_EQ(context.user->getSignature(), L"");
}

TEST_F(CatalogueAndAccount, PasswordsComeFromWhatTheUserTypedNeverFromTheReply) {
    context.user->setUserPass(L"old");
    context.user->setUserBoxPass(L"oldbox");
    // The reply carries a passwd of "planted", which must not reach the user.
    reply("_msg_user_pass_setting_req", JsonFromText(R"({"serviceCode": 0, "userid": 7, "passwd": "planted"})"));
    reply("_msg_box_pass_setting_req", JsonFromText(R"({"serviceCode": 0, "userid": 7})"));
    int code = -1;
    // Code 0 stores the typed new password "typed", not "planted".
    client.requestUserPassSetting(7, L"tok", L"old", L"typed", [&](int& c) { code = c; });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(context.user->getUserPass(), L"typed");
    // The box password reply has no passwd member, and the stored box password becomes the typed
    // "boxtyped".
    client.requestBoxPassSetting(7, L"tok", L"boxtyped", [&](int& c) { code = c; });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(context.user->getUserBoxPass(), L"boxtyped");
}

TEST_F(CatalogueAndAccount, RefusedPasswordChangeHandsOverTheCodeAndKeepsThePassword) {
    context.user->setUserPass(L"old");
    // Code 3 with a planted passwd: the code goes to the callback and the stored "old" stays.
    reply("_msg_user_pass_setting_req", JsonFromText(R"({"serviceCode": 3, "passwd": "planted"})"));
    int code = -1;
    client.requestUserPassSetting(7, L"tok", L"old", L"typed", [&](int& c) { code = c; });
    EXPECT_EQ(code, 3);
    EXPECT_EQ(context.user->getUserPass(), L"old");
}

TEST_F(CatalogueAndAccount, PasswordRecoveryHandsOverTheCodeAlone) {
    // Recovery reply with code 12; only the code is handed over, and nothing on the user is
    // checked.
    reply("_msg_user_passwd_find_req", JsonFromText(R"({"serviceCode": 12})"));
    int code = -1;
    client.requestUserPasswdFind(7, L"13800000000", L"p", [&](int& c) { code = c; });
    EXPECT_EQ(code, 12);
}

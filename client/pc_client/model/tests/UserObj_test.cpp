/*
 * Tests CUserObj as a plain holder of user fields, along with its bit helpers, its md5Hex helper
 * and its behaviour under concurrent access. FillEverything gives every field a non-zero value and
 * ExpectEverythingEmpty checks that all of them are back to zero, false or empty, so together they
 * show that construction and reset() clear every field. The remaining tests check stored values,
 * each of the twelve bit helpers against its own bit, md5Hex's choice between returning text as is
 * and hashing it, and that a reader racing one writer only ever sees whole values.
 */
#include "model/UserObj.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

// Each setter gets a distinct non-zero value so a missed field shows up after reset(). The money
// value 5000000000 is above the 32-bit range, so any narrowing of it would change it. The user
// name holds an emoji outside the basic plane, and 0xFFF sets bits 0 to 11 of the attribute.
void FillEverything(CUserObj& user) {
    user.setSort(1);
    user.setCarId(2);
    user.setUserId(3);
    user.setUserSeks(4);
    user.setUserLevel(5);
    user.setUserHost(6);
    user.setUserDepot(7);
    user.setUserHeadId(8);
    user.setMicStatus(9);
    user.setMicOrders(10);
    user.setOpenAudio(true);
    user.setOpenVideo(true);
    user.setRoomAdmin(true);
    user.setBoxsMoney(11);
    user.setBoxsValue(12);
    user.setBoxsMinute(13);
    user.setUserMoney(5000000000LL);
    user.setUserValue(15);
    user.setUserMinute(16);
    user.setBoxzNumber(17);
    user.setLoginType(18);
    user.setLevelColor(L"#FF0000");
    user.setCarName(L"车");
    user.setUserName(L"名字😀");
    user.setLevelName(L"level");
    user.setDepotName(L"depot");
    user.setUserToken(L"token");
    user.setUserBoxPass(L"box");
    user.setUserPass(L"secret");
    user.setUserMobile(L"13800000000");
    user.setUserHeadUrl(L"http://h");
    user.setUserImages(L"img");
    user.setUserLabel(L"label");
    user.setCity(L"city");
    user.setProvince(L"province");
    user.setBirthday(L"2000-01-01");
    user.setSignature(L"sig");
    user.setOccupation(L"job");
    user.setRobot(true);
    user.setBanChat(true);
    user.setCarStart(true);
    user.setRoomVice(true);
    user.setRoomManager(true);
    user.setTempManager(true);
    user.setOnlineStatus(true);
    user.setUserAttr(0xFFF);
}

void ExpectEverythingEmpty(const CUserObj& user) {
    // OR-ing the integers lets one check cover them all: the result is 0 only when every getter
    // returns 0.
    EXPECT_EQ(user.getSort() | user.getCarId() | user.getUserId() | user.getUserSeks() | user.getUserLevel() |
                  user.getUserHost() | user.getUserDepot() | user.getUserHeadId() | user.getMicStatus() |
                  user.getMicOrders() | user.getBoxzNumber() | user.getLoginType() | user.getUserAttr(),
              0);
    EXPECT_EQ(user.getBoxsMoney() | user.getBoxsValue() | user.getBoxsMinute() | user.getUserMoney() |
                  user.getUserValue() | user.getUserMinute(),
              0);
    EXPECT_FALSE(user.isOpenAudio() || user.isOpenVideo() || user.isRoomAdmin() || user.isRobot() || user.isBanChat() ||
                 user.isCarStart() || user.isRoomVice() || user.isRoomManager() || user.isTempManager() ||
                 user.getOnlineStatus());
    // The concatenation is empty only when every text is empty.
    EXPECT_EQ(user.getLevelColor() + user.getCarName() + user.getUserName() + user.getLevelName() +
                  user.getDepotName() + user.getUserToken() + user.getUserBoxPass() + user.getUserPass() +
                  user.getUserMobile() + user.getUserHeadUrl() + user.getUserImages() + user.getUserLabel() +
                  user.getCity() + user.getProvince() + user.getBirthday() + user.getSignature() + user.getOccupation(),
              L"");
}

TEST(UserObj, StartsEmptyAndResetEmptiesEverything) {
    CUserObj user;
    ExpectEverythingEmpty(user);
    FillEverything(user);
    user.reset();
    ExpectEverythingEmpty(user);
}

TEST(UserObj, KeepsWhatItIsGiven) {
    CUserObj user;
    FillEverything(user);
    EXPECT_EQ(user.getUserId(), 3);
    EXPECT_EQ(user.getMicOrders(), 10);
    EXPECT_EQ(user.getUserMoney(), 5000000000LL);
    EXPECT_EQ(user.getUserName(), L"名字😀");
    EXPECT_EQ(user.getUserPass(), L"secret");
    EXPECT_EQ(user.getUserBoxPass(), L"box");
    EXPECT_TRUE(user.getOnlineStatus());
    EXPECT_EQ(user.getUserAttr(), 0xFFF);
    user.setUserPass(L"other");
    EXPECT_EQ(user.getUserPass(), L"other");
}

// The bit helpers work on the argument and return the result, and test results are 0 or 1, not the
// bit's value. For example, testBit10(0x400) gives 1 rather than 0x400, and testBit11(-1) sees all
// bits set and gives 1.
TEST(UserObj, BitOperationsWorkOnTheGivenFlags) {
    CUserObj user;
    EXPECT_EQ(user.clearBit11(0xFFF), 0x7FF);
    EXPECT_EQ(user.testBit10(0x400), 1);
    EXPECT_EQ(user.testBit10(0x3FF), 0);
    EXPECT_EQ(user.setBit2(0), 4);
    EXPECT_EQ(user.setBit0(0), 1);
    EXPECT_EQ(user.clearBit0(0xFFF), 0xFFE);
    EXPECT_EQ(user.testBit11(-1), 1);
    // Shows that the helpers leave the stored attribute untouched.
    EXPECT_EQ(user.getUserAttr(), 0);
}

TEST(UserObj, EveryBitOperationTouchesItsOwnBit) {
    CUserObj user;
    using Op = int (CUserObj::*)(int) const;
    const Op tests[] = {&CUserObj::testBit0, &CUserObj::testBit1, &CUserObj::testBit2,  &CUserObj::testBit3,
                        &CUserObj::testBit4, &CUserObj::testBit5, &CUserObj::testBit6,  &CUserObj::testBit7,
                        &CUserObj::testBit8, &CUserObj::testBit9, &CUserObj::testBit10, &CUserObj::testBit11};
    const Op sets[] = {&CUserObj::setBit0, &CUserObj::setBit1, &CUserObj::setBit2,  &CUserObj::setBit3,
                       &CUserObj::setBit4, &CUserObj::setBit5, &CUserObj::setBit6,  &CUserObj::setBit7,
                       &CUserObj::setBit8, &CUserObj::setBit9, &CUserObj::setBit10, &CUserObj::setBit11};
    const Op clears[] = {&CUserObj::clearBit0, &CUserObj::clearBit1, &CUserObj::clearBit2,  &CUserObj::clearBit3,
                         &CUserObj::clearBit4, &CUserObj::clearBit5, &CUserObj::clearBit6,  &CUserObj::clearBit7,
                         &CUserObj::clearBit8, &CUserObj::clearBit9, &CUserObj::clearBit10, &CUserObj::clearBit11};
    // Bit 3, for example, expects setBit3(0) == 8 and clearBit3(0xFFF) == 0xFF7. testBit3 must
    // then be 1 on 8 alone and 0 on every other low bit.
    for (int bit = 0; bit < 12; ++bit) {
        EXPECT_EQ((user.*sets[bit])(0), 1 << bit) << bit;
        EXPECT_EQ((user.*clears[bit])(0xFFF), 0xFFF & ~(1 << bit)) << bit;
        EXPECT_EQ((user.*tests[bit])(1 << bit), 1) << bit;
        EXPECT_EQ((user.*tests[bit])(0xFFF & ~(1 << bit)), 0) << bit;
    }
}

// Mode 0 returns the text unchanged, while modes 1 and 4 hash it. The Chinese text pins down the
// byte encoding that is hashed. The last case expects a text with an embedded null to hash like
// its part before that null.
TEST(UserObj, Md5HexHashesUtf8OnlyWhenAsked) {
    CUserObj user;
    EXPECT_EQ(user.md5Hex(L"plain", 0), L"plain");
    EXPECT_EQ(user.md5Hex(L"", 1), L"d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(user.md5Hex(L"abc", 4), L"900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(user.md5Hex(L"你好", 1), L"7eca689f0d3389d9dea66ae112e5cfd7");
    EXPECT_EQ(user.md5Hex(std::wstring(L"abc\0def", 7), 1), L"900150983cd24fb0d6963f7d28e17f72");
}

TEST(UserObj, ReadersNeverSeeAHalfWrittenText) {
    auto user = std::make_shared<CUserObj>();
    const std::wstring shortName = L"甲";
    const std::wstring longName(200, L'乙');
    // Set before the writer starts, so the reader never meets an unset name.
    user->setUserName(shortName);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i) {
            user->setUserName(i % 2 ? longName : shortName);
            // Alternates between all-ones and the largest int64, two values that share almost no
            // bit pattern, so a torn write would show.
            user->setUserMoney(i % 2 ? -1 : 0x7FFFFFFFFFFFFFFFLL);
        }
        done = true;
    });
    int odd = 0;
    while (!done) {
        std::wstring name = user->getUserName();
        int64_t money = user->getUserMoney();
        if (name != shortName && name != longName) ++odd;
        // 0 is allowed because the reader may run before the writer's first store, while the money
        // still has its initial 0.
        if (money != -1 && money != 0x7FFFFFFFFFFFFFFFLL && money != 0) ++odd;
    }
    writer.join();
    EXPECT_EQ(odd, 0);
}

}  // namespace

// The user card offscreen: what it shows of a room's user, the birthday
// rules on a given day, a user who left.
#include "account/WndUserInfo.h"

#include "AccountTestHost.h"
#include "account/PersonalDates.h"

namespace {

using accounttest::AccountWindowTest;

// Shows users added to the current room on a hidden user card and checks its labels and pictures.
// The card's idea of today comes from a lambda over the fixture's today field, so ages and
// birthday defaults stay fixed. A test may change today before calling showUser, and the card then
// uses the new day.
class WndUserInfoTest : public AccountWindowTest {
protected:
    void SetUp() override {
        AccountWindowTest::SetUp();
        ASSERT_TRUE(window.createHidden({}));
    }
    void TearDown() override {
        if (window.hasWindow()) window.Close(0);
        AccountWindowTest::TearDown();
    }
    // Registers a member in the current room under its id; showUser looks the user up there by
    // that id.
    std::shared_ptr<CUserObj> addUser(int id, const std::wstring& name, const std::wstring& birthday) {
        auto member = std::make_shared<CUserObj>();
        member->setUserId(id);
        member->setUserName(name);
        member->setBirthday(birthday);
        context.getCurrentRoom()->addUser(id, member);
        return member;
    }

    CalendarDay today{2024, 6, 15};
    // The lambda reads today on every call, so assigning today later in a test changes the day the
    // card uses.
    CWndUserInfo window{context, [this] { return today; }};
};

TEST_F(WndUserInfoTest, ShowsTheRoomsUser) {
    auto member = addUser(20001, L"{c #FF0000}红<b>字", L"1990-06-15");
    member->setUserSeks(1);
    member->setUserHeadId(3);
    member->setUserLevel(5);
    member->setProvince(L"浙江");
    member->setCity(L"杭州");
    member->setSignature(L"{b}签名{/b}");
    window.showUser(20001);
    EXPECT_EQ(text(window, L"label_user_id"), L"20001");
    // Markup in the name and the signature is shown verbatim rather than interpreted.
    EXPECT_EQ(text(window, L"label_user_name"), L"{c #FF0000}红<b>字");
    EXPECT_EQ(text(window, L"label_signature"), L"{b}签名{/b}");
    EXPECT_EQ(text(window, L"label_user_gender"), L"男");
    // Born 1990-06-15 and shown on 2024-06-15, the birthday falls on the day itself, so the age is
    // the full 34.
    EXPECT_EQ(text(window, L"label_user_ages"), L"34");
    EXPECT_EQ(text(window, L"label_birthday"), L"1990年6月15日");
    EXPECT_EQ(text(window, L"label_user_shaw"), L"马");
    EXPECT_EQ(text(window, L"label_user_region"), L"中国 浙江 杭州");
    const std::wstring head = find(window, L"label_user_head")->GetBkImage();
    // The head picture follows head id 3 with sex 1, and the level picture follows level 5.
    EXPECT_TRUE(head.ends_with(L"/photo/3_1.png")) << head;
    const std::wstring level = find(window, L"label_user_level")->GetBkImage();
    EXPECT_TRUE(level.ends_with(L"/level/u_5.gif")) << level;
}

TEST_F(WndUserInfoTest, UserWhoLeftLeavesTheCardAsItWas) {
    addUser(20001, L"小张", L"");
    window.showUser(20001);
    // Id 29999 was never added, so the card keeps the previous user's fields.
    window.showUser(29999);
    EXPECT_EQ(text(window, L"label_user_name"), L"小张");
    EXPECT_EQ(text(window, L"label_user_id"), L"20001");
}

TEST_F(WndUserInfoTest, EmptyBirthdayCountsAs2017AndOtherSexesAreFemale) {
    auto member = addUser(20002, L"无名", L"");
    today = {2024, 1, 1};
    // Sexes 0 and 2 both show the same label, unlike sex 1.
    for (int sex : {0, 2}) {
        member->setUserSeks(sex);
        window.showUser(20002);
        EXPECT_EQ(text(window, L"label_user_gender"), L"女") << sex;
    }
    EXPECT_EQ(text(window, L"label_birthday"), L"2017年1月1日");
    EXPECT_EQ(text(window, L"label_user_shaw"), L"鸡");
    // An empty birthday is shown as 2017-01-01, which gives 2024 - 2017 = 7 on 2024-01-01.
    EXPECT_EQ(text(window, L"label_user_ages"), L"7");
    // The region joins country, province and city with single spaces, so an empty province and
    // city leave two trailing spaces.
    EXPECT_EQ(text(window, L"label_user_region"), L"中国  ");
}

TEST_F(WndUserInfoTest, ButtonsHideTheCard) {
    addUser(20001, L"小张", L"");
    for (const wchar_t* button : {L"btn_close", L"btn_confirm"}) {
        window.showWithFocus();
        click(window, button);
        EXPECT_FALSE(window.IsWindowVisible()) << std::wstring(button);
        // Both buttons only hide the card; the window itself survives and can be shown again.
        EXPECT_TRUE(window.hasWindow());
    }
}

}  // namespace

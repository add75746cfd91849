// The thank-you and share links: their arguments become room requests.
#include "GiftTestContext.h"

#include "channels/ChannelRecords.h"

#include <gmock/gmock.h>

#include <climits>

namespace {

struct ThankYouCase {
    std::wstring argument;
    bool sent;
    int toid;
    int propid;
    int propnum;
};

// The cases pin down how the argument is read. Three comma fields are needed, and the trailing "/"
// is optional. Text after the slash is dropped, so " 12,+5,-3/9" gives propnum -3. A leading space
// and a sign are accepted. A non-numeric field gives 0 but still sends. An id past int clamps to
// INT_MAX. A fourth field is ignored. Two fields, or an empty argument, send nothing.
const ThankYouCase kThankYouCases[] = {
    {L"12,5,3/", true, 12, 5, 3},
    {L"12,5,x/", true, 12, 5, 0},
    {L"12,5,3", true, 12, 5, 3},
    {L" 12,+5,-3/9", true, 12, 5, -3},
    {L"99999999999,5,3/", true, INT_MAX, 5, 3},
    {L"12,5,3,4/", true, 12, 5, 3},
    {L"12,5", false, 0, 0, 0},
    {L"", false, 0, 0, 0},
};

TEST_F(GiftRendererTest, ThankYouArguments) {
    for (const ThankYouCase& c : kThankYouCases) {
        // Cleared before every case, so the size check below counts only this call's request.
        m_sendMsg.thanks.clear();
        m_chat.sendThankYou(c.argument);
        if (!c.sent) {
            EXPECT_TRUE(m_sendMsg.thanks.empty());
            continue;
        }
        ASSERT_EQ(m_sendMsg.thanks.size(), 1u);
        const _msg_thank_you_req& sent = m_sendMsg.thanks[0];
        // The room, sender and token come from the fixture, not from the argument.
        EXPECT_EQ(std::tie(sent.roomid, sent.fromid, sent.fromToken, sent.toid, sent.propid, sent.propnum),
                  std::tie(kRoom, kSelf, L"tok", c.toid, c.propid, c.propnum));
    }
}

struct ForwardCase {
    std::wstring argument;
    bool sent;
    int userid;
    int propid;
    std::wstring content;
    int propmoney;
};

// The third field is the content and the fourth is the money, counted by commas. That is why
// "a,b,300" yields content "a" and money 0 from "b". The content keeps its ';' and '|' intact.
// Money clamps to INT_MAX or INT_MIN. Three fields, or slashes in place of commas, send nothing.
const ForwardCase kForwardCases[] = {
    {L"12,5,abc,300/", true, 12, 5, L"abc", 300},
    {L"12,5,a,b,300/", true, 12, 5, L"a", 0},
    {L"12,5,10;3|500;1|,50300/", true, 12, 5, L"10;3|500;1|", 50300},
    {L"12,5,分享文字,300/", true, 12, 5, L"分享文字", 300},
    {L"12,5,abc,300", true, 12, 5, L"abc", 300},
    {L"x,y,abc,z/", true, 0, 0, L"abc", 0},
    {L"12,5,abc,9999999999/", true, 12, 5, L"abc", INT_MAX},
    {L"12,5,abc,-9999999999/", true, 12, 5, L"abc", INT_MIN},
    {L"12,5,abc", false, 0, 0, L"", 0},
    {L"12/5/abc/300", false, 0, 0, L"", 0},
};

TEST_F(GiftRendererTest, ForwardArguments) {
    for (const ForwardCase& c : kForwardCases) {
        m_sendMsg.forwards.clear();
        m_chat.sendForward(c.argument);
        if (!c.sent) {
            EXPECT_TRUE(m_sendMsg.forwards.empty());
            continue;
        }
        ASSERT_EQ(m_sendMsg.forwards.size(), 1u);
        const _msg_forward_req& sent = m_sendMsg.forwards[0];
        EXPECT_EQ(
            std::tie(sent.roomid, sent.fromid, sent.fromToken, sent.userid, sent.propid, sent.content, sent.propmoney),
            std::tie(kRoom, kSelf, L"tok", c.userid, c.propid, c.content, c.propmoney));
    }
}

// The share link of a lucky win carries what the share request sends.
TEST_F(GiftRendererTest, LuckyShareLinkRoundTrips) {
    _tagLuckyPropResp record;
    record.roomid = kRoom;
    record.fromid = kSelf;
    record.propid = kClover;
    // The second item's money alone exceeds int, so the link's total reaches the request clamped
    // to INT_MAX.
    record.items = {{10, 3, 300}, {500, 1, LLONG_MAX}};
    m_chat.showLuckyGift(record);
    const std::wstring& html = m_sink.lines.at(0).html;
    // The "+ 3" skips the "|a=" marker. The argument runs up to "|t=", and a "/" is added as a
    // clicked link would end.
    const size_t start = html.find(L"|a=") + 3;
    m_chat.sendForward(html.substr(start, html.find(L"|t=") - start) + L"/");
    ASSERT_EQ(m_sendMsg.forwards.size(), 1u);
    // The content lists each win as rate;count| in item order.
    EXPECT_EQ(m_sendMsg.forwards[0].content, L"10;3|500;1|");
    EXPECT_EQ(m_sendMsg.forwards[0].propmoney, INT_MAX);
}

}  // namespace

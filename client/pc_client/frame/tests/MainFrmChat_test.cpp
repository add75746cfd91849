// Chat lines and tips reach the chat renderer through the main frame, which
// the client's layers create with the context.
#include "frame/tests/MainFrmPanesTest.h"

#include "channels/ChannelRecords.h"
#include "chat/AppChatMessage.h"

#include <gmock/gmock.h>

namespace mainfrmtest {
namespace {

class MainFrmChatTest : public MainFrmPanesTest {
protected:
    void SetUp() override {
        MainFrmPanesTest::SetUp();
        setUpPanes(
            "[CONFIG]\nCHAT_WHO_ALL=<{MSG_FROM_USER_NAME}>:<{MSG_CHAT_CONTENT}>\nUSER_LIMITS_TIP=tip:<{MSG_LIMITS_TIP}>\n");
        enterRoom(8001, 10001, {20001});
    }
};

TEST_F(MainFrmChatTest, ChatLinesGoToTheRenderer) {
    auto line = std::make_unique<_tagChatMsgResp>();
    line->roomid = 8001;
    line->fromid = 20001;
    line->content = L"<b onclick=\"x()\">hi</b>";
    send(WM_CHAT_MSG, 0, 0, win::Payload(std::move(line)));
    send(WM_CHAT_MSG);
    EXPECT_THAT(panes.lines, ::testing::ElementsAre(L"ie_pubChat|user20001:<b>hi</b>"));
}

// The frame's own tip, which the test frame records instead.
class TipFrame : public CWndMainFrm {
public:
    using CWndMainFrm::CWndMainFrm;
    using CWndMainFrm::showChatTip;
};

TEST_F(MainFrmChatTest, ChatTipsBecomeTipLines) {
    TipFrame(context).showChatTip(L"<i>no</i>");
    EXPECT_THAT(panes.lines, ::testing::ElementsAre(L"ie_priChat|tip:&lt;i&gt;no&lt;/i&gt;"));
}

}  // namespace
}  // namespace mainfrmtest

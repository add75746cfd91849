// The main frame tests that read what the chat renderer writes: its lines
// recorded as "pane|html", from the templates the test writes to Chat.xml.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "chat/AppChatMessage.h"
#include "frame/tests/MainFrmTestHost.h"

namespace mainfrmtest {

class RecordingPanes : public IChatPaneSink {
public:
    void appendChatHtml(const std::wstring& pane, const std::wstring& html) override {
        lines.push_back(pane + L"|" + html);
    }
    void flashChatWindow() override {}
    void sendAutoReply(int) override {}
    std::vector<std::wstring> lines;
};

class MainFrmPanesTest : public MainFrmTest {
protected:
    // Writes the templates and records the renderer's lines.
    void setUpPanes(const std::string& chatXml) {
        std::ofstream(installRoot / "config" / "Chat.xml") << chatXml;
        ASSERT_NE(context.m_pChatMessage, nullptr);
        context.m_pChatMessage->setPaneSink(&panes);
    }
    void TearDown() override {
        if (context.m_pChatMessage) context.m_pChatMessage->setPaneSink(nullptr);
        MainFrmTest::TearDown();
    }

    RecordingPanes panes;
};

}  // namespace mainfrmtest

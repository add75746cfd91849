// What the room look tests share: the frame over a copy of the installation's
// data, so that the rows show their pictures and the panes their templates and
// style sheet, and a chat whose lines carry one evening's time whatever the
// clock says.
#pragma once

#include "frame/tests/MainFrmTestHost.h"

#include <glib.h>

#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "channels/ChannelMessages.h"
#include "chat/AppChatMessage.h"
#include "controls/HtmlContainerUI.h"
#include "controls/tests/InstalledFolderCopy.h"
#include "frame/WndHall.h"

namespace mainfrmtest {

class EveningLayers : public TestLayers {
public:
    EveningLayers(CAppContext& context, int hour, int minute) : TestLayers(context), m_context(context) {
        m_evening.tm_year = 2026 - 1900;
        m_evening.tm_mon = 11;
        m_evening.tm_mday = 14;
        m_evening.tm_hour = hour;
        m_evening.tm_min = minute;
    }
    CAppChatMessage* createChatMessage() override {
        return new CAppChatMessage(m_context, [evening = m_evening] { return evening; });
    }

private:
    CAppContext& m_context;
    std::tm m_evening{};
};

class RoomLookTest : public MainFrmTest {
protected:
    // Starts a scratch installation holding copies of the installed `folders`.
    void copyInstallation(const std::string& prefix, std::initializer_list<const char*> folders) {
        installRoot = std::filesystem::temp_directory_path() /
                      (prefix + "_" + TestFolderName() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(installRoot);
        std::filesystem::create_directories(installRoot);
        for (const char* folder : folders)
            kittest::CopyInstalledFolder(kittest::InstalledRoot() / folder, installRoot / folder);
    }

    // The frame and its hall over the copy, the chat at `hour`:`minute`.
    void openHall(int hour, int minute) {
        layers = std::make_unique<EveningLayers>(context, hour, minute);
        ASSERT_NO_FATAL_FAILURE(startFrame());
        g_pMainFrm = frame.get();
        frame->createHall();
        ASSERT_NE(frame->getHall(), nullptr);
        // The panes write their pages once the loop runs; the lines come after.
        for (int turn = 0; turn < 1000 && !panesReady(); ++turn) g_main_context_iteration(nullptr, FALSE);
        ASSERT_TRUE(panesReady());
    }

    void TearDown() override {
        g_pMainFrm = nullptr;
        MainFrmTest::TearDown();
    }

    ui::CControlUI* hallControl(const wchar_t* name) { return frame->getHall()->GetPaintManager().FindControl(name); }
    bool panesReady() {
        for (const wchar_t* name : {L"ie_pubChat", L"ie_priChat", L"ie_vteChat", L"ie_min_horn_chat"}) {
            auto* pane = dynamic_cast<ui::CHtmlContainerUI*>(hallControl(name));
            if (!pane || !pane->isPageReady()) return false;
        }
        return true;
    }

    // Lists the room's users and shows its page in a hall of 1280 by 800.
    CWndHall& showRoomAt1280By800() {
        send(WM_USER_LIST, 0, 0);
        CWndHall& hall = *frame->getHall();
        const ui::Rect at = hall.GetWindowRect();
        hall.MoveWindow({at.left, at.top, at.left + 1280, at.top + 800});
        hall.switchView(true);
        hall.showRoom();
        return hall;
    }

    struct Member {
        int id;
        const wchar_t* name;
        int level;
        const wchar_t* colour;
        int head;
    };

    // Names and dresses the room's users, adding those it lacks.
    void dressMembers(const std::vector<Member>& members) {
        const auto room = context.getCurrentRoom();
        for (const Member& m : members) {
            auto user = room->findUser(m.id);
            if (!user) {
                user = std::make_shared<CUserObj>();
                user->setUserId(m.id);
                room->addUser(m.id, user);
            }
            user->setUserName(m.name);
            user->setUserLevel(m.level);
            user->setLevelColor(m.colour);
            user->setUserHeadId(m.head);
        }
    }
};

}  // namespace mainfrmtest

// The hall and the gift animation engine: the hall starts the engine as it
// is set up, keeps it over itself while it moves, and stops it when it goes,
// leaving no engine thread behind.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "WebService.h"
#include "controls/ClientKit.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "frame/tests/InstallRoot.h"
#include "model/UserObj.h"
#include "facade/AppSendMsg.h"
#include "frame/ContextHost.h"
#include "frame/WndHall.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace {

size_t ThreadCount() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

TEST(HallPageant, TheHallStartsFollowsAndStopsTheEngine) {
    ASSERT_FALSE(InstallRoot().empty()) << "CORVINA_ROOT names the built installation";
    ::setenv("XDG_DATA_HOME", (std::string(::testing::TempDir()) + "hall-pageant-data").c_str(), 1);
    ui::CWindowWnd::SetHostKind(ui::HostKind::Offscreen);
    ui::ClientKit::setUp(win::Utf8ToWide(InstallRoot()) + L"Bin/corvina_client");
    webservice::WebService web{webservice::WebServiceOptions{CORVINA_WEB_DEMO_FILE, {}, 0, true}};
    web.start();
    CAppContext context;
    CContextHost host{context};
    CAppSendMsg sendMsg{host, host};
    context.init(win::Utf8ToWide(InstallRoot()));
    context.m_pConfig->setAppUrl(win::Utf8ToWide(web.url()));
    context.getCurrentUser()->setUserId(10001);
    context.m_pSendMsg = &sendMsg;
    size_t threads = ThreadCount();
    {
        auto hall = std::make_unique<CWndHall>(context);
        ASSERT_TRUE(hall->Create(ui::HWND(), CWndHall::kCaption, ui::WS_VISIBLE | ui::WS_OVERLAPPEDWINDOW, 0));
        ASSERT_NE(context.m_pPageant, nullptr);
        EXPECT_GT(ThreadCount(), threads);
        for (int i = 0; i < 5; ++i) {
            hall->MoveWindow({100 + i * 10, 80, 1124 + i * 10, 848});
            uitest::Pump();
        }
        hall.reset();
    }
    EXPECT_EQ(context.m_pPageant, nullptr);
    // A thread that ends by itself after the hall's last request may take a
    // moment on a busy machine; one left behind never ends.
    for (int i = 0; i < 200 && ThreadCount() != threads; ++i) {
        uitest::Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    EXPECT_EQ(ThreadCount(), threads);
    context.m_pSendMsg = nullptr;
    web.stop();
}

}  // namespace

// The updater program under a display: run in a child process from a
// temporary installation whose description names a package on the local file
// route; a driver inside the child watches the window by control name.
#include "UpdaterMain.h"

#include "FileService.h"
#include "PackageDigest.h"
#include "PackageMaker.h"
#include "TestInstallation.h"

#include "platform/uikit/ControlUI.h"
#include "platform/uikit/ProgressUI.h"
#include "platform/uikit/WindowImplBase.h"
#include "platform/win/ProcessList.h"
#include "platform/win/TextCodec.h"

#include <glib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

using updatetest::TestInstallation;

using Step = std::function<bool()>;

struct Driver {
    std::vector<Step> steps;
    std::size_t next = 0;
    int report = -1;
};

Driver* g_driver = nullptr;

void Report(const std::string& line)
{
    const std::string text = line + "\n";
    if (::write(g_driver->report, text.data(), text.size()) < 0)
        std::_Exit(90);
}

ui::WindowImplBase* FindVisibleWindow(const std::wstring& className)
{
    for (std::uint64_t id = 1; id <= 4096; ++id) {
        ui::CWindowWnd* window = ui::CWindowWnd::FromHandle(ui::HWND(id));
        if (window && window->GetWindowClassName() == className && window->IsWindowVisible())
            return dynamic_cast<ui::WindowImplBase*>(window);
    }
    return nullptr;
}

bool PostClick(ui::WindowImplBase& window, const std::wstring& name)
{
    ui::CControlUI* control = window.GetPaintManager().FindControl(name);
    if (!control || !control->IsVisible())
        return false;
    const ui::Rect& rc = control->GetPos();
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return false;
    const ui::LPARAM at = ui::MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    window.PostMessage(ui::WM_MOUSEMOVE, 0, at);
    window.PostMessage(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, at);
    window.PostMessage(ui::WM_LBUTTONUP, 0, at);
    return true;
}

gboolean Tick(gpointer)
{
    while (g_driver->next < g_driver->steps.size() && g_driver->steps[g_driver->next]())
        ++g_driver->next;
    return G_SOURCE_CONTINUE;
}

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

TEST(UpdaterGuiTest, ShowsTheNotesReaches100PercentAndStartsTheClient)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "needs a display";
    TestInstallation installation("gui");
    std::filesystem::create_directories(installation.root() / "skin");
    std::filesystem::copy_file(std::filesystem::path(std::getenv("CORVINA_ROOT")) / "skin/WndUpdate.xml",
                               installation.root() / "skin/WndUpdate.xml");
    const std::string modulePath = (installation.root() / "Bin/update").string();

    int gate[2];
    int report[2];
    ASSERT_EQ(::pipe(gate), 0);
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(gate[1]);
        ::close(report[0]);
        char go = 0;
        if (::read(gate[0], &go, 1) != 1)
            std::_Exit(91);
        static Driver driver;
        driver.report = report[1];
        g_driver = &driver;
        driver.steps = {
            [] {
                ui::WindowImplBase* window = FindVisibleWindow(L"_MainWnd");
                if (!window)
                    return false;
                ui::CControlUI* hints = window->GetPaintManager().FindControl(L"update_hint");
                Report("window " + win::WideToUtf8(window->GetWindowText()));
                Report("hints " + (hints ? win::WideToUtf8(hints->GetText()) : std::string("none")));
                return true;
            },
            [] {
                ui::WindowImplBase* window = FindVisibleWindow(L"_MainWnd");
                auto* progress = window ? dynamic_cast<ui::CProgressUI*>(
                                              window->GetPaintManager().FindControl(L"down_progress"))
                                        : nullptr;
                if (!progress || progress->GetValue() != 100)
                    return false;
                Report("progress " + win::WideToUtf8(progress->GetText()));
                return true;
            },
            [] {
                ui::WindowImplBase* box = FindVisibleWindow(L"_KitMessageBox");
                if (!box || !PostClick(*box, L"btn_confirm"))
                    return false;
                ui::CControlUI* text = box->GetPaintManager().FindControl(L"msg_text");
                Report("box " + (text ? win::WideToUtf8(text->GetText()) : std::string()));
                return true;
            },
        };
        g_timeout_add(20, &Tick, nullptr);
        const int code = UpdaterMain(win::Utf8ToWide(modulePath));
        Report("exit " + std::to_string(code));
        std::_Exit(code);
    }
    ::close(gate[0]);
    ::close(report[1]);

    webservice::FileService service;
    service.start();
    const std::string package = packagemaker::MakePackage(
        {{"Bin/corvina_client", installation.read("Bin/corvina_client"), 0100755},
         {"Bin/libtumbler.so", std::string(300 * 1024, 'n'), 0100755},
         {"skin/WndHall.xml", "new skin"}});
    webservice::FileRoute route;
    route.body = package;
    route.etag = "\"v2\"";
    route.bytesPerSecond = 400 * 1024;
    service.route("/pkg/update.zip", route);
    installation.describe(service.origin() + "/pkg/update.zip", std::to_string(package.size()),
                          Sha256Hex(package));
    ASSERT_EQ(::write(gate[1], "g", 1), 1);
    ::close(gate[1]);

    const std::string lines = ReadAll(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << lines;
    EXPECT_NE(lines.find("window 在线升级\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("hints 1：one\n2：two\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("progress 100%\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("box 软件升级成功\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("exit 0\n"), std::string::npos) << lines;
    EXPECT_EQ(installation.read("skin/WndHall.xml"), "new skin");
    for (int i = 0; i < 200 && installation.startedClients() == 0; ++i)
        ::usleep(10000);
    EXPECT_EQ(installation.startedClients(), 1);
    win::TerminateProcessesByName(L"corvina_client", win::Utf8ToWide(installation.clientPath().string()));
}

}  // namespace

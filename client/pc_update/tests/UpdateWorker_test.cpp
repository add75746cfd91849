// The worker end to end: a temporary installation with a running stand-in
// client, the package served by the local file route.
#include "UpdateWorker.h"

#include "AppControl.h"
#include "PackageDigest.h"
#include "TestInstallation.h"
#include "UpdateOutcome.h"

#include "FileService.h"
#include "PackageMaker.h"
#include "TestCertificate.h"
#include "platform/win/Process.h"
#include "platform/win/ProcessList.h"
#include "platform/win/TextCodec.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using updatetest::TestInstallation;
using webservice::FileRoute;
using webservice::FileService;

// Serves body with the given ETag; the other FileRoute members keep their defaults.
FileRoute Route(std::string body, std::string etag) {
    FileRoute route;
    route.body = std::move(body);
    route.etag = std::move(etag);
    return route;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Plays the window: records each call it gets and, at the end, does what the
// window does besides its message box.
class RecordingWindow : public CControlSink {
public:
    // Holds the control, so the success and error handlers act on the same update state the worker
    // used.
    explicit RecordingWindow(CAppControl& control) : m_control(control) {}

    void onError() override {
        calls.push_back("error");
        // The refused-update tests see this handling as the full download address being opened and
        // the description rewritten.
        HandleFailedUpdate(m_control);
    }
    void onSuccess() override {
        calls.push_back("success");
        // started records whether StartUpdatedClient started the client again; the path-name test
        // expects false.
        started = StartUpdatedClient(m_control);
    }
    void setHintText(const std::wstring& text) override { hints.push_back(text); }
    void setProgress(int percent) override { progress.push_back(percent); }
    void close() override { calls.push_back("close"); }

    std::vector<std::string> calls;
    std::vector<std::wstring> hints;
    std::vector<int> progress;
    bool started = false;

private:
    CAppControl& m_control;
};

class UpdateWorkerTest : public testing::Test {
protected:
    void SetUp() override {
        // The test's name names the installation root, so each test gets a folder of its own.
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        m_installation = std::make_unique<TestInstallation>(name);
        m_clientBytes = ReadFile(m_installation->clientPath());
        m_service.start();
    }

    void TearDown() override {
        // Kills and reaps the clients this fixture started itself; TerminateProcessesByName then
        // ends clients the updater started, matched by name and by this installation's client
        // path.
        for (pid_t pid : m_children) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        // SetUp may have thrown before the installation existed.
        if (m_installation)
            win::TerminateProcessesByName(win::Utf8ToWide(TestInstallation::kClientName),
                                          win::Utf8ToWide(m_installation->clientPath().string()));
    }

    // Carries the client's own bytes as the new client, so a restarted client still records its
    // start; libtumbler's setuid mode should arrive as 0711, and skin/WndHall.xml has no mode, so
    // it keeps 0644.
    std::string package() {
        return packagemaker::MakePackage({{"Bin/", "", 040755},
                                          {"Bin/" + std::string(TestInstallation::kClientName), m_clientBytes, 0100755},
                                          {"Bin/libtumbler.so", "new library", 0104711},
                                          {"skin/WndHall.xml", "new skin"},
                                          {"skin/WndUpdate.xml", "new window", 0100640}});
    }

    // Returns once the client has recorded its start, so that a test counting
    // starts never meets it half-way through its own (a slow start under the
    // sanitizers took longer than an update).
    pid_t startClient() {
        const int before = m_installation->startedClients();
        const auto pid = win::StartProcess(win::Utf8ToWide(m_installation->clientPath().string()), {});
        EXPECT_TRUE(pid);
        m_children.push_back(*pid);
        // Polls every 10 ms for up to 2000 rounds, about 20 seconds, until the start count rises
        // by one.
        for (int i = 0; i < 2000 && m_installation->startedClients() == before; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(m_installation->startedClients(), before + 1);
        return *pid;
    }

    // waitpid with WNOHANG returns 0 only while the child lives; an ended child is reaped, and
    // later calls return -1, which also reads as not running.
    bool running(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) == 0; }

    // The installation now, with the description as `before` had it: a
    // failed update changes nothing else.
    updatetest::TreeSnapshot filesBesideDescription(const updatetest::TreeSnapshot& before) const {
        auto now = m_installation->snapshot();
        // at throws if before has no description, so describe must run before the snapshot is
        // taken.
        now["config/lastver.xml"] = before.at("config/lastver.xml");
        return now;
    }

    // Reads the description and runs the worker with a recording window.
    std::unique_ptr<RecordingWindow> update(const std::function<void(CAppControl&)>& adjust = {}) {
        // A fresh control per run reads the description just written; short waits and a 2 second
        // timeout with one retry keep failing cases quick.
        m_control = std::make_unique<CAppControl>();
        m_control->m_installRoot = m_installation->rootText();
        EXPECT_TRUE(m_control->readConfig());
        auto window = std::make_unique<RecordingWindow>(*m_control);
        m_control->m_sink = window.get();
        m_control->m_environment.sampleInterval = std::chrono::milliseconds(20);
        m_control->m_environment.clientEndWait = std::chrono::milliseconds(2000);
        m_control->m_environment.download.timeout = std::chrono::seconds(2);
        m_control->m_environment.download.retries = 1;
        // Addresses the worker would open are recorded and reported as opened, so tests check the
        // fallback without opening anything.
        m_control->m_environment.openUrl = [this](const std::wstring& url) {
            m_opened.push_back(url);
            return true;
        };
        // Runs each window call at once in the thread that posts it, so every call is recorded by
        // the time RunUpdate returns.
        m_control->m_environment.post = [sink = window.get()](UpdateEnvironment::SinkCall call) { call(*sink); };
        // adjust runs after readConfig, so it can override what the description set.
        if (adjust) adjust(*m_control);
        RunUpdate(*m_control);
        return window;
    }

    // Reads the version from the description on disk through a separate control, leaving m_control
    // untouched.
    std::string version() const {
        CAppControl control;
        control.m_installRoot = m_installation->rootText();
        control.readConfig();
        return win::WideToUtf8(control.m_version);
    }

    std::unique_ptr<TestInstallation> m_installation;
    std::string m_clientBytes;
    FileService m_service;
    std::unique_ptr<CAppControl> m_control;
    std::vector<pid_t> m_children;
    std::vector<std::wstring> m_opened;
};

TEST_F(UpdateWorkerTest, InstallsTheVerifiedPackageAndStartsTheClientAgain) {
    const std::string bytes = package();
    m_service.route("/pkg/update.zip", Route(bytes, "\"v2\""));
    // The description carries the exact size and digest, so both checks run and pass.
    m_installation->describe(m_service.origin() + "/pkg/update.zip", std::to_string(bytes.size()), Sha256Hex(bytes));
    const pid_t client = startClient();
    // A second installation running a client of the same name must still be running afterwards;
    // only this installation's client may be ended.
    TestInstallation other("worker_other_installation");
    const pid_t otherClient = win::StartProcess(win::Utf8ToWide(other.clientPath().string()), {}).value();
    m_children.push_back(otherClient);

    const auto window = update();

    EXPECT_EQ(window->calls, std::vector<std::string>{"success"});
    EXPECT_TRUE(window->started);
    EXPECT_TRUE(m_opened.empty());
    ASSERT_FALSE(window->progress.empty());
    EXPECT_EQ(window->progress.back(), 100);
    EXPECT_EQ(window->hints.back().rfind(L"正在更新客户端文件:", 0), 0u);
    EXPECT_EQ(m_installation->read("Bin/libtumbler.so"), "new library");
    EXPECT_EQ(m_installation->read("skin/WndHall.xml"), "new skin");
    EXPECT_EQ(m_installation->read("skin/WndUpdate.xml"), "new window");
    struct stat info {};
    ::stat((m_installation->root() / "Bin/libtumbler.so").c_str(), &info);
    // 0104711 from the package arrives as 0711 with the setuid bit dropped, and WndUpdate.xml
    // keeps its 0640.
    EXPECT_EQ(info.st_mode & 07777, 0711u);
    ::stat((m_installation->root() / "skin/WndUpdate.xml").c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_FALSE(std::filesystem::exists(UpdaterFolder(*m_control)));
    // Success records version 2 from the description and clears the Pending mark.
    EXPECT_EQ(version(), "2");
    EXPECT_FALSE(m_installation->pending());

    int status = 0;
    EXPECT_EQ(::waitpid(client, &status, 0), client);
    // The old client was ended by a signal and the other installation's client still runs; within
    // about 2 seconds a second start file must show that the client was started again.
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(running(otherClient));
    for (int i = 0; i < 200 && m_installation->startedClients() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(m_installation->startedClients(), 2);
}

TEST_F(UpdateWorkerTest, RefusedUpdatesLeaveTheInstallationAsItWas) {
    const std::string good = package();
    struct Case {
        const char* name;
        std::string url;
        std::string body;
        std::string size;
        std::string digest;
        void (*adjust)(FileRoute&);
    };
    const std::string origin = m_service.origin();
    // Every case must end in one error call, the full download address opened, version 0, no
    // Pending mark, the files beside the description unchanged and the client still running.
    const Case cases[] = {
        {"wrong size", "/u.zip", good, std::to_string(good.size() + 1), "", nullptr},
        {"wrong digest", "/u.zip", good, std::to_string(good.size()), std::string(64, 'a'), nullptr},
        {"digest not hex", "/u.zip", good, "", "not-a-digest", nullptr},
        {"size not a number", "/u.zip", good, "12ab", "", nullptr},
        {"404", "/u.zip", good, "", "", [](FileRoute& r) { r.status = 404; }},
        {"html for a zip", "/u.zip", "<html>moved</html>", "", "", nullptr},
        {"truncated zip", "/u.zip", good.substr(0, good.size() - 30), "", "", nullptr},
        {"stall", "/u.zip", good, "", "", [](FileRoute& r) { r.stallAfter = 0, r.stallTimes = 50; }},
        {"zip slip", "/u.zip", packagemaker::MakePackage({{"../escape.txt", "x"}}), "", "", nullptr},
        {"link entry", "/u.zip", packagemaker::MakePackage({{"Bin/x", "/etc/passwd", 0120777}}), "", "", nullptr},
        {"encrypted", "/u.zip", packagemaker::MakePackage({{"a.txt", "x", std::nullopt, false, true}}), "", "",
         nullptr},
        {"name dot dot", "/..", good, "", "", nullptr},
        {"updater's folder", "/u.zip", packagemaker::MakePackage({{".update/journal", "commit\n"}}), "", "", nullptr},
        {"updater's lock", "/u.zip", packagemaker::MakePackage({{".update.lock", "x"}}), "", "", nullptr},
    };
    const pid_t client = startClient();
    // One client runs across all cases; each case replaces the route at its address and rewrites
    // the description.
    for (const Case& c : cases) {
        FileRoute route = Route(c.body, "\"v1\"");
        if (c.adjust) c.adjust(route);
        m_service.route(c.url, route);
        m_installation->describe(origin + c.url, c.size, c.digest);
        // Entries inside .update, or named .update.lock, fall in paths the snapshot skips, so the
        // single error call is what shows they were refused.
        const auto before = m_installation->snapshot();
        m_opened.clear();
        const auto window = update();
        EXPECT_EQ(window->calls, std::vector<std::string>{"error"}) << c.name;
        EXPECT_FALSE(window->started) << c.name;
        EXPECT_EQ(m_opened, std::vector<std::wstring>{L"https://example.test/full.exe"}) << c.name;
        EXPECT_EQ(version(), "0") << c.name;
        EXPECT_FALSE(m_installation->pending()) << c.name;
        EXPECT_EQ(filesBesideDescription(before), before) << c.name;
        EXPECT_TRUE(running(client)) << c.name;
    }
    // The escaping entry would land beside the root, and nothing may appear there.
    EXPECT_FALSE(std::filesystem::exists(m_installation->root().parent_path() / "escape.txt"));
}

TEST_F(UpdateWorkerTest, RefusesAddressesThatAreNotHttp) {
    // The empty address and each non-http scheme must end in an error before any file changes.
    for (const char* url : {"", "file:///etc/passwd", "ftp://127.0.0.1/u.zip", "javascript:alert(1)"}) {
        m_installation->describe(url);
        const auto before = m_installation->snapshot();
        const auto window = update();
        EXPECT_EQ(window->calls, std::vector<std::string>{"error"}) << url;
        EXPECT_EQ(filesBesideDescription(before), before) << url;
    }
}

TEST_F(UpdateWorkerTest, DownloadUrlGoesOutOnlyWhenHttp) {
    m_installation->describe("ftp://127.0.0.1/u.zip");
    // The override runs after readConfig, so the fallback address is a file address while the
    // update address fails; the worker must then open nothing.
    const auto window = update([](CAppControl& control) { control.m_downloadUrl = L"file:///etc/passwd"; });
    EXPECT_EQ(window->calls, std::vector<std::string>{"error"});
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(UpdateWorkerTest, WithoutASizeFromTheServerNoProgressShowsAndTheCheckedPackageInstalls) {
    const std::string bytes = package();
    FileRoute route = Route(bytes, "\"v1\"");
    // Without a length from the server the worker shows no progress or hints, yet the size and
    // digest from the description still let the package install.
    route.noLength = true;
    m_service.route("/u.zip", route);
    m_installation->describe(m_service.origin() + "/u.zip", std::to_string(bytes.size()), Sha256Hex(bytes));
    const auto window = update();
    EXPECT_EQ(window->calls, std::vector<std::string>{"success"});
    EXPECT_TRUE(window->progress.empty());
    EXPECT_TRUE(window->hints.empty());
    EXPECT_EQ(m_installation->read("skin/WndHall.xml"), "new skin");
}

TEST_F(UpdateWorkerTest, APackageLargerThanTheFreeSpaceIsRefused) {
    const std::string bytes = package();
    m_service.route("/u.zip", Route(bytes, "\"v1\""));
    m_installation->describe(m_service.origin() + "/u.zip");
    const pid_t client = startClient();
    const auto before = m_installation->snapshot();
    const auto window = update([](CAppControl& control) {
        // Reports only 4096 bytes free, so the update is refused while the client keeps running.
        control.m_environment.freeSpace = [](const std::string&) { return std::optional<std::uint64_t>(4096); };
    });
    EXPECT_EQ(window->calls, std::vector<std::string>{"error"});
    EXPECT_TRUE(running(client));
    EXPECT_EQ(filesBesideDescription(before), before);
}

TEST_F(UpdateWorkerTest, AClientThatWillNotEndStopsTheUpdate) {
    const std::string bytes = package();
    m_service.route("/u.zip", Route(bytes, "\"v1\""));
    m_installation->describe(m_service.origin() + "/u.zip", std::to_string(bytes.size()));
    const auto before = m_installation->snapshot();
    const auto window = update([](CAppControl& control) {
        // The client seems never to end: no process is ended and one is always counted, so the 200
        // ms wait gives up with an error.
        control.m_environment.endProcesses = [](const std::wstring&, const std::wstring&) { return std::size_t{0}; };
        control.m_environment.countProcesses = [](const std::wstring&) { return std::size_t{1}; };
        control.m_environment.clientEndWait = std::chrono::milliseconds(200);
    });
    EXPECT_EQ(window->calls, std::vector<std::string>{"error"});
    EXPECT_EQ(filesBesideDescription(before), before);
}

TEST_F(UpdateWorkerTest, ASwapFailureIsRolledBack) {
    const std::string bytes = package();
    m_service.route("/u.zip", Route(bytes, "\"v1\""));
    m_installation->describe(m_service.origin() + "/u.zip");
    const auto before = m_installation->snapshot();
    const auto window = update([](CAppControl& control) {
        // The counter lives in a shared_ptr because the hook is copied into the environment and
        // called after adjust returns; the fourth rename fails with ENOSPC.
        auto calls = std::make_shared<int>(0);
        control.m_environment.renameAt = [calls](int a, const char* b, int c, const char* d) {
            if (++*calls == 4) {
                errno = ENOSPC;
                return -1;
            }
            return ::renameat(a, b, c, d);
        };
    });
    EXPECT_EQ(window->calls, std::vector<std::string>{"error"});
    EXPECT_EQ(filesBesideDescription(before), before);
}

TEST_F(UpdateWorkerTest, AnExitWaitsWhileFilesAreSwapped) {
    const std::string bytes = package();
    m_service.route("/u.zip", Route(bytes, "\"v1\""));
    m_installation->describe(m_service.origin() + "/u.zip");
    bool guardFree = false;
    // Starts true and turns false only if a probe from another thread takes the guard during some
    // rename.
    bool guardHeldDuringSwap = true;
    const auto window = update([&](CAppControl& control) {
        // Checked before RunUpdate, the guard must be free.
        guardFree = control.swapGuard().try_lock();
        if (guardFree) control.swapGuard().unlock();
        control.m_environment.renameAt = [&control, &guardHeldDuringSwap](int a, const char* b, int c, const char* d) {
            // try_lock from another thread: the worker holds the guard.
            std::thread probe([&] {
                if (control.swapGuard().try_lock()) {
                    guardHeldDuringSwap = false;
                    control.swapGuard().unlock();
                }
            });
            probe.join();
            return ::renameat(a, b, c, d);
        };
    });
    EXPECT_EQ(window->calls, std::vector<std::string>{"success"});
    EXPECT_TRUE(guardFree);
    EXPECT_TRUE(guardHeldDuringSwap);
}

TEST_F(UpdateWorkerTest, ClientNameThatIsAPathEndsAndStartsNothing) {
    const std::string bytes = package();
    m_service.route("/u.zip", Route(bytes, "\"v1\""));
    // A client name with a path step must end and start nothing, yet the update itself succeeds
    // and the original client keeps its single start file.
    m_installation->describe(m_service.origin() + "/u.zip", "", "", "../Bin/corvina_client");
    const pid_t client = startClient();
    const auto window = update();
    EXPECT_EQ(window->calls, std::vector<std::string>{"success"});
    EXPECT_FALSE(window->started);
    EXPECT_TRUE(running(client));
    EXPECT_EQ(m_installation->startedClients(), 1);
}

TEST_F(UpdateWorkerTest, ResumesAfterACut) {
    const std::string big = packagemaker::MakePackage(
        {{"Bin/big.bin", std::string(600 * 1024, 'x'), 0100644, true}, {"Bin/libtumbler.so", "new library"}});
    FileRoute cut = Route(big, "\"v1\"");
    // The server cuts the body once after 200 * 1024 = 204800 bytes and stalls once; with no
    // retries, one connection and one 1 MiB piece, the first run must fail.
    cut.cutAfter = 200 * 1024;
    cut.cutTimes = 1;
    cut.stallAfter = 0;
    cut.stallTimes = 1;
    m_service.route("/u.zip", cut);
    m_installation->describe(m_service.origin() + "/u.zip", std::to_string(big.size()));
    const auto first = update([](CAppControl& control) {
        control.m_environment.download.connections = 1;
        control.m_environment.download.retries = 0;
        control.m_environment.download.pieceSize = 1 << 20;
    });
    EXPECT_EQ(first->calls, std::vector<std::string>{"error"});
    const std::size_t earlier = m_service.requests().size();
    m_installation->describe(m_service.origin() + "/u.zip", std::to_string(big.size()));
    const auto second = update([](CAppControl& control) {
        control.m_environment.download.connections = 1;
        control.m_environment.download.pieceSize = 1 << 20;
    });
    EXPECT_EQ(second->calls, std::vector<std::string>{"success"});
    EXPECT_EQ(m_installation->read("Bin/big.bin"), std::string(600 * 1024, 'x'));
    const auto requests = m_service.requests();
    bool resumed = false;
    for (std::size_t i = earlier; i < requests.size(); ++i)
        if (requests[i].method == "GET") resumed = resumed || requests[i].range.rfind("bytes=204800-", 0) == 0;
    EXPECT_TRUE(resumed);
}

TEST_F(UpdateWorkerTest, AnUnknownCertificateIsRefused) {
    const auto certificate = webservice::MakeTestCertificate();
    // The service uses a freshly made certificate unknown to the worker, so the update must fail
    // and leave the files as they were.
    FileService secure({certificate.certificatePem, certificate.keyPem});
    secure.start();
    secure.route("/u.zip", Route(package(), "\"v1\""));
    m_installation->describe(secure.origin() + "/u.zip");
    const auto before = m_installation->snapshot();
    const auto window = update();
    EXPECT_EQ(window->calls, std::vector<std::string>{"error"});
    EXPECT_EQ(filesBesideDescription(before), before);
}

}  // namespace

// Times the client's start-up load: CAppContext::init over the installed
// tree (every service created, the settings files, the saved logins and all
// catalogues read and deciphered, the login server probed), and the teardown
// after it. The installation root is $CORVINA_ROOT, else the build's root/.
// The installed login server is on loopback; the bench listens there itself,
// so that the probe finds it as it would with the services running.
// Prints the fastest, median and slowest of the rounds and the catalogue
// sizes, so that a figure can be checked against what was loaded.
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "files/CipherFile.h"
#include "files/FileKey.h"
#include "xml/XmlDocument.h"
#include "platform/win/TextCodec.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Listens on the first loopback login address of config/Service.xml and takes
// each probe's connection. Does nothing when there is none or the port is
// taken (then something listens there already).
class LoopbackLoginServer {
public:
    explicit LoopbackLoginServer(const std::filesystem::path& root) {
        CCipherFile cipher;
        cipher.setKey(CFileKey().text());
        CCipherBuffer plain;
        if (cipher.readFile((root / "config" / "Service.xml").c_str(), plain) != 0) {
            return;
        }
        CXmlDocument doc;
        doc.setDoc(win::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.length())));
        if (!doc.findElem(L"root") || !doc.intoElem() || !doc.findElem(L"config")) {
            return;
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(std::wcstol(doc.getAttrib(L"port").c_str(), nullptr, 10)));
        if (inet_pton(AF_INET, win::WideToUtf8(doc.getAttrib(L"host")).c_str(), &address.sin_addr) != 1 ||
            (ntohl(address.sin_addr.s_addr) >> 24) != 127) {
            return;
        }
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_socket, 16) != 0) {
            ::close(m_socket);
            m_socket = -1;
        }
    }
    ~LoopbackLoginServer() {
        if (m_socket >= 0) {
            ::close(m_socket);
        }
    }
    LoopbackLoginServer(const LoopbackLoginServer&) = delete;
    LoopbackLoginServer& operator=(const LoopbackLoginServer&) = delete;

    // Closes the connections the probes left waiting.
    void drain() const {
        for (int peer; m_socket >= 0 && (peer = ::accept(m_socket, nullptr, nullptr)) >= 0;) {
            ::close(peer);
        }
    }

private:
    int m_socket = -1;
};

constexpr int kRounds = 30;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

void Report(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-10s min %7.2f ms  median %7.2f ms  max %7.2f ms\n", what, times.front(), times[times.size() / 2],
                times.back());
}

}  // namespace

int main() {
    const char* fromEnvironment = std::getenv("CORVINA_ROOT");
    const std::filesystem::path root = fromEnvironment ? fromEnvironment : CORVINA_INSTALLED_ROOT;
    const std::wstring installPath = root.wstring() + L"/";
    if (!std::filesystem::exists(root / "config" / "Prop.xml")) {
        std::fprintf(stderr, "no installed catalogues under %s\n", root.c_str());
        return 1;
    }

    const LoopbackLoginServer loginServer(root);
    std::vector<double> initTimes;
    std::vector<double> teardownTimes;
    size_t gifts = 0;
    int levelOne = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto context = std::make_unique<CAppContext>();
        const Clock::time_point start = Clock::now();
        context->init(installPath);
        const Clock::time_point loaded = Clock::now();
        gifts = context->m_pConfig->getPropList(false).size();
        levelOne = context->m_pConfig->findUserLevel(1).id;
        const Clock::time_point teardownStart = Clock::now();
        context.reset();
        const Clock::time_point end = Clock::now();
        initTimes.push_back(Milliseconds(loaded - start));
        teardownTimes.push_back(Milliseconds(end - teardownStart));
        loginServer.drain();
    }
    std::printf("start-up over %s: %zu gifts, level 1 %s, %d rounds\n", root.c_str(), gifts,
                levelOne == 1 ? "found" : "missing", kRounds);
    Report("init", initTimes);
    Report("teardown", teardownTimes);
    return gifts > 0 ? 0 : 1;
}

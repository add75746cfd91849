// The login server: the first host of config/Service.xml that accepts a TCP
// connection.
#include "config/AppConfig.h"

#include "config/AppConfigHost.h"
#include "files/AppRoute.h"
#include "config/ConfigXml.h"
#include "config/LoginServerProbe.h"
#include "xml/XmlDocument.h"
#include "platform/win/TextCodec.h"

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <utility>
#include <vector>

namespace {

constexpr char kLabelAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kLabelAlphabetSize = sizeof kLabelAlphabet - 1;

}  // namespace

std::string CAppConfig::randomLabel(int n) {
    std::string label;
    for (int i = 0; i < n; ++i) {
        label += kLabelAlphabet[std::rand() % kLabelAlphabetSize];
    }
    return label;
}

bool CAppConfig::probeHost(const char* ip, int port, std::chrono::milliseconds timeout) {
    return ip != nullptr && ProbeTcpConnect(ip, port, timeout);
}

void CAppConfig::loadServiceList() {
    CXmlDocument doc;
    if (!readEnciphered(m_host.getRoute().getServiceXmlPath(), doc)) {
        return;
    }
    doc.intoElem();
    // Pairs of the name to look up and the port as written.
    std::vector<std::pair<std::string, std::string>> candidates;
    while (doc.findElem(L"config")) {
        std::string port = win::WideToAnsi(doc.getAttrib(L"port"));
        const std::string host = win::WideToAnsi(doc.getAttrib(L"host"));
        // A fresh label per run keeps resolvers from answering from a cache.
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        const std::string label = randomLabel(std::rand() % 25 + 8);
        candidates.emplace_back(LoginServerLookupName(host, label), std::move(port));
    }
    for (auto& [name, port] : candidates) {
        const std::optional<std::string> address = ResolveFirstIPv4(name);
        if (address && probeHost(address->c_str(), TextToInt(port))) {
            m_serverIp = *address;
            m_serverPort = std::move(port);
            return;
        }
    }
    std::cout << "未找到可达的 IP！" << std::endl;
}

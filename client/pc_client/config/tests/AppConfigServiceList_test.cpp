/*
 * Tests how the configuration picks a login server from an enciphered service list, and the
 * helpers it uses: random labels, lookup names, IPv4 resolution and a TCP connect probe with a
 * time-out. Loopback sockets from LoopbackPort give ports known to accept or to refuse, so each
 * list entry has a fixed outcome. loadServiceList reads the list only after setFileKey and tries
 * entries in file order. It either stores the first reachable host and port, or prints one line
 * and leaves an empty address and port 0. An unreadable file gives the same empty result without
 * printing.
 */
#include "config/AppConfig.h"
#include "config/LoginServerProbe.h"

#include "AppConfigTestHost.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <ctime>
#include <regex>

namespace {

// A loopback port that accepts connections while the object lives, and one
// that is closed (bound, never listening).
class LoopbackPort {
public:
    // sin_port stays 0, so the system picks a free port, and getsockname reads back which one. A
    // bound socket that never listens makes connects to that port get refused rather than hang.
    explicit LoopbackPort(bool listening) : m_fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            (listening && ::listen(m_fd, 4) != 0)) {
            ADD_FAILURE() << "no loopback port";
        }
        m_port = ntohs(address.sin_port);
    }
    // Closing releases the port, so a port is only usable while its object lives.
    ~LoopbackPort() { ::close(m_fd); }
    int port() const { return m_port; }

private:
    int m_fd;
    int m_port = 0;
};

// Attributes are written port first, then host, with CRLF line ends. Values are copied as given,
// so a test can put a non-number or an empty string in the port.
std::string ServiceXml(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root>\r\n";
    for (const auto& [host, port] : entries) {
        xml += "<config port=\"" + port + "\" host=\"" + host + "\"/>\r\n";
    }
    return xml + "</root>\r\n";
}

using ServiceListTest = ConfigFilesTest;

TEST(RandomLabel, HasTheAskedLengthFromTheAlphabet) {
    for (int n : {0, 1, 8, 32}) {
        const std::string label = CAppConfig::randomLabel(n);
        EXPECT_EQ(label.size(), static_cast<size_t>(n));
        EXPECT_TRUE(std::regex_match(label, std::regex("[0-9A-Za-z]*"))) << label;
    }
}

// Reseeding std::srand with the same value reproduces both the length, drawn as rand() % 25 + 8
// and so between 8 and 32, and the label itself.
TEST(RandomLabel, SameSeedGivesSameLabel) {
    std::srand(42);
    const std::string first = CAppConfig::randomLabel(std::rand() % 25 + 8);
    std::srand(42);
    EXPECT_EQ(CAppConfig::randomLabel(std::rand() % 25 + 8), first);
    EXPECT_GE(first.size(), 8u);
    EXPECT_LE(first.size(), 32u);
}

// Only a full dotted IPv4 address is left as is. "127.0.0" has three parts, so it is treated as a
// host name and gets the label and a dot in front.
TEST(LoginServerLookupName, PutsTheLabelBeforeHostNamesOnly) {
    EXPECT_EQ(LoginServerLookupName("login.example.com", "aZ09bcde"), "aZ09bcde.login.example.com");
    EXPECT_EQ(LoginServerLookupName("127.0.0.1", "aZ09bcde"), "127.0.0.1");
    EXPECT_EQ(LoginServerLookupName("127.0.0", "aZ09bcde"), "aZ09bcde.127.0.0");
}

// Names under the .invalid domain never resolve, so the third call gives nothing whatever the
// network.
TEST(ResolveFirstIPv4, GivesDottedAddressOrNothing) {
    EXPECT_EQ(ResolveFirstIPv4("127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(ResolveFirstIPv4("localhost"), "127.0.0.1");
    EXPECT_EQ(ResolveFirstIPv4("Xy12abcd.no-such-host.invalid"), std::nullopt);
    EXPECT_EQ(ResolveFirstIPv4(""), std::nullopt);
}

// Port 0, an unparsable address and a null host all fail. open.port() + 0x10000 still reaches the
// listening port.
TEST(ProbeHost, AcceptsOnlyAListeningPort) {
    const LoopbackPort open(true);
    const LoopbackPort closed(false);
    EXPECT_TRUE(CAppConfig::probeHost("127.0.0.1", open.port()));
    EXPECT_FALSE(CAppConfig::probeHost("127.0.0.1", closed.port()));
    EXPECT_FALSE(CAppConfig::probeHost("127.0.0.1", 0));
    EXPECT_FALSE(CAppConfig::probeHost("not an address", open.port()));
    EXPECT_FALSE(CAppConfig::probeHost(nullptr, open.port()));
    // Only the low 16 bits of the port count.
    EXPECT_TRUE(CAppConfig::probeHost("127.0.0.1", open.port() + 0x10000));
}

TEST(ProbeHost, GivesUpOnAnUnansweredConnectWithinItsTimeOut) {
    // A reserved documentation address: nothing answers, so the probe ends by
    // its own time-out (or at once where there is no route).
    EXPECT_FALSE(CAppConfig::probeHost("192.0.2.1", 9, std::chrono::milliseconds(200)));
}

// Entry one is refused, entry two cannot resolve, and entry three accepts and wins, so alsoOpen is
// never chosen. The empty captured output shows that success prints nothing.
TEST_F(ServiceListTest, ChoosesTheFirstEntryThatAccepts) {
    const LoopbackPort closed(false);
    const LoopbackPort open(true);
    const LoopbackPort alsoOpen(true);
    writeEnciphered("Service.xml", ServiceXml({{"127.0.0.1", std::to_string(closed.port())},
                                               {"no-such-host.invalid", std::to_string(open.port())},
                                               {"127.0.0.1", std::to_string(open.port())},
                                               {"127.0.0.1", std::to_string(alsoOpen.port())}}));
    CAppConfig config(m_host);
    config.setFileKey();
    ::testing::internal::CaptureStdout();
    config.loadServiceList();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_STREQ(config.getServerIp(), "127.0.0.1");
    EXPECT_EQ(config.getServerPort(), open.port());
}

struct NoServerCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> entries;
};

// Lets gtest show a parameter by its case name instead of dumping its bytes.
void PrintTo(const NoServerCase& c, std::ostream* os) { *os << c.name; }

class NoServerTest : public ConfigFilesTest, public ::testing::WithParamInterface<NoServerCase> {};

// Every unreachable case prints the same single line, with its newline, and leaves the address
// empty and the port 0.
TEST_P(NoServerTest, SaysSoOnStandardOutputAndChoosesNothing) {
    writeEnciphered("Service.xml", ServiceXml(GetParam().entries));
    CAppConfig config(m_host);
    config.setFileKey();
    ::testing::internal::CaptureStdout();
    config.loadServiceList();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "未找到可达的 IP！\n");
    EXPECT_STREQ(config.getServerIp(), "");
    EXPECT_EQ(config.getServerPort(), 0);
}

// It is built at namespace scope, so the port exists when the instantiation below builds its
// parameter values. It stays bound, and so refused, for the whole run.
const LoopbackPort g_closedPort(false);

INSTANTIATE_TEST_SUITE_P(Cases, NoServerTest,
                         ::testing::Values(NoServerCase{"NoEntries", {}},
                                           NoServerCase{"Refused",
                                                        {{"127.0.0.1", std::to_string(g_closedPort.port())}}},
                                           NoServerCase{"Unresolvable", {{"no-such-host.invalid", "80"}}},
                                           NoServerCase{"PortNotANumber", {{"127.0.0.1", "http"}}},
                                           NoServerCase{"PortMissing", {{"127.0.0.1", ""}}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnreadableCase {
    const char* name;
    bool enciphered;
    std::string bytes;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableServiceListTest : public ConfigFilesTest, public ::testing::WithParamInterface<UnreadableCase> {};

// Unlike the unreachable cases, a file that cannot be read or parsed chooses nothing and prints
// nothing.
TEST_P(UnreadableServiceListTest, ChoosesNothingAndSaysNothing) {
    const UnreadableCase& c = GetParam();
    // "Missing" writes no file at all, since its bytes are empty and it is not enciphered.
    if (c.enciphered) {
        writeEnciphered("Service.xml", c.bytes);
    } else if (!c.bytes.empty()) {
        writePlain("Service.xml", c.bytes);
    }
    CAppConfig config(m_host);
    config.setFileKey();
    ::testing::internal::CaptureStdout();
    config.loadServiceList();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_STREQ(config.getServerIp(), "");
    EXPECT_EQ(config.getServerPort(), 0);
}

// PlainXml is valid XML but not enciphered, and WrongLength is raw bytes the reader cannot use.
// NotXml deciphers to text that is not XML, and NoRoot has a root element with another name.
INSTANTIATE_TEST_SUITE_P(Cases, UnreadableServiceListTest,
                         ::testing::Values(UnreadableCase{"Missing", false, ""},
                                           UnreadableCase{"PlainXml", false, ServiceXml({{"127.0.0.1", "1"}})},
                                           UnreadableCase{"WrongLength", false, std::string("\x30\0\0\0abcdefgh", 12)},
                                           UnreadableCase{"NotXml", true, "port=1 host=127.0.0.1"},
                                           UnreadableCase{"NoRoot", true,
                                                          "<list><config port=\"1\" host=\"127.0.0.1\"/></list>"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without setFileKey the enciphered list yields nothing, even though its one entry accepts.
TEST_F(ServiceListTest, ReadingWithoutTheKeyChoosesNothing) {
    const LoopbackPort open(true);
    writeEnciphered("Service.xml", ServiceXml({{"127.0.0.1", std::to_string(open.port())}}));
    CAppConfig config(m_host);
    config.loadServiceList();
    EXPECT_STREQ(config.getServerIp(), "");
}

}  // namespace

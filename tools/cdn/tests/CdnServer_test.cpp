/*
 * Tests against a real nginx, and skips when nginx or its RTMP module is missing. They check that
 * the server listens on a loopback port and keeps that port across a stop and a start. They check
 * that the generated configuration, pid file and error log sit in a temporary folder that goes
 * away with the object. They check that two servers get different ports. The tests make no pushes,
 * so the check address is only written into the configuration.
 */
#include "CdnServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace cdn {
namespace {

// True only if a TCP connection to the loopback port succeeds, which is how the tests tell whether
// nginx is listening.
bool accepts(unsigned short port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class CdnServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip happens in SetUp, so every test in this fixture is skipped the same way on a
        // machine without the module.
        if (!CdnServer::available()) GTEST_SKIP() << "nginx with its RTMP module is not installed (scripts/deps.sh)";
    }
};

TEST_F(CdnServerTest, ListensOnLoopbackAndComesBackOnItsPortAfterAStop) {
    CdnServer server({"http://127.0.0.1:9/cdn/on_publish", {}});
    server.start();
    const unsigned short port = server.port();
    ASSERT_NE(0, port);
    EXPECT_TRUE(accepts(port));
    EXPECT_EQ("rtmp://127.0.0.1:" + std::to_string(port) + "/live/", server.pushUrl());
    EXPECT_EQ(server.pushUrl(), server.playUrl());

    server.stop();
    EXPECT_FALSE(server.running());
    // After stop() the port must refuse connections, which shows nginx has really exited and not
    // just been marked stopped.
    EXPECT_FALSE(accepts(port));

    // The second start must take the same port again, so addresses handed out before the stop
    // still work.
    server.start();
    EXPECT_EQ(port, server.port());
    EXPECT_TRUE(accepts(port));
}

TEST_F(CdnServerTest, ItsFilesStayInItsFolderAndPushesAskTheCheck) {
    std::filesystem::path folder;
    {
        CdnServer server({"http://127.0.0.1:9/cdn/on_publish", {}});
        server.start();
        // The folder is taken as the error log's parent, and the configuration is expected to sit
        // next to the log.
        folder = server.errorLog().parent_path();
        const std::string conf = readText(folder / "nginx.conf");
        EXPECT_NE(std::string::npos, conf.find("on_publish http://127.0.0.1:9/cdn/on_publish;"));
        EXPECT_NE(std::string::npos, conf.find("listen 127.0.0.1:" + std::to_string(server.port()) + ";"));
        EXPECT_NE(std::string::npos, conf.find("pid " + folder.string() + "/nginx.pid;"));
        EXPECT_TRUE(std::filesystem::exists(server.errorLog()));
    }
    // The server went out of scope at the closing brace, and its destructor must have removed the
    // temporary folder.
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(CdnServerTest, TwoServersTakeTwoPorts) {
    CdnServer first({"http://127.0.0.1:9/cdn/on_publish", {}});
    CdnServer second({"http://127.0.0.1:9/cdn/on_publish", {}});
    first.start();
    second.start();
    EXPECT_NE(first.port(), second.port());
    EXPECT_TRUE(accepts(first.port()));
    EXPECT_TRUE(accepts(second.port()));
}

}  // namespace
}  // namespace cdn

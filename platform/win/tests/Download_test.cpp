#include "platform/win/Download.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/win/TextCodec.h"

namespace win {
namespace {

namespace fs = std::filesystem;

// A socket listening on a free loopback port for one connection.
int ListenOnLoopback(unsigned short& port) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port is still zero from the value-initialization, so bind lets the system pick a free
    // port, and getsockname reads back which one.
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    // The port comes back in network byte order.
    port = ntohs(address.sin_port);
    // A backlog of one is enough, since each server accepts a single connection.
    listen(listener, 1);
    return listener;
}

// Answers one HTTP request on a loopback port with a fixed response.
class OneShotServer {
public:
    explicit OneShotServer(std::string response) : response_(std::move(response)) {
        listener_ = ListenOnLoopback(port_);
        // The thread serves exactly one connection and then ends, so the destructor can join it.
        thread_ = std::thread([this] {
            const int client = accept(listener_, nullptr, nullptr);
            // accept fails when the destructor shuts the listener down before any client came,
            // which ends the thread instead of leaving it blocked.
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            // Reads until the blank line that ends the request head, so the response goes out only
            // after the client has sent its request; a closed or failing read stops early.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t count = read(client, buffer, sizeof buffer);
                if (count <= 0) break;
                request.append(buffer, static_cast<size_t>(count));
            }
            (void)!write(client, response_.data(), response_.size());
            close(client);
        });
    }
    // Shutdown comes first so a pending accept wakes, then join, then close, so the socket is not
    // closed while the thread may still use it.
    ~OneShotServer() {
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
    }
    // The server never parses the request, so the path only has to look like a picture.
    std::wstring Url() const { return L"http://127.0.0.1:" + std::to_wstring(port_) + L"/picture.png"; }

private:
    std::string response_;
    int listener_ = -1;
    unsigned short port_ = 0;
    std::thread thread_;
};

// Answers one request with the start of a body, then sends nothing more
// until the client goes away.
class StallingServer {
public:
    StallingServer() {
        listener_ = ListenOnLoopback(port_);
        thread_ = std::thread([this] {
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            char buffer[1024];
            (void)!read(client, buffer, sizeof buffer);
            // Content-Length promises 100 bytes but only 7 follow, so the client keeps waiting for
            // the rest.
            const std::string start = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npartial";
            (void)!write(client, start.data(), start.size());
            // Set only after the partial answer is written, so the test knows the client is in the
            // middle of the body; atomic because the test thread polls it.
            answered_ = true;
            // Drains until the client closes its end, which holds the transfer open until the
            // client gives up.
            while (read(client, buffer, sizeof buffer) > 0) {
            }
            close(client);
        });
    }
    ~StallingServer() {
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
    }
    std::wstring Url() const { return L"http://127.0.0.1:" + std::to_wstring(port_) + L"/picture.png"; }
    bool Answered() const { return answered_; }

private:
    int listener_ = -1;
    unsigned short port_ = 0;
    std::atomic<bool> answered_{false};
    std::thread thread_;
};

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps concurrent test processes out of each other's folders.
        folder_ = fs::temp_directory_path() / ("download_test_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        target_ = folder_ / "target.png";
        // A known starting text lets each test tell whether a download touched the target.
        std::ofstream(target_) << "previous";
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string TargetText() const {
        std::stringstream text;
        text << std::ifstream(target_).rdbuf();
        return text.str();
    }
    // Counts every entry in the folder; with only the target there it is 1, so any leftover
    // temporary file shows up.
    size_t FileCount() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }
    std::wstring Target() const { return Utf8ToWide(target_.string()); }

    fs::path folder_;
    fs::path target_;
};

TEST_F(DownloadTest, CompleteTransfersReplaceTheFile) {
    const fs::path source = folder_ / "source file.png";
    std::ofstream(source) << "from disk";
    // The space in the file name is written as %20 and must be decoded to find the source.
    EXPECT_TRUE(DownloadToFile(L"file://" + Utf8ToWide(folder_.string()) + L"/source%20file.png", Target()));
    EXPECT_EQ(TargetText(), "from disk");

    OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 9\r\nConnection: close\r\n\r\nfrom http");
    EXPECT_TRUE(DownloadToFile(server.Url(), Target()));
    EXPECT_EQ(TargetText(), "from http");
    // Only the source file and the target remain.
    EXPECT_EQ(FileCount(), 2u);
}

TEST_F(DownloadTest, FailuresLeaveTheFileAlone) {
    OneShotServer notFound("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\ngone");
    EXPECT_FALSE(DownloadToFile(notFound.Url(), Target()));
    // The connection closes after 7 of the promised 100 bytes, so the body is cut short.
    OneShotServer cutShort("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\npartial");
    EXPECT_FALSE(DownloadToFile(cutShort.Url(), Target()));
    EXPECT_FALSE(DownloadToFile(L"file://" + Utf8ToWide((folder_ / "missing").string()), Target()));
    // Schemes other than http and file are refused.
    EXPECT_FALSE(DownloadToFile(L"ftp://127.0.0.1/file", Target()));
    EXPECT_FALSE(DownloadToFile(L"gopher://127.0.0.1/file", Target()));
    EXPECT_EQ(TargetText(), "previous");
    EXPECT_EQ(FileCount(), 1u);  // no temporary file left behind

    // A target inside a folder that does not exist fails even when the source is readable.
    EXPECT_FALSE(DownloadToFile(L"file://" + Target(), Utf8ToWide((folder_ / "no folder" / "x").string())));
}

TEST_F(DownloadTest, AnAbandonedTransferEndsAsFailedAndLeavesTheFileAlone) {
    StallingServer server;
    std::atomic<bool> abandon{false};
    // Waits in 10 ms steps until the server has sent its partial answer, then raises the abandon
    // flag.
    std::thread giveUp([&] {
        while (!server.Answered()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        abandon = true;
    });
    DownloadLimits limits;
    // With seconds set high, the ending comes from the abandon flag raised mid-body.
    limits.seconds = 120;
    limits.abandon = &abandon;
    // This overload reports a DownloadResult rather than a bool.
    EXPECT_EQ(DownloadToFile(server.Url(), Target(), limits), DownloadResult::Failed);
    giveUp.join();
    EXPECT_EQ(TargetText(), "previous");
    EXPECT_EQ(FileCount(), 1u);
}

}  // namespace
}  // namespace win

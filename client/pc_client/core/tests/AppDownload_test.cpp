/*
 * Tests the room-picture downloader against a real HTTP server on the loopback interface. Each
 * test gets a fresh temporary folder as the route's app-data path, fetches through CAppDownload,
 * and then checks the returned local path and what was written or left in that folder. The server
 * counts requests, so tests can prove that pictures already on disk, refused names and earlier
 * failures cause no further traffic. URL joining, the picture header and size check,
 * fetchRoomImage's outcomes and the background cache for effect pictures are covered too.
 */
#include "core/AppDownload.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "files/AppRoute.h"
#include "platform/win/TextCodec.h"

namespace {

namespace fs = std::filesystem;

// The start of a 2 x 1 PNG: signature and header chunk.
const std::string kPicture = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x01", 24) + "picture bytes";

// A one-thread HTTP server on loopback: GET /pics/room.png gives the picture,
// every other path 404. Counts the requests it answered.
class LoopbackServer {
public:
    LoopbackServer() {
        // Binds to an address whose port field is zero, so the system picks a free port;
        // getsockname then reads back which one.
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // A failure in bind, listen or getsockname throws, so a test never runs against a server
        // that is not listening.
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(m_listener, 8) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("loopback server");
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }

    ~LoopbackServer() {
        // Sets the flag first, then shuts the listener down so a blocked accept returns an error
        // and serve exits; only then can join return.
        m_stopping = true;
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }

    std::wstring baseUrl() const { return L"http://127.0.0.1:" + std::to_wstring(m_port) + L"/pics/"; }
    int requests() const { return m_requests; }

private:
    void serve() {
        // Handles one connection at a time to completion, so requests are answered in arrival
        // order.
        while (!m_stopping) {
            int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            // Reads until the blank line that ends the headers, or until the peer closes. These
            // GET requests carry no body, so that is the whole request.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
                if (got <= 0) break;
                request.append(buffer, static_cast<size_t>(got));
            }
            // Counted even when the request was cut short, so every accepted connection shows in
            // requests().
            ++m_requests;
            std::ostringstream reply;
            // rfind at position 0 is a prefix test: only a GET for exactly /pics/room.png followed
            // by a space gets the picture.
            if (request.rfind("GET /pics/room.png ", 0) == 0)
                reply << "HTTP/1.1 200 OK\r\nContent-Length: " << kPicture.size() << "\r\nConnection: close\r\n\r\n"
                      << kPicture;
            else
                reply << "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found";
            const std::string bytes = reply.str();
            ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    int m_listener = -1;
    int m_port = 0;
    // Atomic because the serving thread writes these while the test thread reads them.
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

class TestRoute : public CAppRoute {
public:
    // The install root is fixed and never touched; only the app-data path, where pictures are
    // stored, is redirected.
    explicit TestRoute(std::wstring dataFolder) : CAppRoute(L"/opt/corvina/"), m_dataFolder(std::move(dataFolder)) {}
    std::wstring getAppDataPath() const override { return m_dataFolder; }

private:
    std::wstring m_dataFolder;
};

class AppDownloadTest : public ::testing::Test {
protected:
    // Proxy variables are removed so that no proxy set in the environment sits between the
    // downloader and the loopback server.
    void SetUp() override {
        ::unsetenv("http_proxy");
        ::unsetenv("HTTP_PROXY");
        ::unsetenv("all_proxy");
        ::unsetenv("ALL_PROXY");
        // The process id in the name keeps parallel test processes apart, and remove_all clears
        // anything left by an earlier run with the same id.
        m_folder = fs::temp_directory_path() / ("app_download_" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "data");
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Ends with a slash so that a file name can follow directly; the expected local path is this
    // plus L"room.png".
    std::wstring dataFolder() const { return win::Utf8ToWide((m_folder / "data").string() + "/"); }

    std::vector<std::string> dataFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder / "data"))
            names.push_back(entry.path().filename().string());
        // Sorted so tests can compare the listing with a fixed vector.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_folder;
};

TEST_F(AppDownloadTest, DownloadsOnceAndKeepsTheFile) {
    LoopbackServer server;
    TestRoute route(dataFolder());
    CAppDownload download(route);
    std::wstring local;
    EXPECT_TRUE(download.downloadRoomImage(server.baseUrl(), L"room.png", local));
    EXPECT_EQ(local, dataFolder() + L"room.png");
    std::ifstream file(win::WideToUtf8(local), std::ios::binary);
    std::string contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(contents, kPicture);

    std::wstring again;
    EXPECT_TRUE(download.downloadRoomImage(server.baseUrl(), L"room.png", again));
    EXPECT_EQ(again, local);
    EXPECT_EQ(server.requests(), 1) << "a picture on disk is not fetched again";
}

TEST_F(AppDownloadTest, MissingPictureGivesTheDefaultAndLeavesNoFile) {
    LoopbackServer server;
    TestRoute route(dataFolder());
    CAppDownload download(route);
    std::wstring local = L"unchanged";
    // local starts with a marker value, so the test sees a failure overwrite it with the default
    // picture.
    EXPECT_FALSE(download.downloadRoomImage(server.baseUrl(), L"gone.png", local));
    EXPECT_EQ(local, L"skinicons/app_room_default.png");
    EXPECT_TRUE(dataFiles().empty());
    EXPECT_FALSE(download.downloadRoomImage(server.baseUrl(), L"gone.png", local));
    EXPECT_EQ(server.requests(), 2) << "a failed picture is tried again";
}

TEST_F(AppDownloadTest, UnreachableAddressGivesTheDefault) {
    int port = 0;
    {
        LoopbackServer closed;
        port = std::stoi(win::WideToUtf8(closed.baseUrl()).substr(17));
    }
    TestRoute route(dataFolder());
    CAppDownload download(route);
    std::wstring local;
    EXPECT_FALSE(
        download.downloadRoomImage(L"http://127.0.0.1:" + std::to_wstring(port) + L"/pics/", L"room.png", local));
    EXPECT_EQ(local, CAppDownload::kDefaultRoomPicture);
    EXPECT_TRUE(dataFiles().empty());
}

TEST_F(AppDownloadTest, PictureAlreadyPresentNeedsNoServer) {
    std::ofstream(m_folder / "data" / "here.png") << "cached";
    TestRoute route(dataFolder());
    CAppDownload download(route);
    std::wstring local;
    // Nothing listens on port 1 here; success shows the file on disk is used without any request.
    EXPECT_TRUE(download.downloadRoomImage(L"http://127.0.0.1:1/", L"here.png", local));
    EXPECT_EQ(local, dataFolder() + L"here.png");
}

TEST_F(AppDownloadTest, NamesThatAreNotPlainFileNamesAreRefused) {
    LoopbackServer server;
    TestRoute route(dataFolder());
    CAppDownload download(route);
    // Covers an empty name, dot names, parent and root paths, either slash, and a control
    // character; none may reach the server or the disk.
    const wchar_t* names[] = {
        L"", L".", L"..", L"../room.png", L"..\\room.png", L"sub/room.png", L"/etc/passwd", L"room\n.png"};
    for (const wchar_t* name : names) {
        SCOPED_TRACE(win::WideToUtf8(name));
        std::wstring local;
        EXPECT_FALSE(download.downloadRoomImage(server.baseUrl(), name, local));
        EXPECT_EQ(local, CAppDownload::kDefaultRoomPicture);
    }
    EXPECT_EQ(server.requests(), 0);
    EXPECT_TRUE(dataFiles().empty());
    // Also checks the parent folder, where "../room.png" would land.
    EXPECT_FALSE(fs::exists(m_folder / "room.png"));
    // Spaces, non-ASCII letters and two dots inside a name still count as plain.
    EXPECT_TRUE(CAppDownload::isPlainFileName(L"房间 1..png"));
}

TEST_F(AppDownloadTest, FileExistsIsFalseForFoldersAndMissingFiles) {
    std::ofstream(m_folder / "file.txt") << "x";
    EXPECT_TRUE(FileExists(win::Utf8ToWide((m_folder / "file.txt").string())));
    EXPECT_FALSE(FileExists(win::Utf8ToWide((m_folder / "none.txt").string())));
    // A folder at the path does not count as a file.
    EXPECT_FALSE(FileExists(win::Utf8ToWide((m_folder / "data").string())));
}

}  // namespace

TEST(AppDownloadJoin, JoinsWithExactlyOneSlash) {
    const struct {
        const wchar_t* base;
        const wchar_t* name;
        const wchar_t* joined;
    } cases[] = {
        {L"http://h/down", L"a.png", L"http://h/down/a.png"},
        {L"http://h/down/", L"a.png", L"http://h/down/a.png"},
        {L"http://h/down//", L"/a.png", L"http://h/down/a.png"},
        {L"", L"a.png", L"/a.png"},
    };
    // A missing slash, one slash, and doubled slashes on both sides all give exactly one slash; an
    // empty base still gets its slash.
    for (const auto& c : cases) EXPECT_EQ(CAppDownload::joinUrl(c.base, c.name), c.joined);
}

TEST_F(AppDownloadTest, OnlyPicturesWithinTheSizeCapAreAccepted) {
    const std::string png = "\x89PNG\r\n\x1a\n";
    // Builds a PNG signature and header chunk with only the two low bytes of width and height set.
    // So pngOf(0x10, 0x00, 0, 1) is 4096 by 1 and pngOf(0x10, 0x01, 0, 1) is 4097 by 1, just over
    // the cap the cases show.
    const auto pngOf = [&](unsigned char w0, unsigned char w1, unsigned char h0, unsigned char h1) {
        return png + std::string("\0\0\0\x0dIHDR\0\0", 10) + char(w0) + char(w1) + std::string("\0\0", 2) + char(h0) +
               char(h1);
    };
    const struct {
        const char* what;
        std::string bytes;
        bool accepted;
    } cases[] = {
        {"png 2x1", pngOf(0, 2, 0, 1), true},
        {"png 4096 wide", pngOf(0x10, 0x00, 0, 1), true},
        {"png 4097 wide", pngOf(0x10, 0x01, 0, 1), false},
        {"png zero high", pngOf(0, 2, 0, 0), false},
        {"gif 3x3", std::string("GIF89a\x03\0\x03\0", 10), true},
        {"gif 5000 high", std::string("GIF89a\x03\0\x88\x13", 10), false},
        {"jpeg 8x6", std::string("\xFF\xD8\xFF\xE0\0\x04xx\xFF\xC0\0\x11\x08\0\x06\0\x08", 17), true},
        {"jpeg without frame", std::string("\xFF\xD8\xFF\xE0\0\x04xx", 8), false},
        {"html page", "<html>not found</html>", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = m_folder / "probe";
        // The same file is rewritten for each case; opening it truncates it, so only the case's
        // bytes remain.
        std::ofstream(file, std::ios::binary) << c.bytes;
        EXPECT_EQ(CAppDownload::isAcceptablePicture(win::Utf8ToWide(file.string())), c.accepted);
    }
}

TEST_F(AppDownloadTest, FetchOutcomes) {
    LoopbackServer server;
    TestRoute route(dataFolder());
    CAppDownload download(route);
    std::wstring local;
    // A 404 gives Failed with the default picture and no file. The second room.png call finds the
    // file just written and reports Local, not Fetched.
    EXPECT_EQ(download.fetchRoomImage(server.baseUrl(), L"gone.png", local), CAppDownload::Picture::Failed);
    EXPECT_EQ(local, CAppDownload::kDefaultRoomPicture);
    EXPECT_TRUE(dataFiles().empty());
    EXPECT_EQ(download.fetchRoomImage(server.baseUrl(), L"room.png", local), CAppDownload::Picture::Fetched);
    EXPECT_EQ(download.fetchRoomImage(server.baseUrl(), L"room.png", local), CAppDownload::Picture::Local);
    EXPECT_EQ(download.fetchRoomImage(server.baseUrl(), L"../x.png", local), CAppDownload::Picture::Refused);
}

TEST_F(AppDownloadTest, EffectPictureComesFromItsCacheAfterOneBackgroundFetch) {
    LoopbackServer server;
    TestRoute route(dataFolder());
    CAppDownload download(route);
    // The first call only starts a background fetch and returns an empty string; the wait lets it
    // finish before the cache is read.
    EXPECT_EQ(download.effectPicture(server.baseUrl(), L"room.png"), L"");
    download.waitForEffectPictures();
    const std::wstring cached = dataFolder() + L"effects/room.png";
    EXPECT_EQ(download.effectPicture(server.baseUrl(), L"room.png"), cached);
    EXPECT_EQ(download.effectPicture(server.baseUrl(), L"room.png"), cached);
    EXPECT_EQ(server.requests(), 1);
    // The picture lives under an effects subfolder, so the data folder holds only that folder.
    EXPECT_EQ(dataFiles(), std::vector<std::string>{"effects"});
}

TEST_F(AppDownloadTest, EffectPictureIsAskedForOnceARunAndNeverOutsideItsFolder) {
    LoopbackServer server;
    TestRoute route(dataFolder());
    CAppDownload download(route);
    // Names with a slash, parent references or nothing at all give an empty result. The second
    // missing.png adds no request of its own, as the count of one shows.
    for (const wchar_t* name : {L"../room.png", L"pics/room.png", L"", L"..", L"missing.png", L"missing.png"})
        EXPECT_EQ(download.effectPicture(server.baseUrl(), name), L"") << win::WideToUtf8(name);
    download.waitForEffectPictures();
    // Even after its fetch has failed, the name is not requested again in this run.
    EXPECT_EQ(download.effectPicture(server.baseUrl(), L"missing.png"), L"");
    EXPECT_EQ(server.requests(), 1);
    // is_empty needs the folder to exist, so the fetch creates effects/ even though nothing is
    // kept in it.
    EXPECT_TRUE(fs::is_empty(m_folder / "data" / "effects"));
}

// The downloader against the local file route on loopback.
#include "platform/download/MultiDownload.h"
#include "platform/download/ResumeFile.h"

#include "FileService.h"
#include "TestCertificate.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace {

using download::DownloadSettings;
using download::MultiDownload;
using download::Outcome;
using webservice::FileRoute;
using webservice::FileService;

// Deterministic pseudo-random content: the same size and seed always give the same bytes. A
// resumed run or a second route can therefore serve an identical body, and different seeds give
// different packages.
std::string Bytes(std::size_t size, unsigned seed = 7) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Binary read, so the byte-for-byte comparisons with the served body hold for any content.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every served route carries the same strong ETag, which the tests expect back in If-Range.
FileRoute Serving(std::string body) {
    FileRoute route;
    route.body = std::move(body);
    route.etag = "\"v1\"";
    return route;
}

class MultiDownloadTest : public testing::Test {
protected:
    void SetUp() override {
        // A folder of its own: runs from other build trees share the
        // temporary folder.
        std::string folder =
            (std::filesystem::path(testing::TempDir()) /
             ("download_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".XXXXXX"))
                .string();
        // mkdtemp replaces the XXXXXX suffix in place, so `folder` holds the created path
        // afterwards.
        ASSERT_NE(::mkdtemp(folder.data()), nullptr) << folder;
        m_folder = folder;
        // Small pieces, two to a request, give even the bodies of a few hundred KiB here many
        // pieces to spread over requests.
        m_settings.pieceSize = 16 * 1024;
        m_settings.piecesPerRequest = 2;
    }

    // Errors are ignored so tear-down never fails; it also runs after a failed test.
    void TearDown() override {
        std::error_code ignored;
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
    }

    // Downloads `path` of the service into the folder; the downloader stays
    // for the test to read.
    MultiDownload& fetch(FileService& service, const std::string& path) {
        // Each call replaces the previous downloader, so a reference returned earlier is no longer
        // valid after the next fetch. The looping tests read each result before fetching again.
        m_download = std::make_unique<MultiDownload>(m_settings);
        m_download->start(service.origin() + path, m_folder);
        // The tests read the outcome right after run returns and treat it as final.
        m_download->run();
        return *m_download;
    }

    std::filesystem::path m_folder;
    DownloadSettings m_settings;
    std::unique_ptr<MultiDownload> m_download;
};

TEST_F(MultiDownloadTest, FetchesOverSeveralConnectionsAndReportsTheSize) {
    FileService service;
    service.start();
    const std::string body = Bytes(600 * 1024);
    service.route("/pkg/update.zip", Serving(body));

    MultiDownload& download = fetch(service, "/pkg/update.zip");
    EXPECT_EQ(download.outcome(), Outcome::Complete) << download.reason();
    EXPECT_TRUE(download.stopped());
    EXPECT_EQ(download.fileSize(), static_cast<long long>(body.size()));
    EXPECT_EQ(download.bytesDownloaded(), static_cast<long long>(body.size()));
    EXPECT_EQ(download.filePath(), m_folder / "update.zip");
    EXPECT_EQ(download.resumeFilePath(), m_folder / "update.zip.resume");
    EXPECT_EQ(ReadAll(download.filePath()), body);
    // At least two connections must have been open at once.
    EXPECT_GT(service.peakConnections(), 1);
    EXPECT_LE(service.peakRequests(), 5);
    // Every GET must be a range request with the ETag in If-Range. Under HTTP that makes a changed
    // file come back whole instead of mixing two versions.
    for (const auto& request : service.requests())
        if (request.method == "GET") {
            EXPECT_FALSE(request.range.empty());
            EXPECT_EQ(request.ifRange, "\"v1\"");
        }
}

TEST_F(MultiDownloadTest, ServerQuirksStillGiveTheWholeFile) {
    struct Case {
        const char* name;
        void (*adjust)(FileRoute&);
    };
    // The case names state the quirk that each field change produces; the body must still arrive
    // byte for byte.
    const Case cases[] = {
        {"no length", [](FileRoute& r) { r.noLength = true; }},
        {"200 to a Range", [](FileRoute& r) { r.ignoreRange = true; }},
        {"cut twice", [](FileRoute& r) { r.cutAfter = 20000, r.cutTimes = 2; }},
        {"no validator", [](FileRoute& r) { r.etag.clear(); }},
    };
    const std::string body = Bytes(200 * 1024, 3);
    // Each case gets a new service and, at the end of the loop, an emptied folder, so a file or
    // resume record left by one quirk cannot help the next.
    for (const Case& quirk : cases) {
        FileService service;
        service.start();
        FileRoute route = Serving(body);
        quirk.adjust(route);
        service.route("/u.zip", route);
        MultiDownload& download = fetch(service, "/u.zip");
        EXPECT_EQ(download.outcome(), Outcome::Complete) << quirk.name << ": " << download.reason();
        EXPECT_EQ(ReadAll(download.filePath()), body) << quirk.name;
        // Unlike TearDown, these calls throw on failure, so a folder that cannot be reset stops
        // the test.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
}

// With the length hidden, fileSize reports -1 while bytesDownloaded still counts every byte
// received, here 1000.
TEST_F(MultiDownloadTest, UnknownSizeIsMinusOne) {
    FileService service;
    service.start();
    FileRoute route = Serving(Bytes(1000));
    route.noLength = true;
    service.route("/u.zip", route);
    MultiDownload& download = fetch(service, "/u.zip");
    EXPECT_EQ(download.outcome(), Outcome::Complete) << download.reason();
    EXPECT_EQ(download.fileSize(), -1);
    EXPECT_EQ(download.bytesDownloaded(), 1000);
}

TEST_F(MultiDownloadTest, FailuresEndWithAReason) {
    struct Case {
        const char* name;
        void (*adjust)(FileRoute&);
        const char* reason;
    };
    // `reason` is a substring the failure text must hold. "edirect" and "imeout" leave out the
    // first letter so either case matches, and find("") returns 0, so the empty string accepts any
    // reason.
    const Case cases[] = {
        {"404", [](FileRoute& r) { r.status = 404; }, "404"},
        {"500", [](FileRoute& r) { r.status = 500; }, "500"},
        {"redirect loop", [](FileRoute& r) { r.redirectTo = "/u.zip"; }, "edirect"},
        {"longer length announced", [](FileRoute& r) { r.announcedLength = 300000, r.ignoreRange = true; }, ""},
        {"stall", [](FileRoute& r) { r.stallAfter = 0, r.stallTimes = 100; }, "imeout"},
    };
    // A one-second timeout and a single retry keep the stall and error cases short.
    m_settings.timeout = std::chrono::seconds(1);
    m_settings.retries = 1;
    for (const Case& failure : cases) {
        FileService service;
        service.start();
        FileRoute route = Serving(Bytes(100 * 1024));
        failure.adjust(route);
        service.route("/u.zip", route);
        MultiDownload& download = fetch(service, "/u.zip");
        EXPECT_EQ(download.outcome(), Outcome::Failed) << failure.name;
        EXPECT_NE(download.reason().find(failure.reason), std::string::npos)
            << failure.name << ": " << download.reason();
        // Stops this case's service before the loop starts the next one.
        service.stop();
    }
}

TEST_F(MultiDownloadTest, FollowsARedirectToThePackage) {
    FileService service;
    service.start();
    const std::string body = Bytes(50000);
    service.route("/u.zip", Serving(body));
    FileRoute moved;
    // The redirect target is absolute, built from the service's own origin.
    moved.redirectTo = service.origin() + "/u.zip";
    service.route("/old/u.zip", moved);
    MultiDownload& download = fetch(service, "/old/u.zip");
    EXPECT_EQ(download.outcome(), Outcome::Complete) << download.reason();
    EXPECT_EQ(ReadAll(download.filePath()), body);
}

TEST_F(MultiDownloadTest, ResumesWhatAStoppedDownloadLeft) {
    const std::string body = Bytes(400 * 1024, 11);
    FileService service;
    service.start();
    FileRoute slow = Serving(body);
    // At 200 KiB per second the loop below can stop the download near 100 KiB, well short of the
    // 400 KiB body.
    slow.bytesPerSecond = 200 * 1024;
    service.route("/u.zip", slow);
    {
        MultiDownload first(m_settings);
        first.start(service.origin() + "/u.zip", m_folder);
        // run blocks, so it goes on its own thread while this one watches progress and then calls
        // stop.
        std::thread loop([&] { first.run(); });
        while (first.bytesDownloaded() < 100 * 1024) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        first.stop();
        loop.join();
        // A stop must end as Cancelled and leave the resume record on disk.
        EXPECT_EQ(first.outcome(), Outcome::Cancelled);
        ASSERT_TRUE(std::filesystem::exists(first.resumeFilePath()));
    }
    const auto saved = download::LoadResumeFile(m_folder / "u.zip.resume");
    ASSERT_TRUE(saved);
    EXPECT_GE(saved->done.total(), 100u * 1024);
    // Requests before this index belong to the stopped run; only the later ones are checked.
    const std::size_t earlier = service.requests().size();
    // Same body and ETag but no throttle, so the saved record still matches the file.
    service.route("/u.zip", Serving(body));
    MultiDownload& download = fetch(service, "/u.zip");
    EXPECT_EQ(download.outcome(), Outcome::Complete) << download.reason();
    EXPECT_EQ(ReadAll(download.filePath()), body);
    const auto requests = service.requests();
    for (std::size_t i = earlier; i < requests.size(); ++i) {
        const auto& request = requests[i];
        if (request.method != "GET") continue;
        EXPECT_EQ(request.ifRange, "\"v1\"");
        const auto dash = request.range.find('-');
        // The header reads "bytes=a-b". substr(6) skips "bytes=", and the inclusive end b becomes
        // the exclusive `to` = b + 1: "bytes=0-16383" gives [0, 16384).
        const std::uint64_t from = std::stoull(request.range.substr(6, dash - 6));
        const std::uint64_t to = std::stoull(request.range.substr(dash + 1)) + 1;
        for (const auto& [doneFrom, doneTo] : saved->done.ranges())
            EXPECT_TRUE(to <= doneFrom || from >= doneTo) << request.range << " asks again for saved bytes";
    }
}

TEST_F(MultiDownloadTest, AChangedPackageStartsAgain) {
    const std::string first = Bytes(300 * 1024, 1);
    const std::string second = Bytes(300 * 1024, 2);
    FileService service;
    service.start();
    FileRoute slow = Serving(first);
    slow.bytesPerSecond = 200 * 1024;
    service.route("/u.zip", slow);
    {
        MultiDownload stopped(m_settings);
        stopped.start(service.origin() + "/u.zip", m_folder);
        std::thread loop([&] { stopped.run(); });
        while (stopped.bytesDownloaded() < 50 * 1024) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        stopped.stop();
        loop.join();
    }
    // A different body under a new ETag, so the saved record and the bytes already on disk no
    // longer belong to this file; the result must be the second body only.
    FileRoute changed = Serving(second);
    changed.etag = "\"v2\"";
    service.route("/u.zip", changed);
    MultiDownload& download = fetch(service, "/u.zip");
    EXPECT_EQ(download.outcome(), Outcome::Complete) << download.reason();
    EXPECT_EQ(ReadAll(download.filePath()), second);
}

TEST_F(MultiDownloadTest, HttpsVerifiesTheCertificate) {
    const auto certificate = webservice::MakeTestCertificate();
    FileService service({certificate.certificatePem, certificate.keyPem});
    service.start();
    const std::string body = Bytes(40000);
    service.route("/u.zip", Serving(body));
    FileRoute downgrade;
    downgrade.redirectTo = "http://127.0.0.1:1/u.zip";
    service.route("/down.zip", downgrade);

    // The first fetch uses the default trust, where the test certificate is unknown, so it must
    // fail with a reason naming the certificate.
    MultiDownload& refused = fetch(service, "/u.zip");
    EXPECT_EQ(refused.outcome(), Outcome::Failed);
    EXPECT_NE(refused.reason().find("certificate"), std::string::npos) << refused.reason();

    const auto authority = m_folder / "authority.pem";
    // Naming the certificate itself as the CA file makes the same server acceptable.
    std::ofstream(authority) << certificate.certificatePem;
    m_settings.caFile = authority.string();
    MultiDownload& trusted = fetch(service, "/u.zip");
    EXPECT_EQ(trusted.outcome(), Outcome::Complete) << trusted.reason();
    EXPECT_EQ(ReadAll(trusted.filePath()), body);

    // The https route redirects to a plain http address; the fetch must end Failed.
    MultiDownload& downgraded = fetch(service, "/down.zip");
    EXPECT_EQ(downgraded.outcome(), Outcome::Failed);
}

TEST_F(MultiDownloadTest, RefusesAddressesAndNamesBeforeStarting) {
    MultiDownload download;
    // An empty address, foreign schemes, a path naming "..", and an encoded slash in the file name
    // must each make start throw invalid_argument.
    for (const char* url :
         {"", "file:///etc/passwd", "ftp://127.0.0.1/u.zip", "http://127.0.0.1/..", "http://127.0.0.1/a%2Fb"})
        EXPECT_THROW(download.start(url, m_folder), std::invalid_argument) << url;
}

TEST_F(MultiDownloadTest, StopCancels) {
    FileService service;
    service.start();
    FileRoute route = Serving(Bytes(1000000));
    // At 50000 bytes per second the million-byte body takes about 20 s, so the stop comes long
    // before the end.
    route.bytesPerSecond = 50000;
    service.route("/u.zip", route);
    MultiDownload download(m_settings);
    download.start(service.origin() + "/u.zip", m_folder);
    std::thread loop([&] { download.run(); });
    while (download.bytesDownloaded() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    download.stop();
    loop.join();
    EXPECT_EQ(download.outcome(), Outcome::Cancelled);
    EXPECT_TRUE(download.stopped());
}

}  // namespace

/*
 * Runs one update as a chain of steps on an UpdateRun, each returning false once fail or refuse
 * has stored a reason. An interrupted swap is recovered first, then the package is downloaded into
 * the updater's folder, checked against the announced size and digest, unpacked into a staging
 * folder, the installation's clients are ended and the staged entries are swapped in. Recovery and
 * swap both hold the controller's swap guard, which UpdaterMain takes before it ends. Progress and
 * the outcome reach the window only as posted calls.
 */
#include "UpdateWorker.h"

#include "AppControl.h"
#include "ClientProcesses.h"
#include "PackageArchive.h"
#include "PackageDigest.h"
#include "PackageSwap.h"
#include "SizeText.h"
#include "StagingSink.h"

#include "files/UpdaterLock.h"
#include "platform/download/MultiDownload.h"
#include "platform/win/TextCodec.h"

#include <algorithm>
#include <cstdio>
#include <thread>

namespace {

// Space kept free beyond the unpacked size: 1 << 20 bytes, 1 MiB.
constexpr std::uint64_t kSpareSpace = 1 << 20;

class UpdateRun {
public:
    explicit UpdateRun(CAppControl& control)
        : m_control(control),
          m_environment(control.m_environment),
          m_root(win::WideToUtf8(control.m_installRoot)),
          m_work(UpdaterFolder(control)),
          m_swap(m_root, m_work, m_environment.renameAt) {}

    bool execute() {
        {
            std::lock_guard guard(m_control.swapGuard());
            // Recovery runs under the guard before anything is downloaded, so staging and backups
            // a crash left behind are settled first.
            if (!m_swap.recover(m_reason)) return false;
        }
        // Each step runs only if the ones before it succeeded, so clients are ended only once a
        // complete staged copy exists.
        return download() && verify() && unpack() && endClients() && swapIn();
    }

    const std::string& reason() const { return m_reason; }

    void post(UpdateEnvironment::SinkCall call) {
        // With no post hook set the call is dropped, so a run without a window still completes.
        if (m_environment.post) m_environment.post(std::move(call));
    }

private:
    bool fail(std::string reason) {
        m_reason = std::move(reason);
        return false;
    }

    void showProgress(long long bytes, long long size, long long rate) {
        // A size of -1 shows nothing, since no percentage can be made from it.
        if (size == -1) return;
        const int percent = ProgressPercent(bytes, size);
        post([percent](CControlSink& sink) { sink.setProgress(percent); });
        const std::wstring text = ProgressText(bytes, size, rate);
        post([text](CControlSink& sink) { sink.setHintText(text); });
    }

    bool download() {
        const std::filesystem::path folder = m_work / "download";
        m_download = std::make_unique<download::MultiDownload>(m_environment.download);
        try {
            // start may throw; its message becomes the reason.
            m_download->start(win::WideToUtf8(m_control.m_updateUrl), folder);
        } catch (const std::exception& error) {
            return fail(error.what());
        }
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) return fail("cannot make the download folder: " + error.message());
        download::MultiDownload& transfer = *m_download;
        // The transfer runs on its own thread while this one samples it every sampleInterval until
        // it stops; the reference stays valid because m_download outlives the join.
        std::thread loop([&transfer] { transfer.run(); });
        while (!transfer.stopped()) {
            showProgress(transfer.bytesDownloaded(), transfer.fileSize(), transfer.downloadRate());
            std::this_thread::sleep_for(m_environment.sampleInterval);
        }
        loop.join();
        // One last sample with rate 0 so the display ends on the final byte count.
        showProgress(transfer.bytesDownloaded(), transfer.fileSize(), 0);
        if (transfer.outcome() != download::Outcome::Complete)
            return fail("the download did not complete: " + transfer.reason());
        return true;
    }

    // Drops the package and its resume file, so that a bad package is not
    // resumed next time.
    bool refuse(std::string reason) {
        std::error_code error;
        // The whole download folder goes, so package and resume file are dropped together.
        std::filesystem::remove_all(m_work / "download", error);
        return fail(std::move(reason));
    }

    bool verify() {
        const std::filesystem::path package = m_download->filePath();
        std::error_code error;
        const std::uintmax_t bytes = std::filesystem::file_size(package, error);
        if (error) return refuse("the package cannot be read: " + error.message());
        const std::string announced = win::WideToUtf8(m_control.m_packageSize);
        // An announced size takes precedence; only without one is the server's size compared, and
        // only when it is known (not negative).
        if (!announced.empty()) {
            // At most 18 digits keeps stoull within 64 bits (10^18 - 1 fits), and accepting only
            // digits means stoull sees no sign and cannot throw.
            if (announced.size() > 18 || announced.find_first_not_of("0123456789") != std::string::npos)
                return refuse("the announced package size is not a number");
            if (std::stoull(announced) != bytes) return refuse("the package's size differs from the announced size");
        } else if (m_download->fileSize() >= 0 && static_cast<std::uintmax_t>(m_download->fileSize()) != bytes) {
            return refuse("the package's size differs from the server's");
        }
        // Only the announced digest is lowercased before the comparison; an empty one skips the
        // digest check.
        std::string digest = win::WideToUtf8(m_control.m_packageSha256);
        std::transform(digest.begin(), digest.end(), digest.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (!digest.empty() && Sha256OfFile(package) != digest)
            return refuse("the package's SHA-256 digest differs from the announced one");
        // Once the package passes, its resume file is dropped; the package itself stays for
        // unpacking.
        std::filesystem::remove(m_download->resumeFilePath(), error);
        return true;
    }

    bool unpack() {
        std::string reason;
        const auto archive = update::PackageArchive::open(m_download->filePath().string(), reason);
        if (!archive) return refuse(reason);
        const std::string own = m_work.filename().string();
        const std::string lock = win::WideToUtf8(kUpdaterLockName);
        // Entries naming the updater's folder, anything under it, or the lock file are refused
        // before anything is written: with a work folder ".update", ".update/journal" is refused
        // but ".updates" is not.
        for (const update::PackageEntry& entry : archive->entries())
            if (entry.path == own || entry.path.rfind(own + "/", 0) == 0 || entry.path == lock)
                return refuse("the package writes into the updater's own files: " + entry.path);
        const std::optional<std::uint64_t> free = m_environment.freeSpace(m_root.string());
        if (!free) return fail("cannot learn the free space of the installation");
        // The unpacked size plus 1 MiB must fit in the free space of the installation's file
        // system, where staging lies.
        if (archive->unpackedSize() + kSpareSpace > *free)
            return fail("the installation's disk has too little free space for the package");
        m_staging = m_work / "staging";
        std::error_code error;
        // A staging folder left from an earlier run is removed first, since StagingSink refuses
        // names that already exist.
        std::filesystem::remove_all(m_staging, error);
        std::filesystem::create_directories(m_staging, error);
        if (error) return fail("cannot make the staging folder: " + error.message());
        StagingSink sink(m_staging);
        // A failed unpack removes the partial staging, and refuse also drops the package.
        if (!archive->unpack(sink, reason)) {
            std::filesystem::remove_all(m_staging, error);
            return refuse(reason);
        }
        m_staged = sink.staged();
        return true;
    }

    bool endClients() {
        const std::wstring& name = m_control.m_clientName;
        // Without a bare client name no client is ended and the swap goes ahead.
        if (!IsBareFileName(name)) return true;
        const std::wstring program = m_control.m_installRoot + L"Bin/" + name;
        m_environment.endProcesses(name, program);
        const auto deadline = std::chrono::steady_clock::now() + m_environment.clientEndWait;
        // Polls every 50 ms until no process runs the program, for at most clientEndWait; on
        // timeout the staging is removed and the installation stays untouched.
        while (m_environment.countProcesses(program) > 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                std::error_code error;
                std::filesystem::remove_all(m_staging, error);
                return fail("a client of the installation does not end");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    bool swapIn() {
        std::lock_guard guard(m_control.swapGuard());
        std::string reason;
        if (!m_swap.swap(m_staging, m_staged, reason)) return fail(reason);
        // The files are already in place, so a description that cannot be rewritten is only logged
        // and the run still succeeds.
        if (!m_control.markInstalled()) std::fprintf(stderr, "update: the update description cannot be rewritten\n");
        std::error_code error;
        std::filesystem::remove_all(m_work / "download", error);
        // remove deletes only an empty folder, so m_work goes only if the swap left nothing else
        // in it.
        std::filesystem::remove(m_work, error);
        return true;
    }

    CAppControl& m_control;
    const UpdateEnvironment& m_environment;
    std::filesystem::path m_root;
    std::filesystem::path m_work;
    PackageSwap m_swap;
    std::unique_ptr<download::MultiDownload> m_download;
    std::filesystem::path m_staging;
    std::vector<StagedEntry> m_staged;
    std::string m_reason;
};

}  // namespace

std::filesystem::path UpdaterFolder(const CAppControl& control) {
    return std::filesystem::path(win::WideToUtf8(control.m_installRoot)) / ".update";
}

// Both outcomes are posted, so the window gets exactly one of onSuccess or onError, after every
// progress call posted before it.
void RunUpdate(CAppControl& control) {
    UpdateRun run(control);
    if (run.execute()) {
        run.post([](CControlSink& sink) { sink.onSuccess(); });
        return;
    }
    std::fprintf(stderr, "update: %s\n", run.reason().c_str());
    run.post([](CControlSink& sink) { sink.onError(); });
}

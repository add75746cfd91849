// The updater's one controller: the update description that the client
// wrote (config/lastver.xml), the installation root, the window's sink, and
// the worker that downloads and installs the package.
#pragma once

#include "ControlSink.h"
#include "UpdateEnvironment.h"

#include "platform/win/WindowTypes.h"

#include <atomic>
#include <mutex>
#include <string>

class CAppControl {
public:
    virtual ~CAppControl() = default;
    // Installation root + "config/lastver.xml".
    virtual std::wstring getConfigPath() const;

    // Reads the description: false when the file is missing, too large, not
    // XML or has no root "config". The children are looked for forward only,
    // in the order ClientName, TitleName, UpdateUrl, UpdateHint, DownloadUrl,
    // version, then the optional PackageSize and PackageSha256; one that is
    // missing or stands before an earlier one keeps its empty value.
    bool readConfig();
    // Rewrites the description with "version" 0, so that the client offers
    // the update again at its next start.
    bool resetVersion() const;
    // Rewrites the description without the client's mark of an update not
    // installed yet, once the new files are in place; from then on an exit
    // leaves the announced version standing.
    bool markInstalled();
    bool installed() const { return m_installed; }

    // Runs the worker on a thread of its own, never joined.
    bool start();
    // The worker: download, verify, unpack, end the clients, swap, report.
    void run();

    // Held while files of the installation are being replaced: an exit
    // takes it first, so a closing window waits for the swap to end.
    std::mutex& swapGuard() { return m_swapGuard; }

    win::HWND m_hWnd = nullptr;
    std::wstring m_titleName;
    std::wstring m_installRoot;  // ends with '/'
    std::wstring m_clientName;
    std::wstring m_updateUrl;
    std::wstring m_downloadUrl;
    std::wstring m_updateHint;
    std::wstring m_version;
    std::wstring m_packageSize;
    std::wstring m_packageSha256;
    CControlSink* m_sink = nullptr;
    UpdateEnvironment m_environment;

    static constexpr std::uintmax_t kLargestDescription = 1 << 20;

private:
    bool writeDescription(const std::wstring& version) const;

    std::mutex m_swapGuard;
    std::atomic<bool> m_installed{false};
};

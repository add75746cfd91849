// What the update worker does to the world outside the installation's files,
// gathered so that tests can watch it: reaching the window, ending and
// starting programs, opening addresses, renaming files, downloading.
#pragma once

#include "ControlSink.h"

#include "platform/download/MultiDownload.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <functional>
#include <string>

struct UpdateEnvironment {
    using SinkCall = std::function<void(CControlSink&)>;

    // Carries one call to the window's thread, where it runs in posting
    // order. The window sets it; empty, calls are dropped.
    std::function<void(SinkCall)> post;
    // Ends this user's processes `name` running the file `exePath`.
    std::function<std::size_t(const std::wstring& name, const std::wstring& exePath)> endProcesses;
    // How many of this user's processes run the file `exePath`.
    std::function<std::size_t(const std::wstring& exePath)> countProcesses;
    // Starts a program with no arguments.
    std::function<bool(const std::wstring& program)> startProgram;
    // Opens an http(s) address with the desktop's handler.
    std::function<bool(const std::wstring& url)> openUrl;
    // Bytes free for an unprivileged writer on the file system of `path`;
    // nothing when it cannot be learnt.
    std::function<std::optional<std::uint64_t>(const std::string& path)> freeSpace;
    // renameat(2) for the swap.
    std::function<int(int fromDir, const char* from, int toDir, const char* to)> renameAt;
    download::DownloadSettings download;
    std::chrono::milliseconds sampleInterval{200};
    std::chrono::milliseconds clientEndWait{5000};

    UpdateEnvironment();
};

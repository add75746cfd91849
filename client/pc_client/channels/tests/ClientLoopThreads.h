// Counts the loop threads of WebSocket clients alive in this process, so
// tests can see that closing a channel ends its thread.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

inline int CountClientLoopThreads() {
    int count = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name == "ws-client") ++count;
    }
    return count;
}

// A process's resident memory, for the benchmarks that report memory.
#pragma once

#include <fstream>
#include <string>

// VmRSS of a process (this one by default) in KiB; 0 when it cannot be read.
inline long RssKb(const std::string& pid = "self") {
    std::ifstream status("/proc/" + pid + "/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(256, '\n');
    }
    return 0;
}

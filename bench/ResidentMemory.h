// The process's resident memory, for the benchmarks that report memory per
// playing item.
#pragma once

#include <fstream>
#include <string>

// VmRSS from /proc/self/status in KiB; 0 when it cannot be read.
inline long RssKb() {
    std::ifstream status("/proc/self/status");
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

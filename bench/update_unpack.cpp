// Unpacks one update package (the built installation tree plus a 64 MB file
// of mixed content) with the updater's package check and staging sink, and
// with Info-ZIP's `unzip -qo`, and prints the best time of each over a few
// rounds and their ratio (goal: at most 1.2).
#include "PackageArchive.h"
#include "PackageMaker.h"
#include "StagingSink.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

// Only the best time of the five rounds counts, so one round slowed by load or a cold disk cache
// does not decide the result.
constexpr int kRounds = 5;

// A fixed seed makes the same 64 MB every run. One pass adds 65,536 noise bytes, 2048 × 20 =
// 40,960 bytes of text and 32,768 zeros, which is 139,264 bytes. The last pass overshoots
// 67,108,864, and the resize below cuts it back.
std::string MixedFile() {
    std::mt19937 random(42);
    std::string bytes;
    bytes.reserve(64u << 20);
    while (bytes.size() < (64u << 20)) {
        // Stretches of noise, of repeated text and of zeros, as a program
        // file with data sections has.
        for (int i = 0; i < 65536; ++i) bytes += static_cast<char>(random());
        for (int i = 0; i < 2048; ++i) bytes += "the quick brown fox ";
        bytes.append(32768, '\0');
    }
    bytes.resize(64u << 20);
    return bytes;
}

double Seconds(std::chrono::steady_clock::duration span) { return std::chrono::duration<double>(span).count(); }

}  // namespace

int main() {
    const std::filesystem::path work = std::filesystem::temp_directory_path() / "bench_update_unpack";
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work / "tree");
    std::filesystem::copy(CORVINA_BUILT_ROOT, work / "tree", std::filesystem::copy_options::recursive);
    std::ofstream(work / "tree/Bin/mixed.bin", std::ios::binary) << MixedFile();
    const std::string package = packagemaker::MakePackage(packagemaker::EntriesOfFolder(work / "tree"));
    const std::filesystem::path packagePath = work / "package.zip";
    std::ofstream(packagePath, std::ios::binary) << package;

    double ours = 1e9;
    double unzip = 1e9;
    std::uint64_t unpacked = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Each round unpacks into an emptied folder, so every round creates the same files from
        // nothing.
        const auto target = work / "ours";
        std::filesystem::remove_all(target);
        std::filesystem::create_directories(target);
        // The updater's time covers opening the archive, including its package check, as well as
        // writing the files.
        auto start = std::chrono::steady_clock::now();
        std::string reason;
        const auto archive = update::PackageArchive::open(packagePath.string(), reason);
        StagingSink sink(target);
        if (!archive || !archive->unpack(sink, reason)) {
            std::fprintf(stderr, "unpacking failed: %s\n", reason.c_str());
            return 1;
        }
        ours = std::min(ours, Seconds(std::chrono::steady_clock::now() - start));
        // The unpacked size is the same every round; the value kept is the one from the last
        // round.
        unpacked = archive->unpackedSize();

        const auto other = work / "unzip";
        std::filesystem::remove_all(other);
        std::filesystem::create_directories(other);
        start = std::chrono::steady_clock::now();
        // The child replaces itself with unzip. If execlp cannot start it, the child exits with
        // 127, and the status check below reports that as a failure. unzip's time therefore
        // includes starting a process.
        const pid_t child = ::fork();
        if (child == 0) {
            ::execlp("unzip", "unzip", "-qo", packagePath.c_str(), "-d", other.c_str(), nullptr);
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child killed by a signal, or one exiting with a non-zero status, ends the benchmark.
        // Timing an unzip that failed would make the ratio meaningless.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "unzip failed (is Info-ZIP's unzip installed?)\n");
            return 1;
        }
        unzip = std::min(unzip, Seconds(std::chrono::steady_clock::now() - start));
    }
    std::printf("package: %zu bytes, %llu bytes unpacked\n", package.size(), static_cast<unsigned long long>(unpacked));
    // A ratio above 1 means the updater is slower. For example, 1.2 s against 1.0 s gives 1.20,
    // exactly at the goal.
    std::printf("updater unpack: %.3f s\nunzip -qo:      %.3f s\nratio: %.2f (goal <= 1.20)\n", ours, unzip,
                ours / unzip);
    std::filesystem::remove_all(work);
    return 0;
}

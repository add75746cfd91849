// The art step of the build: gifmaker (gifts, emoticons, cars and notices,
// head photos, the gift packages' pictures), svgamaker (the gifts' SVGA
// movies) and mp4maker (the mp4 effect), each run as the build runs it into
// a scratch folder. Prints the CPU seconds of each and of the whole beside
// the goal of 20 s.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kGoalSeconds = 20;

double ChildrenSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

bool Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main() {
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("bench_art_" + std::to_string(getpid()));
    const std::string config = std::string(INSTALL_SOURCE_DIR) + "/config/";
    std::filesystem::create_directories(scratch);
    std::filesystem::copy(std::string(INSTALL_SOURCE_DIR) + "/prop", scratch / "stage",
                          std::filesystem::copy_options::recursive);
    const struct {
        const char* what;
        std::vector<std::string> args;
    } steps[] = {
        {"gift pictures", {GIFMAKER, "gifts", config + "Prop.xml", (scratch / "prop").string()}},
        {"emoticons", {GIFMAKER, "emoticons", config + "Emotion.xml", (scratch / "emotion").string()}},
        {"cars and notices", {GIFMAKER, "notices", scratch.string()}},
        {"head photos", {GIFMAKER, "photos", config + "Head.xml", (scratch / "photo").string()}},
        {"package pictures", {GIFMAKER, "props", (scratch / "stage").string()}},
        {"gift movies", {SVGAMAKER, "--gifts", config + "Prop.xml", (scratch / "prop").string()}},
        {"mp4 effect", {MP4MAKER, (scratch / "prop_2.mp4").string()}},
    };
    double total = 0;
    bool ok = true;
    for (const auto& step : steps) {
        const double before = ChildrenSeconds();
        const bool ran = Run(step.args);
        const double spent = ChildrenSeconds() - before;
        total += spent;
        ok = ok && ran;
        std::printf("%-18s %6.2f s CPU%s\n", step.what, spent, ran ? "" : "  (failed)");
    }
    std::printf("art step           %6.2f s CPU (goal < %.0f s)%s\n", total, kGoalSeconds,
                total < kGoalSeconds ? "" : "  OVER THE GOAL");
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return ok ? 0 : 1;
}

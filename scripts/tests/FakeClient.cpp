// Stands in for the client under scripts/run.sh. With the file "relaunch" in
// $CORVINA_FAKE_CLIENT_DIR, the first copy does what a log-out does: it starts
// a fresh copy of its program in a session of its own and ends. Any other
// copy writes its process id to "client.pid" there and waits for a signal.
#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace {

bool Relaunch() {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    char program[] = "/proc/self/exe";
    char* argv[] = {program, nullptr};
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, program, nullptr, &attributes, argv, environ) == 0;
    posix_spawnattr_destroy(&attributes);
    return started;
}

}  // namespace

int main() {
    const char* folder = std::getenv("CORVINA_FAKE_CLIENT_DIR");
    if (folder == nullptr) {
        std::fputs("CORVINA_FAKE_CLIENT_DIR is not set\n", stderr);
        return 2;
    }
    const std::filesystem::path dir(folder);
    if (std::filesystem::exists(dir / "relaunch") && !std::filesystem::exists(dir / "relaunched")) {
        std::ofstream(dir / "relaunched") << ::getpid() << '\n';
        return Relaunch() ? 0 : 1;
    }
    const std::filesystem::path written = dir / "client.pid.new";
    std::ofstream(written) << ::getpid() << '\n';
    std::filesystem::rename(written, dir / "client.pid");
    for (;;) {
        ::pause();
    }
}

// Stands in for the client in the updater's tests: writes a file named
// "started.<pid>" into the folder above its own and waits to be ended.
#include <unistd.h>

#include <climits>
#include <fstream>
#include <string>

int main() {
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return 1;
    std::string path(self, static_cast<std::size_t>(length));
    path.erase(path.rfind('/'));
    path.erase(path.rfind('/') + 1);
    std::ofstream(path + "started." + std::to_string(::getpid())) << "started\n";
    for (;;) ::pause();
}

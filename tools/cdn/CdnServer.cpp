/*
 * Runs a private nginx with its RTMP module as a child process on a loopback port. The constructor
 * picks or makes the working folder. start writes nginx.conf, forks and execs nginx, then polls
 * until the port accepts or the child exits, retrying on failure. stop sends SIGTERM and reaps the
 * child, and the destructor also removes a folder this object made. A child runs only while m_pid
 * is above zero.
 */
#include "CdnServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace cdn {

namespace {

constexpr const char* kNginx = "/usr/sbin/nginx";
constexpr const char* kRtmpModule = "/usr/lib/nginx/modules/ngx_rtmp_module.so";

// Binding to port 0 lets the kernel choose a free port, read back with getsockname. The socket is
// closed right after, so the port is only likely to stay free.
unsigned short freeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("cdn: no socket for a free port");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    unsigned short port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    close(fd);
    if (port == 0) throw std::runtime_error("cdn: no free loopback port");
    return port;
}

// A successful connect means nginx is listening.
bool accepts(unsigned short port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// Workers of a master started as root would switch to "nobody", who cannot
// write our folder: they stay the current user.
std::string userLine() {
    // Only a root master gets a user line, naming the current effective user; a uid with no entry
    // gives no line.
    if (geteuid() != 0) return {};
    const passwd* entry = getpwuid(geteuid());
    return entry ? "user " + std::string(entry->pw_name) + ";\n" : std::string();
}

// daemon off keeps nginx in the foreground, so the forked child is the master and can be waited
// for. Logs and the pid file go in the folder, and publishing and playing are limited to
// 127.0.0.1.
std::string configuration(const std::filesystem::path& folder, unsigned short port, const std::string& checkUrl) {
    const std::string dir = folder.string();
    std::string text;
    text += "load_module " + std::string(kRtmpModule) + ";\n";
    text += "daemon off;\nmaster_process on;\nworker_processes 1;\n";
    text += userLine();
    text += "pid " + dir + "/nginx.pid;\n";
    text += "error_log " + dir + "/error.log info;\n";
    text += "events { worker_connections 512; }\n";
    text += "rtmp {\n  server {\n";
    text += "    listen 127.0.0.1:" + std::to_string(port) + ";\n";
    text += "    chunk_size 4096;\n";
    text += "    application live {\n";
    text += "      live on;\n      record off;\n";
    // Players start on a key frame with the codec headers, so the first
    // picture decodes.
    text += "      wait_key on;\n      wait_video on;\n";
    // A publisher that sends nothing for a while is dropped, so its name
    // is free for its next push.
    text += "      drop_idle_publisher 10s;\n";
    text += "      allow publish 127.0.0.1;\n      deny publish all;\n";
    text += "      allow play 127.0.0.1;\n      deny play all;\n";
    text += "      on_publish " + checkUrl + ";\n";
    text += "    }\n  }\n}\n";
    return text;
}

}  // namespace

bool CdnServer::available() { return access(kNginx, X_OK) == 0 && access(kRtmpModule, R_OK) == 0; }

CdnServer::CdnServer(CdnOptions options) : m_options(std::move(options)) {
    if (m_options.folder.empty()) {
        // mkdtemp fills in the X characters in place and creates the folder, so this object owns
        // it and deletes it later.
        std::string pattern = (std::filesystem::temp_directory_path() / "corvina-cdn-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cdn: cannot make a folder");
        m_options.folder = pattern;
        m_ownFolder = true;
    } else {
        std::filesystem::create_directories(m_options.folder);
    }
}

CdnServer::~CdnServer() {
    stop();
    if (m_ownFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(m_options.folder, ignored);
    }
}

std::string CdnServer::pushUrl() const { return "rtmp://127.0.0.1:" + std::to_string(m_port) + "/live/"; }

std::string CdnServer::playUrl() const { return pushUrl(); }

std::filesystem::path CdnServer::errorLog() const { return m_options.folder / "error.log"; }

void CdnServer::start() {
    if (m_pid > 0) return;
    if (!available()) throw std::runtime_error("cdn: nginx or its RTMP module is missing (scripts/deps.sh)");
    const bool fixedPort = m_port != 0;
    // Another program may take the free port before nginx binds it.
    for (int attempt = 0; attempt < (fixedPort ? 20 : 5); ++attempt) {
        if (!fixedPort) m_port = freeLoopbackPort();
        if (launch()) return;
        if (fixedPort) std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    throw std::runtime_error("cdn: nginx did not start; see " + errorLog().string());
}

bool CdnServer::launch() {
    const std::filesystem::path conf = m_options.folder / "nginx.conf";
    {
        // The file is rewritten on each attempt because the port is part of it.
        std::ofstream out(conf, std::ios::trunc);
        out << configuration(m_options.folder, m_port, m_options.publishCheckUrl);
        if (!out) throw std::runtime_error("cdn: cannot write " + conf.string());
    }
    const std::string folder = m_options.folder.string() + "/";
    const std::string log = errorLog().string();
    const std::string confText = conf.string();
    std::vector<const char*> argv = {kNginx, "-e", log.c_str(), "-p", folder.c_str(), "-c", confText.c_str(), nullptr};
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cdn: cannot start nginx");
    if (child == 0) {
        // nginx ends with the program that started it, even a crashed one.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no signal would come, so the child quits
        // instead of running nginx orphaned.
        if (getppid() != parent) _exit(127);
        execv(kNginx, const_cast<char* const*>(argv.data()));
        // This line is reached only if execv fails; _exit avoids running the parent's copied
        // destructors and flushing its buffers.
        _exit(127);
    }
    m_pid = child;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // A child that has already exited did not start nginx; clearing m_pid leaves stop nothing
        // to kill and lets start retry.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return false;
        }
        if (accepts(m_port)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // After 10 s without the port accepting, the child is killed and reaped before this attempt
    // fails.
    stop();
    return false;
}

void CdnServer::stop() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    int status = 0;
    // The wait is retried only on EINTR, so an interrupted wait still reaps the child.
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}

}  // namespace cdn

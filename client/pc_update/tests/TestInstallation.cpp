/*
 * Builds each throw-away installation in a fresh folder from mkdtemp, fills it with the client
 * copied from STANDIN_CLIENT and old files with known bytes and modes, and removes it on
 * destruction. describe writes config/lastver.xml, pending looks for its mark, and snapshot and
 * startedClients read the tree back, leaving out the updater's folder, its lock and the start
 * files.
 */
#include "TestInstallation.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <system_error>

namespace updatetest {

namespace {

// A fresh folder of our own: runs of the same test from other build trees
// share the temporary folder, and a root named after the test alone would
// be emptied and its clients ended under a run that is still using it.
std::filesystem::path UniqueRoot(const std::string& name) {
    std::string pattern = (std::filesystem::path(testing::TempDir()) / ("update_root_" + name + ".XXXXXX")).string();
    // mkdtemp replaces the XXXXXX in place and creates the folder, so the pattern becomes the
    // root; on failure errno goes into the thrown error.
    if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
    return pattern;
}

}  // namespace

TestInstallation::TestInstallation(const std::string& name) : m_root(UniqueRoot(name)) {
    std::filesystem::create_directories(m_root / "Bin");
    std::filesystem::create_directories(m_root / "config");
    std::filesystem::copy_file(STANDIN_CLIENT, clientPath());
    ::chmod(clientPath().c_str(), 0755);
    // The swap and worker tests compare against these bytes and modes, such as readme.txt at 0600.
    write("Bin/libtumbler.so", "old library", 0755);
    write("skin/WndHall.xml", "old skin");
    write("readme.txt", "old readme", 0600);
}

TestInstallation::~TestInstallation() {
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_root, error);
}

std::wstring TestInstallation::rootText() const {
    const std::string text = m_root.string() + "/";
    return std::wstring(text.begin(), text.end());
}

void TestInstallation::write(const std::string& relative, const std::string& bytes, mode_t mode) const {
    const std::filesystem::path path = m_root / relative;
    std::filesystem::create_directories(path.parent_path());
    // Truncates any earlier content; the chmod after it sets the exact mode, whatever the umask
    // did at creation.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    ::chmod(path.c_str(), mode);
}

std::string TestInstallation::read(const std::string& relative) const {
    std::ifstream in(m_root / relative, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened streams nothing, so read yields an empty string.
    text << in.rdbuf();
    return text.str();
}

void TestInstallation::describe(const std::string& updateUrl, const std::string& packageSize, const std::string& sha256,
                                const std::string& clientName) const {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config>\r\n<ClientName>" + clientName +
                       "</ClientName>\r\n<TitleName>在线升级</TitleName>\r\n<UpdateUrl>" + updateUrl +
                       "</UpdateUrl>\r\n<UpdateHint>one,two</UpdateHint>\r\n"
                       "<DownloadUrl>https://example.test/full.exe</DownloadUrl>\r\n<version>2</version>\r\n";
    // PackageSize and PackageSha256 appear only when given, so a test can run the worker without
    // either check.
    if (!packageSize.empty()) text += "<PackageSize>" + packageSize + "</PackageSize>\r\n";
    if (!sha256.empty()) text += "<PackageSha256>" + sha256 + "</PackageSha256>\r\n";
    text += "<Pending>1</Pending>\r\n</config>\r\n";
    write("config/lastver.xml", text);
}

bool TestInstallation::pending() const { return read("config/lastver.xml").find("<Pending>") != std::string::npos; }

TreeSnapshot TestInstallation::snapshot() const {
    TreeSnapshot tree;
    for (auto item = std::filesystem::recursive_directory_iterator(m_root);
         item != std::filesystem::recursive_directory_iterator(); ++item) {
        const std::string relative = std::filesystem::relative(item->path(), m_root).generic_string();
        // The rfind at 0 is a prefix test for started.<pid> files; disable_recursion_pending keeps
        // the iterator out of .update.
        if (relative == ".update" || relative == ".update.lock" || relative.rfind("started.", 0) == 0) {
            if (relative == ".update") item.disable_recursion_pending();
            continue;
        }
        // lstat records a link as a link, with its target as its bytes; folders keep empty bytes,
        // and the mode keeps its type bits.
        struct stat info {};
        ::lstat(item->path().c_str(), &info);
        FileState state;
        state.mode = info.st_mode;
        if (S_ISLNK(info.st_mode))
            state.bytes = std::filesystem::read_symlink(item->path()).string();
        else if (S_ISREG(info.st_mode))
            state.bytes = read(relative);
        tree[relative] = state;
    }
    return tree;
}

int TestInstallation::startedClients() const {
    int count = 0;
    for (const auto& item : std::filesystem::directory_iterator(m_root))
        if (item.path().filename().string().rfind("started.", 0) == 0) ++count;
    return count;
}

}  // namespace updatetest

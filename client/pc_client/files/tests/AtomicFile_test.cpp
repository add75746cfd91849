/*
 * Tests the mode that ReplaceFileContents leaves on a file and its refusal of a read-only one, in
 * a scratch installation with the umask set to 022 and restored after each test.
 */
#include "files/AtomicFile.h"

#include "ScratchInstallation.h"

#include <optional>
#include <sys/stat.h>

namespace {

using std::filesystem::perms;

class AtomicFileTest : public ScratchInstallationTest {
protected:
    // With umask 022, a new Usual file gets 0666 less 022, which is 0644, as the first case
    // expects.
    AtomicFileTest() : m_umask(::umask(022)) {}
    ~AtomicFileTest() override { ::umask(m_umask); }

    mode_t m_umask;
};

// Secrets are the owner's alone whatever mode the file had; other files keep
// an existing file's mode.
TEST_F(AtomicFileTest, ModeOfTheReplacedFile) {
    const struct {
        std::optional<perms> before;
        FileAccess access;
        perms after;
    } cases[] = {
        {std::nullopt, FileAccess::Usual, perms(0644)},    {perms(0640), FileAccess::Usual, perms(0640)},
        {perms(0600), FileAccess::Usual, perms(0600)},     {std::nullopt, FileAccess::OwnerOnly, perms(0600)},
        {perms(0644), FileAccess::OwnerOnly, perms(0600)}, {perms(0666), FileAccess::OwnerOnly, perms(0600)},
        {perms(0600), FileAccess::OwnerOnly, perms(0600)},
    };
    const std::filesystem::path path = configFile("file.xml");
    for (const auto& c : cases) {
        // Each case starts either from no file or from a file with the case's mode.
        std::filesystem::remove(path);
        if (c.before) {
            writePlain("file.xml", "old");
            std::filesystem::permissions(path, *c.before);
        }
        EXPECT_TRUE(ReplaceFileContents(path.string(), "new", nullptr, c.access));
        EXPECT_EQ(std::filesystem::status(path).permissions(), c.after);
        EXPECT_EQ(readPlain("file.xml"), "new");
    }
}

TEST_F(AtomicFileTest, ReadOnlySecretStaysRefused) {
    writePlain("file.xml", "old");
    std::filesystem::permissions(configFile("file.xml"), perms(0444));
    int error = 0;
    EXPECT_FALSE(ReplaceFileContents(configFile("file.xml").string(), "new", &error, FileAccess::OwnerOnly));
    // OwnerOnly does not loosen a 0444 file to make it writable: the write fails with EACCES and
    // the old text stays.
    EXPECT_EQ(error, EACCES);
    EXPECT_EQ(readPlain("file.xml"), "old");
}

}  // namespace

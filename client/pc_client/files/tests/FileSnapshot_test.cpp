/*
 * Tests that CFileSnapshot, built from a config file's path, puts that file back on restore(). A
 * file that was missing is removed again; one that existed gets its exact earlier bytes back,
 * whatever was written in between.
 */
#include "files/FileSnapshot.h"

#include "ScratchInstallation.h"

#include <optional>

namespace {

class FileSnapshotTest : public ScratchInstallationTest {
protected:
    std::wstring path() const { return configFile("kept.xml").wstring(); }
};

TEST_F(FileSnapshotTest, RestorePutsBackWhatWasThere) {
    // No file, an empty file, and bytes with CR LF and a zero byte, whose explicit length keeps
    // what follows the zero.
    const struct {
        std::optional<std::string> before;
    } cases[] = {{std::nullopt}, {std::string()}, {std::string("<config>\r\n\0x</config>", 20)}};
    for (const auto& c : cases) {
        std::filesystem::remove(configFile("kept.xml"));
        if (c.before) {
            writePlain("kept.xml", *c.before);
        }
        const CFileSnapshot snapshot(path());
        writePlain("kept.xml", "changed");
        EXPECT_TRUE(snapshot.restore());
        EXPECT_EQ(std::filesystem::exists(configFile("kept.xml")), c.before.has_value());
        if (c.before) {
            EXPECT_EQ(readPlain("kept.xml"), *c.before);
        }
    }
}

TEST_F(FileSnapshotTest, MissingFileThatStaysMissingIsRestored) {
    const CFileSnapshot snapshot(path());
    EXPECT_TRUE(snapshot.restore());
    EXPECT_FALSE(std::filesystem::exists(configFile("kept.xml")));
}

}  // namespace

// The package maker and its check: what packs and plays, and what fails the
// build.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "GiftPack.h"

namespace giftpack {
namespace {

namespace fs = std::filesystem;

// The smallest index Pack accepts: one LAYOUT entry, AnimCfg, whose path names the layout file
// that Source writes beside it.
const char* kIndex = R"(<resource><LAYOUT><file name="AnimCfg" path="AnimCfg.xml"/></LAYOUT></resource>)";

// Builds a layout with one widget of the given name, whose alpha animator fades 0 to 255 over 300
// ms and repeats loopCount times. "-1" is the case below that never ends.
std::string Layout(const std::string& widgetName, const std::string& loopCount) {
    return "<SOUI><root><animWidget name=\"" + widgetName +
           "\" size=\"10,10\"><animatorSet autoStart=\"1\">"
           "<animator TagetName=\"" +
           widgetName +
           "\" propertyName=\"alpha\" StartValue=\"0\" EndValue=\"255\" "
           "Duration=\"300\" LoopCount=\"" +
           loopCount + "\"/></animatorSet></animWidget></root></SOUI>";
}

class GiftPackTest : public testing::Test {
protected:
    // The folder is keyed by process id and emptied first, so leftovers from an earlier run do not
    // count. "root/Bin" gives Check an installation root that has a Bin folder.
    GiftPackTest() : dir(fs::temp_directory_path() / ("giftpack-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir / "root" / "Bin");
    }
    ~GiftPackTest() override { fs::remove_all(dir); }

    // A null index skips uires.idx and an empty layout skips AnimCfg.xml. That is how the refusal
    // cases build a source lacking one of them.
    fs::path Source(const std::string& name, const char* index, const std::string& layout) {
        fs::path source = dir / name;
        fs::create_directories(source);
        if (index) std::ofstream(source / "uires.idx") << index;
        if (!layout.empty()) std::ofstream(source / "AnimCfg.xml") << layout;
        return source;
    }

    fs::path dir;
};

TEST_F(GiftPackTest, APackageThatPlaysToItsEndPasses) {
    std::string error;
    ASSERT_TRUE(Pack(Source("good", kIndex, Layout("RootControl", "1")), dir / "good.zip", error)) << error;
    auto result = Check(dir / "good.zip", dir / "root", 0);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.windows, 1);
    // The fade runs once for 300 ms, so a full play reports at least that long.
    EXPECT_GE(result.playedMs, 300);
}

TEST_F(GiftPackTest, SourcesThatCannotBePackedAreRefused) {
    std::string error;
    EXPECT_FALSE(Pack(Source("noindex", nullptr, Layout("RootControl", "1")), dir / "a.zip", error));
    EXPECT_FALSE(Pack(Source("nolayout", kIndex, ""), dir / "b.zip", error));
    // The error for the missing file names it, so the build log points at what to add.
    EXPECT_NE(error.find("AnimCfg.xml"), std::string::npos);
    // An index path that leaves the source folder through ".." is refused, even though a layout
    // exists.
    EXPECT_FALSE(
        Pack(Source("escape", R"(<resource><LAYOUT><file name="AnimCfg" path="../x.xml"/></LAYOUT></resource>)",
                    Layout("RootControl", "1")),
             dir / "c.zip", error));
}

TEST_F(GiftPackTest, PackagesThatDoNotPlayFailTheCheck) {
    struct Case {
        const char* what;
        std::string layout;
    } cases[] = {
        {"endless", Layout("RootControl", "-1")},
        {"no RootControl", Layout("Other", "1")},
        {"no SOUI element", "<root/>"},
        {"no window", "<SOUI><root><nosuchclass/></root></SOUI>"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The case's position in the array, found by pointer difference, gives each source and zip
        // its own name, bad0 to bad3.
        std::string name = std::string("bad") + std::to_string(&c - cases);
        ASSERT_TRUE(Pack(Source(name, kIndex, c.layout), dir / (name + ".zip"), error)) << c.what;
        // Every case packs and fails only when played, so these failures come from Check, not
        // Pack.
        EXPECT_FALSE(Check(dir / (name + ".zip"), dir / "root", 0).ok) << c.what;
    }
    // A zip that was never written gives a result that is not ok.
    EXPECT_FALSE(Check(dir / "missing.zip", dir / "root", 0).ok);
}

}  // namespace
}  // namespace giftpack

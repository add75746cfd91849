// Packages: opened once, retried after a failure, skins of the last opened
// package win, and a whole play through the player.
#include "EngineFixture.h"

#include <filesystem>

#include <unistd.h>

#include "anim_engine/PackagePassword.h"
#include "anim_engine/player/PackagePlayer.h"
#include "platform/sui/PackageWriter.h"
#include "platform/win/TextCodec.h"

namespace pageant::test {
namespace {

namespace fs = std::filesystem;

// The package layout: a 40 x 40 root with a Small_Number child, whose alpha an auto-started
// animator takes from 0 to 255 over 200 ms.
const char* kAnimCfg =
    "<SOUI><root><animWidget name=\"RootControl\" size=\"40,40\">"
    "<animWidget name=\"Small_Number\" pos=\"0,0\"/>"
    "<animatorSet autoStart=\"1\"><animator TagetName=\"RootControl\" propertyName=\"alpha\" StartValue=\"0\" "
    "EndValue=\"255\" Duration=\"200\" LoopCount=\"1\"/></animatorSet></animWidget></root></SOUI>";

class Packages : public EngineTest {
protected:
    // The folder name includes the process id so that concurrent test processes do not share it.
    // It is emptied before each test and removed afterwards.
    Packages() : dir(fs::temp_directory_path() / ("pageant-pkg-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Packages() override { fs::remove_all(dir); }

    // Writes a package with the layout above and a skin named skin.1_x drawn from img:x. x.png is
    // listed with empty content, then AddEntry supplies a real PNG that is skinWidth pixels wide
    // and 5 tall. Returns the path as a wide string.
    std::wstring Write(const std::string& name, const std::string& skinWidth, const std::string& password) {
        sui::SPackageWriter writer;
        writer.AddResource("LAYOUT", "AnimCfg", "AnimCfg.xml", kAnimCfg);
        writer.AddResource("values", "skin", "skin.xml", "<skin><imgframe name=\"skin.1_x\" src=\"img:x\"/></skin>");
        writer.AddResource("img", "x", "x.png", "");
        std::string png;
        auto image = sui::MakeImage(std::stoi(skinWidth), 5);
        cairo_surface_write_to_png_stream(
            image.get(),
            [](void* c, const unsigned char* d, unsigned n) {
                static_cast<std::string*>(c)->append(reinterpret_cast<const char*>(d), n);
                return CAIRO_STATUS_SUCCESS;
            },
            &png);
        writer.AddEntry("x.png", png);
        std::string error;
        auto path = (dir / name).string();
        EXPECT_TRUE(writer.Write(path, password, error)) << error;
        return win::Utf8ToWide(path);
    }

    fs::path dir;
};

// The test removes the provider that the first load added, then loads again. The package is not
// reopened, no skins are added, and the provider is added back. A missing path fails.
// "<dir>/./a.zip" names the same file, but it counts as a second package.
TEST_F(Packages, OpenedOnceAndAddedForEachPlay) {
    auto path = Write("a.zip", "7", "pw");
    ASSERT_TRUE(packages.loadPackage(path, L"pw"));
    size_t pools = app.GetSkinPoolMgr().GetPoolCount();
    app.RemoveLastResProvider();
    ASSERT_TRUE(packages.loadPackage(path, L"pw"));
    EXPECT_EQ(packages.size(), 1u);
    EXPECT_EQ(app.GetSkinPoolMgr().GetPoolCount(), pools) << "skins are not loaded again";
    EXPECT_EQ(app.GetResProviderCount(), 1u);
    ASSERT_TRUE(packages.loadPackage(path + L"x", L"pw") == false);
    ASSERT_TRUE(packages.loadPackage(fs::path(win::WideToUtf8(path)).parent_path().wstring() + L"/./a.zip", L"pw"));
    EXPECT_EQ(packages.size(), 2u) << "paths are compared as they are";
}

// A missing file fails, and a wrong password then fails too. The right password still succeeds, so
// no earlier failure is remembered.
TEST_F(Packages, AFailedPackageIsTriedAgain) {
    auto path = win::Utf8ToWide((dir / "late.zip").string());
    EXPECT_FALSE(packages.loadPackage(path, L"pw"));
    Write("late.zip", "7", "pw");
    EXPECT_FALSE(packages.loadPackage(path, L"other"));
    EXPECT_TRUE(packages.loadPackage(path, L"pw"));
}

// a.zip's skin is 7 wide and b.zip's is 9. Loading a.zip a second time does not reopen it, so b's
// 9-wide skin stays in effect.
TEST_F(Packages, TheSkinOfThePackageOpenedLastWins) {
    ASSERT_TRUE(packages.loadPackage(Write("a.zip", "7", "pw"), L"pw"));
    ASSERT_TRUE(packages.loadPackage(Write("b.zip", "9", "pw"), L"pw"));
    ASSERT_TRUE(packages.loadPackage(win::Utf8ToWide((dir / "a.zip").string()), L"pw"));
    EXPECT_EQ(app.GetSkinPoolMgr().GetSkin(L"skin.1_x")->GetSkinSize().cx, 9);
}

// Slot "%30,%20" on the 400 x 300 host puts the root at left 30% × 400 = 120. RunUntilDone must
// report at least the 200 ms that the alpha animator lasts. Afterwards, only id 6003 is listed as
// finished.
TEST_F(Packages, APlayEndsAndGivesItsSlotBack) {
    PlayRequest request;
    request.propnum = 5;
    ASSERT_EQ(PlayPackage(*host, Write("p.zip", "7", "pw"), L"pw", request, 6003, L"%30,%20"), 1);
    EXPECT_EQ(app.GetResProviderCount(), 0u) << "the package is withdrawn after the play";
    auto* root = host->scene()->FindChildByID(6003);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetWindowRect().left, 120);
    EXPECT_GE(RunUntilDone(*host, *clock, 5000), 200);
    EXPECT_EQ(host->finished(), std::vector<int>{6003});
}

// Only the password's shape is checked: 36 characters with a '-' at index 8.
TEST(PackagePassword, ComesFromTheBuildSetting) {
    EXPECT_EQ(PackagePassword().size(), 36u);
    EXPECT_EQ(PackagePassword()[8], L'-');
}

}  // namespace
}  // namespace pageant::test

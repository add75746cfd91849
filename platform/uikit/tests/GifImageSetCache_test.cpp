// The per-window cache of GIF image sets and where its pictures come from.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

#include "platform/picture/GifWriter.h"
#include "platform/uikit/Markup.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/RenderEngine.h"
#include "platform/uikit/SkinZip.h"
#include "platform/win/TextCodec.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

// Two 2×2 frames whose pixels index entry 1, then entry 0, of a two-colour palette. It is the
// smallest input that gives a frame count of 2.
std::string TwoFrameGif() {
    picture::GifWriterFrame frame;
    frame.width = frame.height = 2;
    frame.pixels.assign(4, 1);
    picture::GifWriterFrame second = frame;
    second.pixels.assign(4, 0);
    return picture::GifWriter::write(2, 2, {0xFF0000, 0x00FF00}, {frame, second});
}

// Writes a zip holding the entries.
void WriteZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    // ZIP_TRUNCATE empties any older archive at the path. The buffers below are passed with freep
    // 0, so libzip reads them at zip_close and does not free them. The entries outlive that call.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // ASSERT in a void helper only returns from the helper; the caller keeps running.
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

class GifImageSetCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder name keeps test processes that run at once out of each
        // other's files.
        m_folder = fs::temp_directory_path() / ("gifcache_" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        std::ofstream(m_folder / "a.gif", std::ios::binary) << TwoFrameGif();
        // Holds a GIF header with no image data, so it must fail to load.
        std::ofstream(m_folder / "not.gif", std::ios::binary) << "GIF89a but nothing more";
        CPaintManagerUI::SetResourcePath(win::Utf8ToWide(m_folder.string()));
    }
    void TearDown() override {
        // Resource path and zip are process-wide settings; resetting them keeps later tests from
        // reading this folder or zip.
        CPaintManagerUI::SetResourceZip(L"");
        CPaintManagerUI::SetResourcePath(L"");
        fs::remove_all(m_folder);
    }
    fs::path m_folder;
};

// Sets are cached per name and per manager. The same manager gets back the same pointer, another
// manager loads its own, and addGifImageSet refuses a name that is already cached without
// replacing it. An absolute path loads as well. After removeAllGifImageSets, the next lookup loads
// again.
TEST_F(GifImageSetCacheTest, LoadsOncePerNameAndWindow) {
    CPaintManagerUI manager;
    CPaintManagerUI other;
    CGifImageSet* set = manager.getGifImageSet(L"a.gif");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->getFrameCount(), 2);
    EXPECT_NE(set->getFrame(1), nullptr);
    // Frames are indexed from 0, so index 2 is past the last of two frames.
    EXPECT_EQ(set->getFrame(2), nullptr);
    EXPECT_EQ(manager.getGifImageSet(L"a.gif"), set);
    EXPECT_NE(other.getGifImageSet(L"a.gif"), set);
    EXPECT_EQ(manager.addGifImageSet(L"a.gif", L""), nullptr) << "a name is never loaded twice";
    EXPECT_EQ(manager.getGifImageSet(L"a.gif"), set);
    const std::wstring absolute = win::Utf8ToWide((m_folder / "a.gif").string());
    EXPECT_NE(manager.getGifImageSet(absolute), nullptr);
    manager.removeAllGifImageSets();
    EXPECT_NE(manager.getGifImageSet(L"a.gif"), nullptr);
}

// Each case gives no set: a missing file, a header-only file, any name given with type GIF (even
// the loadable a.gif), and an empty name.
TEST_F(GifImageSetCacheTest, WhatDoesNotLoadGivesNoSet) {
    CPaintManagerUI manager;
    const struct Case {
        const wchar_t* name;
        const wchar_t* type;
    } cases[] = {
        {L"missing.gif", L""}, {L"not.gif", L""}, {L"a.gif", L"GIF"}, {L"12", L"GIF"}, {L"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(manager.getGifImageSet(c.name, c.type), nullptr) << c.name;
}

TEST_F(GifImageSetCacheTest, TheSkinZipHoldsPicturesAndLayouts) {
    // big.xml is one byte over SkinZip::kMaxLayoutSize. bad.xml never closes its Window element.
    WriteZip(m_folder / "skin.zip", {{"Pics/Anim.gif", TwoFrameGif()},
                                     {"main.xml", "<Window><Label/></Window>"},
                                     {"empty.xml", ""},
                                     {"big.xml", std::string(SkinZip::kMaxLayoutSize + 1, ' ')},
                                     {"bad.xml", "<Window>"}});
    CPaintManagerUI::SetResourceZip(L"skin.zip");
    CPaintManagerUI manager;
    // Zip entries are matched without regard to case: pics/anim.gif finds Pics/Anim.gif, and
    // MAIN.xml below finds main.xml.
    ASSERT_NE(manager.getGifImageSet(L"pics/anim.gif"), nullptr);
    EXPECT_EQ(manager.getGifImageSet(L"a.gif"), nullptr) << "with a skin zip, plain files are not looked at";

    CMarkup markup;
    EXPECT_TRUE(markup.LoadFromFile(L"MAIN.xml"));
    const struct Case {
        const wchar_t* file;
        const wchar_t* error;
    } failures[] = {
        {L"nowhere.xml", L"Could not find ziped file"},
        {L"empty.xml", L"File is empty"},
        {L"big.xml", L"File too large"},
    };
    for (const Case& c : failures) {
        EXPECT_FALSE(markup.LoadFromFile(c.file));
        EXPECT_EQ(markup.GetLastErrorMessage(), c.error);
    }
    // A layout that fails to parse is refused; its message is not checked.
    EXPECT_FALSE(markup.LoadFromFile(L"bad.xml"));
    // A zip that cannot be opened fails every layout load, even one that the earlier zip held.
    CPaintManagerUI::SetResourceZip(L"missing.zip");
    EXPECT_FALSE(markup.LoadFromFile(L"main.xml"));
    EXPECT_EQ(markup.GetLastErrorMessage(), L"Error opening zip file");
}

}  // namespace
}  // namespace ui

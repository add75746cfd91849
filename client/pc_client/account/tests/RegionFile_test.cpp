// The region file as the personal page's combos read it, on a fixture.
#include "account/RegionFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::wstring>;

// Each test gets its own folder under the temp directory, named from the process id and the test
// name, so runs and tests never share a region file; TearDown removes the folder again.
class RegionFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("region_" + std::to_string(getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The ofstream is a temporary, so it is flushed and closed at the end of the statement, before
    // CRegionFile opens the path.
    CRegionFile write(const std::string& text) {
        std::ofstream(folder / "Region.xml") << text;
        return CRegionFile((folder / "Region.xml").wstring());
    }

    fs::path folder;
};

// countries() lists every CountryRegion in file order, duplicates included. provinces() and
// cities() read only the first country with a given name, so the city under the second 中国 is never
// returned. An unknown country, or a province not under the given country, gives an empty list.
TEST_F(RegionFileTest, CountriesProvincesAndCitiesInFileOrder) {
    const CRegionFile regions = write(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Location>\n"
        "<CountryRegion Name=\"中国\"><State Name=\"浙江\"><City Name=\"杭州\"/><City Name=\"宁波\"/></State>"
        "<State Name=\"四川\"><City Name=\"成都\"/></State></CountryRegion>\n"
        "<CountryRegion Name=\"新加坡\"><State Name=\"新加坡\"><City Name=\"新加坡\"/></State></CountryRegion>\n"
        "<CountryRegion Name=\"中国\"><State Name=\"浙江\"><City Name=\"不读\"/></State></CountryRegion>\n"
        "</Location>\n");
    EXPECT_EQ(regions.countries(), (Names{L"中国", L"新加坡", L"中国"}));
    EXPECT_EQ(regions.provinces(L"中国"), (Names{L"浙江", L"四川"}));
    EXPECT_EQ(regions.cities(L"中国", L"浙江"), (Names{L"杭州", L"宁波"}));
    EXPECT_EQ(regions.cities(L"中国", L"四川"), (Names{L"成都"}));
    EXPECT_EQ(regions.provinces(L"日本"), Names{});
    EXPECT_EQ(regions.cities(L"新加坡", L"浙江"), Names{});
}

// A missing file, an unclosed element, a root other than Location, empty text and plain text each
// give empty lists rather than an error.
TEST_F(RegionFileTest, MissingBrokenOrForeignFilesAnswerNothing) {
    EXPECT_EQ(CRegionFile((folder / "none.xml").wstring()).countries(), Names{});
    for (const char* text : {"<Location><CountryRegion Name=\"中国\">", "<root><CountryRegion Name=\"中国\"/></root>",
                             "", "not xml at all"}) {
        const CRegionFile regions = write(text);
        EXPECT_EQ(regions.countries(), Names{}) << text;
        EXPECT_EQ(regions.provinces(L"中国"), Names{}) << text;
    }
}

}  // namespace

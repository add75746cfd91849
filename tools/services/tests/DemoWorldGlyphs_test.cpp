// Every text of the demo world, the generated crowd's names included, is
// drawn by a font installed on this machine: no name shows as boxes.
#include "DemoWorld.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/uikit/GlyphCoverage.h"
#include "platform/win/TextCodec.h"

namespace services {
namespace {

void CollectTexts(const Json::Value& value, std::vector<std::string>& texts) {
    if (value.isString()) {
        texts.push_back(value.asString());
    } else if (value.isArray() || value.isObject()) {
        for (const Json::Value& member : value) CollectTexts(member, texts);
    }
}

TEST(DemoWorldGlyphs, EveryTextAndNameOfTheWorldHasItsGlyphs) {
    std::ifstream file(DEMO_WORLD_FILE);
    Json::Value root;
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), file, &root, nullptr));
    std::vector<std::string> texts;
    CollectTexts(root, texts);
    const DemoWorld world = DemoWorld::load(DEMO_WORLD_FILE, "");
    const size_t fromFile = texts.size();
    for (const auto& [id, account] : world.accounts) texts.push_back(account.username);
    ASSERT_GT(texts.size(), fromFile + 10000) << "the crowd's names are counted";
    for (const std::string& text : texts) {
        const std::wstring wide = win::Utf8ToWide(text);
        EXPECT_EQ(win::WideToUtf8(ui::UndrawableCharacters(wide)), "") << text;
    }
}

}  // namespace
}  // namespace services

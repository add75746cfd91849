/*
 * Runs the reply-reading functions one at a time on hand-built JSON values, checking which member
 * values each accepts, how it converts them and which make it throw ReplyError. object() wraps a
 * literal as the single member of an object. Entry and its field table kEntry give readList and
 * readFields a record to fill. Lists are read under ListForm rules that differ in whether the
 * member must be present and whether an object of entries counts as a list.
 */
#include "webapi/ReplyReader.h"

#include "WebsFixture.h"

#include <gtest/gtest.h>

using webs::ListForm;
using webs::ReplyError;

namespace {

// valueText is pasted in unquoted, so it may be any JSON literal; member is not escaped.
Json::Value object(const std::string& member, const std::string& valueText) {
    return JsonFromText("{\"" + member + "\": " + valueText + "}");
}

struct Entry {
    int id = 0;
    std::wstring name;
};
// Maps each JSON name to the Entry member it fills. Members absent from an element keep their
// defaults.
const webs::Fields<Entry> kEntry = {{"id", &Entry::id}, {"name", &Entry::name}};

}  // namespace

TEST(ReplyReader, IntegersFollowTheReadingRules) {
    // null and false read 0, true reads 1, and fractions are cut toward zero: 3.9 gives 3 and -3.9
    // gives -3.
    const std::pair<const char*, int> cases[] = {
        {"null", 0},
        {"true", 1},
        {"false", 0},
        {"3.9", 3},
        {"-3.9", -3},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(webs::readInt(object("n", text), "n"), expected);
    }
    // A missing member gives 0, and so does a null value read as a whole.
    EXPECT_EQ(webs::readInt(JsonFromText("{}"), "n"), 0);
    EXPECT_EQ(webs::readInt(Json::Value(), "n"), 0);
}

TEST(ReplyReader, IntegersOfTheWrongTypeOrRangeFail) {
    // Quoted numbers, containers, values one past either end of the int range, and 1e300 all
    // throw.
    for (const char* text : {"\"5\"", "[1]", "{}", "2147483648", "-2147483649", "1e300"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(webs::readInt(object("n", text), "n"), ReplyError);
    }
    // Reading a member out of an array throws.
    EXPECT_THROW(webs::readInt(JsonFromText("[1]"), "n"), ReplyError);
}

TEST(ReplyReader, SixtyFourBitIntegersKeepTheirWidth) {
    EXPECT_EQ(webs::readInt64(object("n", "5000000000"), "n"), 5000000000LL);
    EXPECT_EQ(webs::readInt64(object("n", "-9223372036854775808"), "n"), INT64_MIN);
    // 18446744073709551615 and 1e19 lie above INT64_MAX, which is about 9.22e18, so they throw
    // just as a quoted number does.
    for (const char* text : {"18446744073709551615", "1e19", "\"1\""}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(webs::readInt64(object("n", text), "n"), ReplyError);
    }
    // The optional form tells null, read as no value, apart from an explicit 0.
    EXPECT_FALSE(webs::readOptionalInt64(object("n", "null"), "n").has_value());
    EXPECT_EQ(webs::readOptionalInt64(object("n", "0"), "n"), 0);
}

TEST(ReplyReader, FlagsFollowTheReadingRules) {
    // Any nonzero number is true, 0.5 included; only the string case throws.
    const std::pair<const char*, bool> cases[] = {
        {"null", false}, {"false", false}, {"0", false}, {"true", true}, {"2", true}, {"0.5", true},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(webs::readFlag(object("f", text), "f"), expected);
    }
    EXPECT_THROW(webs::readFlag(object("f", "\"1\""), "f"), ReplyError);
}

TEST(ReplyReader, TextsTakeNumbersAndNamesButNotContainers) {
    EXPECT_EQ(webs::readText(object("t", "12"), "t"), L"12");
    EXPECT_EQ(webs::readText(object("t", "true"), "t"), L"true");
    // Numbers and bools become their text and null becomes an empty string. The escaped surrogate
    // pair decodes to one code point.
    EXPECT_EQ(webs::readText(object("t", "null"), "t"), L"");
    EXPECT_EQ(webs::readText(object("t", "\"\\u661f\\u5149 \\ud83c\\udf39\""), "t"), L"\u661f\u5149 \U0001F339");
    EXPECT_THROW(webs::readText(object("t", "[\"a\"]"), "t"), ReplyError);
    EXPECT_THROW(webs::readText(object("t", "{}"), "t"), ReplyError);
}

TEST(ReplyReader, ServiceCodeIsZeroWhenMissing) {
    EXPECT_EQ(webs::readServiceCode(JsonFromText("{}")), 0);
    EXPECT_EQ(webs::readServiceCode(object("serviceCode", "3")), 3);
    EXPECT_THROW(webs::readServiceCode(object("serviceCode", "\"0\"")), ReplyError);
}

TEST(ReplyReader, ListsThatAreNoArrayHoldNoEntries) {
    // In the default form, anything that is not an array gives no entries, and so does a missing
    // member.
    for (const char* list : {"[]", "null", "{}", R"({"a": {"id": 1}})", "5", "\"x\""})
        EXPECT_TRUE(webs::readList(object("l", list), "l", kEntry).empty()) << list;
    EXPECT_TRUE(webs::readList(JsonFromText("{}"), "l", kEntry).empty());
    // Elements that are neither objects nor null throw.
    EXPECT_THROW(webs::readList(object("l", "[1]"), "l", kEntry), ReplyError);
    EXPECT_THROW(webs::readList(object("l", "[[]]"), "l", kEntry), ReplyError);
}

TEST(ReplyReader, CatalogueListsMustBeThereButMayBeEmpty) {
    // Array and ArrayOrObject both need the member: missing, null or string values throw, while an
    // empty array is fine. An empty object passes only under ArrayOrObject.
    for (const ListForm form : {ListForm::Array, ListForm::ArrayOrObject}) {
        EXPECT_TRUE(webs::readList(object("l", "[]"), "l", kEntry, form).empty());
        EXPECT_THROW(webs::readList(JsonFromText("{}"), "l", kEntry, form), ReplyError);
        EXPECT_THROW(webs::readList(object("l", "null"), "l", kEntry, form), ReplyError);
        EXPECT_THROW(webs::readList(object("l", "\"x\""), "l", kEntry, form), ReplyError);
    }
    EXPECT_THROW(webs::readList(object("l", "{}"), "l", kEntry, ListForm::Array), ReplyError);
}

TEST(ReplyReader, NullElementIsAnEntryOfZerosAndEmptyTexts) {
    // A null element yields an Entry with its defaults under every form, and so does a null value
    // in an object list.
    for (const ListForm form : {ListForm::ArrayOrNone, ListForm::Array, ListForm::ArrayOrObject}) {
        const auto entries = webs::readList(object("l", R"([null, {"id": 3, "name": "c"}])"), "l", kEntry, form);
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].id, 0);
        EXPECT_EQ(entries[0].name, L"");
        EXPECT_EQ(entries[1].id, 3);
    }
    const auto fromObject = webs::readList(object("l", R"({"k": null})"), "l", kEntry, ListForm::ArrayOrObject);
    ASSERT_EQ(fromObject.size(), 1u);
    EXPECT_EQ(fromObject[0].id, 0);
}

TEST(ReplyReader, ListEntriesComeInArrayOrderOrInByteOrderOfTheirKeys) {
    const auto fromArray = webs::readList(object("l", R"([{"id": 2, "name": "b"}, {"id": 1}])"), "l", kEntry);
    ASSERT_EQ(fromArray.size(), 2u);
    EXPECT_EQ(fromArray[0].id, 2);
    EXPECT_EQ(fromArray[0].name, L"b");
    EXPECT_EQ(fromArray[1].name, L"");

    // Object entries are ordered by their keys compared as bytes, not as numbers: "1" < "10" < "9"
    // gives ids 1, 10, 9.
    const auto fromObject = webs::readList(object("l", R"({"9": {"id": 9}, "10": {"id": 10}, "1": {"id": 1}})"), "l",
                                           kEntry, ListForm::ArrayOrObject);
    ASSERT_EQ(fromObject.size(), 3u);
    EXPECT_EQ(fromObject[0].id, 1);
    EXPECT_EQ(fromObject[1].id, 10);
    EXPECT_EQ(fromObject[2].id, 9);
}

TEST(ReplyReader, FieldsOfARecordThatIsNotAnObjectFail) {
    Entry entry;
    // A record that is not an object throws. A null record is accepted and leaves the entry's
    // defaults.
    EXPECT_THROW(webs::readFields(JsonFromText("[1]"), entry, kEntry), ReplyError);
    EXPECT_NO_THROW(webs::readFields(Json::Value(), entry, kEntry));
    EXPECT_EQ(entry.id, 0);
}

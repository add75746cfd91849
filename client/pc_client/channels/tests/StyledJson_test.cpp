/*
 * Checks that WriteStyledJson lays out parsed JSON byte for byte as the library's StyledWriter
 * does. The writers are compared on a table of named ASCII documents, then on 3000 seeded random
 * documents. Two more tests pin down text with bytes of 128 and above. There the writer copies
 * such bytes unescaped and measures line width in bytes.
 */
#include "channels/StyledJson.h"

#include "channels/Envelope.h"

#include <json/writer.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <ostream>

namespace {

// One named document of the layout table; the name becomes the test's name through the lambda
// closing the instantiation, so each must be unique and a valid identifier.
struct LayoutCase {
    const char* name;
    const char* json;
};

// Listed and reported by its name rather than its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// A parse failure is recorded but does not stop the test: the value is still returned, so the
// comparison that follows runs on whatever the parser left.
Json::Value Parsed(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(ParseJsonText(text, value)) << text;
    return value;
}

// The library's styled writer, which escapes bytes of 128 and above, lays out
// pure ASCII documents exactly as ours must.
std::string LibraryStyled(const Json::Value& value) { return Json::StyledWriter().write(value); }

}  // namespace

class StyledJsonLayout : public testing::TestWithParam<LayoutCase> {};

// Both writers get the very same parsed value, so only layout and escaping can differ.
TEST_P(StyledJsonLayout, MatchesTheLibraryWriterOnAscii) {
    const Json::Value value = Parsed(GetParam().json);
    EXPECT_EQ(WriteStyledJson(value), LibraryStyled(value));
}

// Paired cases such as twenty-four against twenty-five values and the two line lengths sit on each
// side of the writer's one-line limits, so an off-by-one in either limit fails exactly one case of
// the pair.
INSTANTIATE_TEST_SUITE_P(
    Documents, StyledJsonLayout,
    testing::Values(
        LayoutCase{"null_root", "null"}, LayoutCase{"number_root", "-12"}, LayoutCase{"text_root", R"("x")"},
        LayoutCase{"empty_object", "{}"}, LayoutCase{"empty_array", "[]"},
        LayoutCase{"request", R"({"type": "_msg_user_login_req", "data": {"userid": 1001, "password": "pw",
                                 "loginstatus": 1, "online": true}})"},
        LayoutCase{"null_data", R"({"type": "_msg_wechat_code_req", "data": null})"},
        LayoutCase{"nested_objects", R"({"a": {"b": {"c": {}}, "d": []}, "e": {"f": null}})"},
        LayoutCase{"members_in_byte_order", R"({"b": 1, "B": 2, "a": 3, "_": 4, "aa": 5, "a0": 6})"},
        LayoutCase{"short_array_one_line", R"({"ids": [7, 3, 5]})"},
        LayoutCase{"array_of_empties_one_line", R"({"x": [[], {}, null, true, "s"]})"},
        LayoutCase{"array_with_object_breaks", R"({"items": [{"userid": 1}, {"userid": 2}]})"},
        LayoutCase{"array_with_array_breaks", R"([[1, 2], [3]])"},
        LayoutCase{"twenty_four_values_one_line", "[1,2,3,4,5,6,7,8,9,0,1,2,3,4,5,6,7,8,9,0,1,2,3,4]"},
        LayoutCase{"twenty_five_values_break", "[1,2,3,4,5,6,7,8,9,0,1,2,3,4,5,6,7,8,9,0,1,2,3,4,5]"},
        LayoutCase{"line_of_73_one_line", R"(["aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"])"},
        LayoutCase{"line_of_74_breaks", R"(["aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"])"},
        LayoutCase{"long_array_in_object",
                   R"({"a": {"list": ["xxxxxxxxxxxxxxxxxxxxxxxxxxxx", "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy",
                                           "zz"]}})"},
        LayoutCase{"escapes", R"({"t": "q\"b\\s/\b\f\n\r\t\u0001\u001f\u007f end"})"},
        LayoutCase{"numbers", R"([0, -1, 2147483648, -9223372036854775808, 18446744073709551615])"},
        LayoutCase{"reals", R"([0.5, -1.25, 1e300, 3.0, 0.1, 123456789012345678901234567890])"},
        LayoutCase{"flags", R"({"on": true, "off": false})"}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

namespace {

// Random ASCII documents: every JSON type, arrays around the one-line limits,
// texts with control characters, quotes and backslashes.
class RandomDocument {
public:
    // A fixed seed makes every run produce the same 3000 documents, so a failure's document index
    // reproduces it.
    explicit RandomDocument(unsigned seed) : m_random(seed) {}

    // At depth 0 only the scalar cases 0 to 6 are drawn, so recursion always ends. An array
    // element goes one level deeper only one time in four, which gives arrays of up to 29 shallow
    // values that cross the 25-value limit. An object member always goes deeper.
    Json::Value value(int depth) {
        switch (pick(depth > 0 ? 9 : 7)) {
            case 0:
                return Json::Value();
            case 1:
                return Json::Value(pick(2) == 0);
            case 2:
                // The generator yields a 32-bit unsigned value; subtracting 2^31, built in 64-bit
                // arithmetic so it cannot overflow int, spreads results over [-2^31, 2^31).
                return Json::Value(static_cast<Json::Int64>(m_random()) - Json::Int64{1} * (1 << 30) * 2);
            case 3:
                // A shift of 0 to 32 bits reaches values near 2^64, past the signed 64-bit range.
                return Json::Value(static_cast<Json::UInt64>(m_random()) << pick(33));
            case 4:
                // The cast to int makes the value signed; dividing by 1 to 1000 gives both whole
                // and fractional reals.
                return Json::Value(static_cast<double>(static_cast<int>(m_random())) / (1 + pick(1000)));
            case 5:
            case 6:
                // Two of the nine cases give text, one time in three up to 40 bytes long.
                return Json::Value(text(pick(3) == 0 ? 40 : 8));
            case 7: {
                Json::Value array(Json::arrayValue);
                for (unsigned n = pick(30); n > 0; --n) array.append(value(pick(4) == 0 ? depth - 1 : 0));
                return array;
            }
            default: {
                Json::Value object(Json::objectValue);
                // Keys are random and short, so a repeated key overwrites the member and an object
                // can end up with fewer members than drawn.
                for (unsigned n = pick(6); n > 0; --n) object[text(6)] = value(depth - 1);
                return object;
            }
        }
    }

private:
    unsigned pick(unsigned count) { return static_cast<unsigned>(m_random() % count); }

    std::string text(unsigned maxLength) {
        std::string text;
        // Length is 0 to maxLength. One byte in eight is a control byte 0x00 to 0x1F; the rest lie
        // in 0x20 to 0x7F, which includes the quote, the backslash and 0x7F. Every byte stays
        // below 128.
        for (unsigned n = pick(maxLength + 1); n > 0; --n)
            text += static_cast<char>(pick(8) == 0 ? pick(0x20) : 0x20 + pick(0x60));
        return text;
    }

    std::mt19937 m_random;
};

}  // namespace

// ASSERT stops at the first mismatch, and the index tells which document to reproduce.
TEST(StyledJson, MatchesTheLibraryWriterOnRandomAsciiDocuments) {
    RandomDocument random(20240611);
    for (int i = 0; i < 3000; ++i) {
        const Json::Value value = random.value(4);
        ASSERT_EQ(WriteStyledJson(value), LibraryStyled(value)) << "document " << i;
    }
}

// Bytes of 128 and above are copied unchanged, even when they are not valid UTF-8. The quote,
// newline, control bytes and the NUL around them are still escaped. The explicit lengths keep the
// embedded NUL in the strings.
TEST(StyledJson, TextBytesOfAnyValuePassAsTheyAre) {
    Json::Value data;
    data["nickname"] = "\xE6\x98\x9F\xE5\x85\x89";              // 星光
    data["emoji"] = "\xF0\x9F\x98\x80";                         // outside the BMP
    data["broken"] = std::string("\xFF\xC3 \x80", 4);           // not UTF-8 at all
    data["mixed"] = std::string("\xE4\xBD\xA0\"\n\x01\0z", 8);  // escapes around raw bytes
    EXPECT_EQ(WriteStyledJson(data),
              "{\n"
              "   \"broken\" : \"\xFF\xC3 \x80\",\n"
              "   \"emoji\" : \"\xF0\x9F\x98\x80\",\n"
              "   \"mixed\" : \"\xE4\xBD\xA0\\\"\\n\\u0001\\u0000z\",\n"
              "   \"nickname\" : \"\xE6\x98\x9F\xE5\x85\x89\"\n"
              "}\n");
}

// With one element the line is 4 + 38 = 42 bytes and stays on one line, while the pair's 82 bytes
// break it.
TEST(StyledJson, ShortArrayOfChineseTextsStaysOnOneLineByItsByteLength) {
    // 12 characters of 3 bytes each, twice: 4 + 2 + 2 * 38 = 82 bytes break the line.
    const std::string twelve =
        "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD"
        "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD";
    Json::Value pair(Json::arrayValue);
    pair.append(twelve);
    pair.append(twelve);
    EXPECT_EQ(WriteStyledJson(pair), "[\n   \"" + twelve + "\",\n   \"" + twelve + "\"\n]\n");
    Json::Value one(Json::arrayValue);
    one.append(twelve);
    EXPECT_EQ(WriteStyledJson(one), "[ \"" + twelve + "\" ]\n");
}

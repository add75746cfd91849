/*
 * Tests the two CRand sources: CCRTRand, whose sequence is that of the C runtime's srand and rand,
 * and CRaknetRand, a Mersenne Twister checked word for word against std::mt19937. Small subclasses
 * lift protected helpers into public view with using-declarations and add no state. The
 * parameterized CharacterModes suite drives RandomByte and RandomInt through the CRand base for
 * both sources, each built and seeded by makeSource. Tests that compare two CCRTRand runs finish
 * one run before seeding the next.
 */
#include "crypto/CRTRand.h"
#include "crypto/RaknetRand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>

using namespace public_crypt;

namespace {

class OpenCRTRand : public CCRTRand {
public:
    using CCRTRand::randomChance;
    using CCRTRand::randomInteger;
};

class OpenRaknetRand : public CRaknetRand {
public:
    using CRaknetRand::frandomMT;
    using CRaknetRand::randomMT;
    using CRaknetRand::randomMTChar;
};

// Explicit ASCII ranges, unlike std::isalnum, do not depend on the locale and accept a negative
// char without a cast.
bool isAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

TEST(CRTRand, ReproducesTheRuntimeSequence) {
    // srand(1) then rand() of the C runtime: 41, 18467, 6334, 26500, 19169, 15724.
    CCRTRand source;
    source.Seed(1);
    // The mask keeps the low 15 bits, where each call's draw sits; the next test shows the high
    // half.
    for (int expected : {41, 18467, 6334, 26500, 19169, 15724}) EXPECT_EQ(source.RandomInt() & 0x7FFF, expected);
}

TEST(CRTRand, WideIntegersRepeatTheDrawInTheHighHalf) {
    CCRTRand source;
    source.Seed(1);
    EXPECT_EQ(source.RandomInt(), 41);
    // The first call gives 41 alone, while the second gives 18467 in both halves: 0x4823 twice is
    // 0x48234823, which is 1210271779.
    EXPECT_EQ(source.RandomInt(), 18467 | (18467 << 16));
}

TEST(CRTRand, SameSeedSameSequence) {
    CCRTRand a;
    a.Seed(12345);
    std::vector<int> first;
    // a draws all 50 values before b is seeded, so even with one shared generator the two runs do
    // not interleave.
    for (int i = 0; i < 50; ++i) first.push_back(a.RandomInt());
    CCRTRand b;
    b.Seed(12345);
    for (int value : first) EXPECT_EQ(b.RandomInt(), value);
}

TEST(CRTRand, Ranges) {
    OpenCRTRand source;
    source.Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is excluded, leaving ten values from 10 to 19; 2000 draws are expected
        // to hit all of them.
        const int value = source.RandomInt(10, 20);
        ASSERT_GE(value, 10);
        ASSERT_LE(value, 19);
        seen.insert(value);
        // The protected helper includes both ends and accepts its bounds in either order.
        const int inclusive = source.randomInteger(20, 10);
        ASSERT_GE(inclusive, 10);
        ASSERT_LE(inclusive, 20);
        // Reversed bounds are swapped, giving values from -5 up to, but not including, 5.
        const double real = source.RandomDouble(5.0, -5.0);
        ASSERT_GE(real, -5.0);
        ASSERT_LT(real, 5.0);
        const double unit = source.RandomDouble();
        ASSERT_GE(unit, 0.0);
        ASSERT_LT(unit, 1.0);
    }
    EXPECT_EQ(seen.size(), 10u);
    // Equal bounds return the bound rather than an empty range.
    EXPECT_EQ(source.RandomInt(4, 4), 4);
    EXPECT_FALSE(source.randomChance(0.0));
    EXPECT_TRUE(source.randomChance(1.0));
}

TEST(CRTRand, ExtremeBoundsDoNotOverflow) {
    CCRTRand source;
    source.Seed(3);
    for (int i = 0; i < 100; ++i) {
        // The span of 2^32 - 1 does not fit in an int, yet every result stays below the excluded
        // upper bound.
        const int value = source.RandomInt(INT_MIN, INT_MAX);
        EXPECT_LT(value, INT_MAX);
    }
}

TEST(RaknetRand, MatchesMt19937FromTheSameState) {
    // The standard generator loaded with the state that seedMT builds
    // (odd seed, then x * 69069 per word) must give the same outputs.
    const std::uint32_t seed = 4357;
    std::ostringstream state;
    // Seed 4357 is already odd, so the first word is 4357 and the second is 4357 * 69069 =
    // 300933633. Later words wrap modulo 2^32 through the unsigned multiply.
    std::uint32_t x = seed | 1u;
    for (int i = 0; i < 624; ++i) {
        state << x << ' ';
        x *= 69069u;
    }
    state << 624;
    std::mt19937 standard;
    std::istringstream in(state.str());
    in >> standard;

    OpenRaknetRand source;
    source.Seed(static_cast<int>(seed));
    // Read as a signed int this is -784561419; the library-load test sees it after the sign is
    // removed.
    EXPECT_EQ(source.randomMT(), 3510405877u);
    EXPECT_EQ(standard(), 3510405877u);
    // Output 0 was compared above, so the loop starts at 1.
    for (int i = 1; i < 2000; ++i) ASSERT_EQ(source.randomMT(), standard()) << "output " << i;
}

TEST(RaknetRand, EvenSeedsBecomeOdd) {
    CRaknetRand eight, nine;
    eight.Seed(8);
    nine.Seed(9);
    // 8 | 1 is 9, so both objects hold the same state.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(eight.RandomInt(), nine.RandomInt());
}

TEST(RaknetRand, Ranges) {
    CRaknetRand source;
    source.Seed(11);
    std::set<int> forward, backward;
    for (int i = 0; i < 2000; ++i) {
        forward.insert(source.RandomInt(5, 10));
        // Reversed bounds are swapped, so both orders give 5 to 9, with 10 excluded.
        backward.insert(source.RandomInt(10, 5));
        ASSERT_GE(source.RandomInt(), 0);
        const double real = source.RandomDouble(2.0, 1.0);
        ASSERT_GE(real, 1.0);
        // Unlike CCRTRand's half-open range, the top bound may be reached here, so the check is
        // inclusive.
        ASSERT_LE(real, 2.0);
    }
    EXPECT_EQ(forward, (std::set<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(backward, (std::set<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(source.RandomInt(-3, -3), -3);
}

TEST(RaknetRand, DoubleIsTheOutputScaledInSinglePrecision) {
    OpenRaknetRand a, b;
    a.Seed(21);
    b.Seed(21);
    const std::uint32_t y = a.randomMT();
    // Rounding to float keeps 24 bits. An output of 0xFFFFFFFF gives about 0.99999999977, whose
    // nearest float is 1.0, so the result can equal 1.0.
    EXPECT_EQ(b.RandomDouble(), static_cast<double>(static_cast<float>(y / 4294967296.0)));
}

TEST(RaknetRand, RawBytesTakeWholeOutputsLowByteFirst) {
    OpenRaknetRand a, b;
    a.Seed(5);
    b.Seed(5);
    char bytes[5];
    // Five bytes need two outputs: bytes 0 to 3 come from the first output, low byte first, and
    // byte 4 from the second output's low byte.
    ASSERT_EQ(a.RandomByte(bytes, 5, CRand::RAW, nullptr), 5);
    const std::uint32_t first = b.randomMT();
    const std::uint32_t second = b.randomMT();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<unsigned char>(bytes[i]), (first >> (8 * i)) & 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[4]), second & 0xFF);
    // The three unused bytes of the second output are dropped, so both objects now stand at the
    // third output.
    EXPECT_EQ(a.randomMT(), b.randomMT());
}

TEST(RaknetRand, CopyContinuesFromTheSamePosition) {
    CRaknetRand original;
    original.Seed(77);
    // 700 draws exceed the 624 state words, so the copies must carry both the words and the read
    // position.
    for (int i = 0; i < 700; ++i) original.RandomInt();
    CRaknetRand copy(original);
    CRaknetRand assigned;
    assigned = original;
    for (int i = 0; i < 1000; ++i) {
        const int value = original.RandomInt();
        ASSERT_EQ(copy.RandomInt(), value);
        ASSERT_EQ(assigned.RandomInt(), value);
    }
}

// Character modes, common to both sources.
std::unique_ptr<CRand> makeSource(const std::string& name) {
    // Any name other than "CRT" gives a CRaknetRand.
    std::unique_ptr<CRand> source;
    if (name == "CRT")
        source = std::make_unique<CCRTRand>();
    else
        source = std::make_unique<CRaknetRand>();
    source->Seed(99);
    return source;
}

// The parameter is the source name, "CRT" or "Raknet".
class CharacterModes : public ::testing::TestWithParam<std::string> {};

TEST_P(CharacterModes, LettersAndDigits) {
    auto source = makeSource(GetParam());
    std::string text(4000, '\0');
    ASSERT_EQ(source->RandomByte(text.data(), 4000, CRand::ALNUM, nullptr), 4000);
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), isAlnum));
    if (GetParam() == "Raknet") {
        EXPECT_EQ(text.find('z'), std::string::npos);
    }
}

TEST_P(CharacterModes, Printable) {
    auto source = makeSource(GetParam());
    std::string text(4000, '\0');
    source->RandomByte(text.data(), 4000, CRand::PRINTABLE, nullptr);
    // Raknet tops out at 125, '}', one below CRT's 126, '~'.
    const char highest = GetParam() == "Raknet" ? 125 : 126;
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [&](char c) { return c >= 32 && c <= highest; }));
}

TEST_P(CharacterModes, CharsetStandsInForPunctuation) {
    auto source = makeSource(GetParam());
    std::string text(4000, '\0');
    // The charset is added to letters and digits rather than replacing them.
    source->RandomByte(text.data(), 4000, CRand::CHARSET, "#$%");
    EXPECT_TRUE(
        std::all_of(text.begin(), text.end(), [](char c) { return isAlnum(c) || c == '#' || c == '$' || c == '%'; }));
    // '%' is left out of this check because Raknet never draws a set's last character; '#' or '$'
    // must appear.
    EXPECT_NE(text.find_first_of("#$"), std::string::npos);
}

// Fills from seed 99 each time; CCRTRand objects on one thread share one
// generator, so the two runs are made one after the other.
std::string fillFromSeed(CRand& source, int mode, const char* charset) {
    std::string text(300, '\0');
    // Reseeding on each call makes every fill start from the same point, so equal arguments give
    // equal text.
    source.Seed(99);
    source.RandomByte(text.data(), 300, mode, charset);
    return text;
}

TEST_P(CharacterModes, UnknownModeFollowsTheCharset) {
    auto source = makeSource(GetParam());
    // Mode 7 is not a known mode: with no charset it fills as ALNUM, and with one it fills as
    // CHARSET.
    EXPECT_EQ(fillFromSeed(*source, 7, nullptr), fillFromSeed(*source, CRand::ALNUM, nullptr));
    EXPECT_EQ(fillFromSeed(*source, 7, "!"), fillFromSeed(*source, CRand::CHARSET, "!"));
    // Shows that the charset does change the text, so the equalities above are not trivial.
    EXPECT_NE(fillFromSeed(*source, 7, "!"), fillFromSeed(*source, CRand::ALNUM, nullptr));
}

TEST_P(CharacterModes, EmptyOrMissingCharsetActsAsLettersAndDigits) {
    auto source = makeSource(GetParam());
    const std::string alnum = fillFromSeed(*source, CRand::ALNUM, nullptr);
    // A null or empty charset falls back to letters and digits.
    EXPECT_EQ(fillFromSeed(*source, CRand::CHARSET, nullptr), alnum);
    EXPECT_EQ(fillFromSeed(*source, CRand::CHARSET, ""), alnum);
}

TEST_P(CharacterModes, OneCharacterSet) {
    auto source = makeSource(GetParam());
    std::string text(2000, '\0');
    source->RandomByte(text.data(), 2000, CRand::CHARSET, "_");
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return isAlnum(c) || c == '_'; }));
    // A one-character set still has that character drawn, on both sources.
    EXPECT_NE(text.find('_'), std::string::npos);
}

TEST_P(CharacterModes, NullOrEmptyBufferWritesNothing) {
    auto source = makeSource(GetParam());
    // A null buffer, or a length of 0 or less, returns 0 and leaves the byte unchanged.
    EXPECT_EQ(source->RandomByte(nullptr, 10, CRand::RAW, nullptr), 0);
    char byte = 'k';
    EXPECT_EQ(source->RandomByte(&byte, 0, CRand::RAW, nullptr), 0);
    EXPECT_EQ(source->RandomByte(&byte, -4, CRand::ALNUM, nullptr), 0);
    EXPECT_EQ(byte, 'k');
}

TEST_P(CharacterModes, EqualBoundsGiveTheBound) {
    auto source = makeSource(GetParam());
    EXPECT_EQ(source->RandomInt(42, 42), 42);
}

// Test names come from the parameter string.
INSTANTIATE_TEST_SUITE_P(BothSources, CharacterModes, ::testing::Values("CRT", "Raknet"),
                         [](const auto& info) { return std::string(info.param); });

TEST(RaknetRand, SetCharactersUseIndexesBelowTheLast) {
    // The set's last character is never drawn unless the set has one character.
    OpenRaknetRand source;
    source.Seed(3);
    std::string text;
    // With "#$" only index 0 is ever drawn, so 3000 draws give '#' alone.
    for (int i = 0; i < 3000; ++i) text += source.randomMTChar("#$");
    EXPECT_NE(text.find('#'), std::string::npos);
    EXPECT_EQ(text.find('$'), std::string::npos);
}

}  // namespace

/*
 * Tests RangeSet merging, containment, gap finding and its text form. It also tests the resume
 * record's round trip through SaveResumeFile and LoadResumeFile. The resume test writes one file
 * in the test temporary folder and then overwrites it with each damaged text to check that each is
 * refused.
 */
#include "platform/download/RangeSet.h"
#include "platform/download/ResumeFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using download::RangeSet;
using Gap = std::pair<std::uint64_t, std::uint64_t>;

TEST(RangeSetTest, MergesTouchingAndOverlappingRanges) {
    RangeSet set;
    set.add(10, 20);
    set.add(30, 40);
    set.add(20, 25);
    set.add(35, 50);
    // add(5, 5) is empty and ignored. 20-25 joins 10-20 because they touch, and 35-50 overlaps
    // 30-40, so the total is 15 + 20 = 35.
    set.add(5, 5);
    EXPECT_EQ(set.toText(), "10-25 30-50");
    EXPECT_EQ(set.total(), 35u);
    EXPECT_TRUE(set.contains(12, 25));
    // 20-31 crosses the hole 25-30, so no single range holds it.
    EXPECT_FALSE(set.contains(20, 31));
    set.add(0, 100);
    EXPECT_EQ(set.toText(), "0-100");
}

TEST(RangeSetTest, FirstGapSkipsDoneAndBusyBytes) {
    RangeSet done;
    done.add(0, 10);
    RangeSet busy;
    busy.add(10, 30);
    // Done 0-10 and busy 10-30 cover everything up to 30. The gap could run to the size 100 but is
    // capped at 30 + 50 = 80.
    EXPECT_EQ(done.firstGap(100, 50, busy), (Gap{30, 80}));
    done.add(40, 60);
    EXPECT_EQ(done.firstGap(100, 50, busy), (Gap{30, 40}));
    done.add(30, 100);
    // Now 0-100 is covered, so there is no gap and {0, 0} comes back.
    EXPECT_EQ(done.firstGap(100, 50, busy), (Gap{0, 0}));
}

TEST(RangeSetTest, TextRoundTripsAndRefusesNonsense) {
    RangeSet set;
    ASSERT_TRUE(set.fromText("0-5 7-9"));
    EXPECT_EQ(set.toText(), "0-5 7-9");
    // Each bad text fails, and the set keeps its earlier content.
    for (const char* bad : {"5-5", "9-3", "a-b", "-4", "4-", "1-2-3x"}) EXPECT_FALSE(set.fromText(bad)) << bad;
    EXPECT_EQ(set.toText(), "0-5 7-9");
}

TEST(ResumeFileTest, RoundTripsAndRefusesDamagedFiles) {
    const auto path = std::filesystem::path(testing::TempDir()) / "resume_test.resume";
    download::ResumeState state{"http://127.0.0.1/u.zip", 1000, "\"v1\"", {}};
    state.done.add(0, 100);
    state.done.add(500, 700);
    ASSERT_TRUE(download::SaveResumeFile(path, state));
    const auto read = download::LoadResumeFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->url, state.url);
    EXPECT_EQ(read->size, 1000u);
    EXPECT_EQ(read->validator, "\"v1\"");
    EXPECT_EQ(read->done.toText(), "0-100 500-700");

    // An empty file, missing fields, a foreign header, a done range past size 10, and a negative
    // size.
    for (const char* damaged : {"", "corvina-resume 1\nurl x\n", "other 1\nurl x\nsize 1\nvalidator v\ndone \n",
                                "corvina-resume 1\nurl x\nsize 10\nvalidator v\ndone 0-11\n",
                                "corvina-resume 1\nurl x\nsize -1\nvalidator v\ndone \n"}) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
        EXPECT_FALSE(download::LoadResumeFile(path)) << damaged;
    }
    std::filesystem::remove(path);
    // A missing file is refused as well.
    EXPECT_FALSE(download::LoadResumeFile(path));
}

}  // namespace

// The turntable's highlight on a clock of the test's own: each step waits the
// period the previous one asked for, as the window's timer would.
#include "dialogs/RotarySpin.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SpinRun {
    std::vector<int> cells;       // lit, in order
    std::vector<unsigned> waits;  // the period before each step
    unsigned elapsed = 0;
    int stoppedOn = -1;
};

// Steps a started spin to its end on a clock of the test's, at most `limit`
// steps.
SpinRun RunToEnd(CRotarySpin& spin, int limit = 1000) {
    SpinRun run;
    unsigned period = spin.period();
    for (int i = 0; i < limit && spin.running(); ++i) {
        run.elapsed += period;
        run.waits.push_back(period);
        const CRotarySpin::Step step = spin.step();
        run.cells.push_back(step.cell);
        if (step.stopped)
            run.stoppedOn = step.cell;
        else
            period = step.period;
    }
    return run;
}

TEST(RotarySpin, AFirstSpinStopsAfterFiveLapsOnThePrizesCell) {
    const struct {
        int target;
        std::size_t steps;
        int cell;
    } cases[] = {
        {1, 5 * 12 + 1, 0},  // five laps and a step
        {12, 6 * 12, 11},    // the end of the sixth lap
        {6, 5 * 12 + 6, 5},
    };
    for (const auto& c : cases) {
        CRotarySpin spin;
        spin.start(c.target);
        const SpinRun run = RunToEnd(spin);
        EXPECT_FALSE(spin.running()) << c.target;
        EXPECT_EQ(c.steps, run.cells.size()) << c.target;
        EXPECT_EQ(c.cell, run.stoppedOn) << c.target;
        EXPECT_EQ(0, spin.laps()) << "laps start afresh";
        EXPECT_EQ((c.cell + 1) % 12, spin.position()) << "the next spin goes on from the cell after the prize";
        for (std::size_t i = 0; i < run.cells.size(); ++i) ASSERT_EQ(static_cast<int>(i % 12), run.cells[i]);
    }
}

TEST(RotarySpin, TheFirstStepsSlowDownToFiftyMilliseconds) {
    CRotarySpin spin;
    spin.start(1);
    const SpinRun run = RunToEnd(spin);
    const std::vector<unsigned> first(run.waits.begin(), run.waits.begin() + 7);
    EXPECT_EQ((std::vector<unsigned>{200, 180, 160, 130, 100, 50, 50}), first);
    for (std::size_t i = 5; i < run.waits.size(); ++i) ASSERT_EQ(50u, run.waits[i]) << i;
    EXPECT_EQ(200u + 180 + 160 + 130 + 100 + 50u * (61 - 5), run.elapsed);
}

TEST(RotarySpin, ALaterSpinStartsAfterTheLastPrizeAndSpeedsUpOverTheFirstCells) {
    CRotarySpin spin;
    spin.start(5);
    RunToEnd(spin);
    ASSERT_EQ(5, spin.position());

    spin.start(3);
    const SpinRun run = RunToEnd(spin);
    ASSERT_FALSE(run.cells.empty());
    EXPECT_EQ(5, run.cells.front());
    // Cells 5-11 at the first period, then a speed-up on each of cells 0-4.
    const std::vector<unsigned> first(run.waits.begin(), run.waits.begin() + 13);
    EXPECT_EQ((std::vector<unsigned>{200, 200, 200, 200, 200, 200, 200, 200, 180, 160, 130, 100, 50}), first);
    EXPECT_EQ(2, run.stoppedOn);
    // Passing cell 11 ends a lap, the first partial one included.
    EXPECT_EQ(7u + 4 * 12 + 3, run.cells.size());
}

TEST(RotarySpin, APrizeOffTheBoardEndsOnTheLastCell) {
    for (int target : {0, -3, 13, 40}) {
        CRotarySpin spin;
        spin.start(target);
        const SpinRun run = RunToEnd(spin, 500);
        EXPECT_FALSE(spin.running()) << target;
        EXPECT_EQ(11, run.stoppedOn) << target;
        EXPECT_EQ(12, spin.target()) << target;
    }
}

}  // namespace

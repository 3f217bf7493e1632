/*
 * Checks the counted clock, the timers and the transitions by handing them times directly, so no
 * test waits for real time. Timers and transitions are told the time when something is started and
 * again on each fire or step, and work that fell due between two such calls is done on the later
 * one. Callbacks may start or cancel work in the object that is calling them, and several tests
 * pin down when that takes effect.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/common/clock.h"
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/time/timers.h"
#include "engine/time/transitions.h"
#include "fake_graphics.h"

using namespace engine;

// Counted frames never drift: a whole-millisecond delay taken at any frame
// is due exactly on a later frame, so an effect ends on the frame it is due.
TEST(ManualClock, AWholeMillisecondDelayLandsExactlyOnAFrame) {
    for (int fps : {30, 60, 24, 7, 240}) {
        ManualClock clock;
        clock.setFrameRate(fps);
        std::vector<double> readings;
        // Reading n is the time after n frames. Three seconds of them are kept, so each frame of
        // the first two seconds can be compared with the one a second later. The comparison is
        // exact: at 7 frames a second, frame 7 must read 1000 more than frame 0, although 1000 / 7
        // has no exact value.
        for (int n = 0; n < 3 * fps; ++n, clock.advanceFrame()) readings.push_back(clock.nowMs());
        for (int n = 0; n + fps < 3 * fps; ++n) ASSERT_EQ(readings[n] + 1000, readings[n + fps]) << fps << " fps";
    }
    ManualClock clock;
    for (int n = 0; n < 15; ++n) clock.advanceFrame();
    // Fifteen frames in 500 ms means that a clock whose rate was not set runs at 30 frames a
    // second.
    EXPECT_EQ(clock.nowMs(), 500);
}

TEST(Timers, FireInDueOrderWithTheirIterationCount) {
    Timers timers;
    std::vector<std::string> calls;
    timers.after(0, 350, [&](int n) { calls.push_back("slow" + std::to_string(n)); });
    timers.after(
        0, 100, [&](int n) { calls.push_back("fast" + std::to_string(n)); }, 3);
    for (double t = 0; t <= 400; t += 50) timers.fire(t);
    EXPECT_EQ(calls, (std::vector<std::string>{"fast1", "fast2", "fast3", "slow1"}));
}

TEST(Timers, ForeverRunsUntilCancelledEvenFromItsOwnCallback) {
    Timers timers;
    int calls = 0;
    Handle h;
    // The callback captures h by reference because the handle is known only once after() has
    // returned.
    h = timers.after(
        0, 10,
        [&](int n) {
            calls = n;
            if (n == 4) timers.cancel(h);
        },
        Timers::kForever);
    for (double t = 0; t <= 200; t += 10) timers.fire(t);
    EXPECT_EQ(calls, 4);
    EXPECT_FALSE(timers.pending(h));
}

TEST(Timers, ATimerAddedWhileFiringWaitsForTheNextFrame) {
    Timers timers;
    int inner = 0;
    timers.after(0, 0, [&](int) { timers.after(0, 0, [&](int) { ++inner; }); });
    timers.fire(0);
    EXPECT_EQ(inner, 0);
    timers.fire(1);
    EXPECT_EQ(inner, 1);
}

TEST(Timers, OneThatFellBehindCatchesUpOneCallAFrame) {
    Timers timers;
    int calls = 0;
    timers.after(
        0, 10, [&](int) { ++calls; }, Timers::kForever);
    // Ten calls are due by 100, at 10, 20 and so on, yet only one is made; the next has to wait
    // for another fire.
    timers.fire(100);
    EXPECT_EQ(calls, 1);
    timers.fire(101);
    EXPECT_EQ(calls, 2);
}

class TransitionsTest : public ::testing::Test {
protected:
    FakeGraphics graphics;
    std::shared_ptr<Group> root = make<Group>(nullptr);
    std::shared_ptr<Image> image = make<Image>(root.get(), graphics, "a.png", 100, 50);
    Transitions transitions;
    double frameTime = 0;
};

TEST_F(TransitionsTest, EasesFromTheValueAtItsStartToTheTarget) {
    image->x = 10;
    int done = 0;
    transitions.start(
        image, 0,
        {.to = {{Property::X, 110}, {Property::Width, 200}}, .time = 100, .delay = 50, .onComplete = [&] { ++done; }});
    image->x = 20;  // changed during the delay: the transition starts from here
    // Delay and run together span 50 to 150, so time 100 is halfway: x is 20 + 90 / 2 = 65 and the
    // width is 100 + 100 / 2 = 150.
    transitions.step(50);
    EXPECT_FLOAT_EQ(image->x, 20);
    transitions.step(100);
    EXPECT_FLOAT_EQ(image->x, 65);
    EXPECT_FLOAT_EQ(image->width(), 150);
    transitions.step(150);
    transitions.step(500);
    EXPECT_FLOAT_EQ(image->x, 110);
    EXPECT_EQ(done, 1);
}

TEST_F(TransitionsTest, OutQuadIsAheadOfLinearHalfway) {
    transitions.start(image, 0, {.to = {{Property::Alpha, 0}}, .time = 100, .easing = easing::outQuad});
    transitions.step(50);
    // Halfway, outQuad has covered 1 - 0.5 * 0.5 = 0.75 of the way from 1 to 0.
    EXPECT_FLOAT_EQ(image->alpha, 0.25f);
}

TEST_F(TransitionsTest, CancelledOrRemovedTargetsStopWithoutCompletion) {
    auto other = make<Image>(root.get(), graphics, "b.png");
    int done = 0;
    const Handle cancelled =
        transitions.start(image, 0, {.to = {{Property::X, 100}}, .time = 100, .onComplete = [&] { ++done; }});
    transitions.start(other, 0, {.to = {{Property::X, 100}}, .time = 100, .onComplete = [&] { ++done; }});
    transitions.step(50);
    transitions.cancel(cancelled);
    root->clear();  // the other one leaves the stage
    transitions.step(200);
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(image->x, 50);
    EXPECT_FALSE(transitions.running(cancelled));
}

TEST_F(TransitionsTest, ACompletionMayChainTheNextTransition) {
    int legs = 0;
    std::function<void()> next = [&] {
        if (++legs < 3)
            transitions.start(image, 100.0 * legs,
                              {.to = {{Property::Alpha, legs % 2 ? 1.0f : 0.2f}}, .time = 100, .onComplete = next});
    };
    transitions.start(image, 0, {.to = {{Property::Alpha, 0.2f}}, .time = 100, .onComplete = next});
    for (double t = 0; t <= 400; t += 25) transitions.step(t);
    EXPECT_EQ(legs, 3);
    EXPECT_FLOAT_EQ(image->alpha, 0.2f);
}

TEST_F(TransitionsTest, AChainKeepsItsScheduleWhateverTheFrameRate) {
    // Six legs of 150 ms at 30 frames a second: done at 900 ms, not a frame later per leg.
    int legs = 0;
    double doneAt = -1;
    std::function<void()> next = [&] {
        if (++legs == 6) return void(doneAt = frameTime);
        // A leg is 4.5 frames long, so it can end between frames. Counting the next leg from the
        // frame it is started on would stretch each one to 5 frames and finish at 1000 ms, outside
        // the tolerance; the time overshot has to be carried into the next leg.
        transitions.start(image, frameTime,
                          {.to = {{Property::Alpha, legs % 2 ? 1.0f : 0.2f}}, .time = 150, .onComplete = next});
    };
    transitions.start(image, 0, {.to = {{Property::Alpha, 0.2f}}, .time = 150, .onComplete = next});
    // The limit of 2000 ends the loop if the chain does not finish; doneAt is then still -1 and
    // the check fails.
    for (frameTime = 0; doneAt < 0 && frameTime < 2000; frameTime += 1000.0 / 30) transitions.step(frameTime);
    EXPECT_NEAR(doneAt, 900, 1000.0 / 30);
}

// Timers on a real scene: the frame-by-frame schedule of callbacks, the control
// operations, the updater's registration rules and the coroutine wait steps.

#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Runtime.h"
#include "framework/timers/TeskTimer.h"
#include "framework/timers/TimerUpdater.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace TeskWorks {
namespace {

// Runs timers on a live in-process runtime and checks in which frame each callback arrives. The
// fixture puts one TimerUpdater into a fresh scene; started timers register with it, and Frames
// then advances the scene step by step while the callbacks set by Record write frame-stamped
// entries into log. A test therefore creates its timer, runs frames, and compares log or the
// timer's own state. The default step of 0.25 s is exact in binary floating point, so the sums
// carry no rounding error and schedules can be compared frame for frame.
class TimerTest : public ::testing::Test {
protected:
    TimerTest()
    {
        engine::Log::SetConsoleOutput(false);
        // The log is shared by the whole process, so messages captured in earlier tests are
        // dropped; an old error could otherwise satisfy a check on the captured text.
        engine::Log::ClearCaptured();
        updater = runtime.CreateObject("Timers").AddComponent<TimerUpdater>();
    }

    void Frames(int count, float seconds = 0.25f)
    {
        for (int i = 0; i < count; ++i) {
            // Counted before the frame runs, so callbacks fired inside RunFrame see the number of
            // the current frame, starting at 1.
            ++frame;
            runtime.RunFrame(seconds);
        }
    }

    // Records "<frame>:<event>" for every callback of the timer.
    void Record(TeskTimer& timer)
    {
        timer.OnDelayComplete([this] { log.push_back(std::to_string(frame) + ":delay"); })
            .OnUpdate([this] { log.push_back(std::to_string(frame) + ":update"); })
            .OnRepeatStepComplete([this] { log.push_back(std::to_string(frame) + ":repeat"); })
            .OnComplete([this] { log.push_back(std::to_string(frame) + ":complete"); });
    }

    int Count(const std::string& event) const
    {
        int n = 0;
        for (const std::string& entry : log) {
            // Compares the part after the colon, so "12:repeat" counts for "repeat" whatever its
            // frame; the comparison adds 0 or 1.
            n += entry.substr(entry.find(':') + 1) == event;
        }
        return n;
    }

    engine::Runtime runtime;
    TimerUpdater* updater = nullptr;
    int frame = 0;
    std::vector<std::string> log;
};

TEST_F(TimerTest, OneSecondTimerWithTwoRepeatsAtQuarterSecondFrames)
{
    TeskTimer timer = TeskTimer::Create(1, 0, 2);
    Record(timer);
    Frames(16);
    // The delay of 0 ends in frame 1 and the cycle counts from frame 2. Frames 2 to 5 gather 4 *
    // 0.25 = 1 s, so frame 6 reports the repeat in place of an update. Frame 6 already counts
    // towards the next cycle, which is why the second repeat comes four frames later and not five.
    const std::vector<std::string> expected{"1:delay",   "2:update",  "3:update",  "4:update",   "5:update",
                                            "6:repeat",  "7:update",  "8:update",  "9:update",   "10:repeat",
                                            "11:update", "12:update", "13:update", "14:complete"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(timer.IsCompleted());
    // Three cycles ran but only two ended in a repeat; the last one ended in completion.
    EXPECT_EQ(timer.CycleCount(), 2);
    EXPECT_TRUE(updater->Timers().empty());
}

TEST_F(TimerTest, UpdateCallbacksAreThrottled)
{
    // Half a second is two frames: what frames 2 and 3 gather is reported in frame 4. What frames
    // 8 and 9 gather would be due in frame 10, where completion takes its place.
    TeskTimer timer = TeskTimer::Create(2, 0, 0, true, 0.5f);
    Record(timer);
    Frames(10);
    // Frames 2..9 are in the cycle; an update comes each time half a second has gathered.
    EXPECT_EQ(log, (std::vector<std::string>{"1:delay", "4:update", "6:update", "8:update", "10:complete"}));
    EXPECT_EQ(Count("complete"), 1);
}

TEST_F(TimerTest, DelayedCallbackComesTheFrameAfterTheDelay)
{
    std::vector<int> calls;
    TeskTimer::DelayedCallback(0.5f, [&] { calls.push_back(frame); });
    Frames(6);
    EXPECT_EQ(calls, std::vector<int>{4});  // the delay ran out during frame 3
}

TEST_F(TimerTest, UnscaledTimersRunWhileTimeStandsStill)
{
    TeskTimer timer = TeskTimer::Create(3, 0, -1, true, 0);
    timer.SetTimeScaleIndependent(true);
    Record(timer);
    // Scaled time stops here, so progress from now on can come only from unscaled time.
    runtime.Clock().timeScale = 0;
    Frames(30, 0.25f);  // 7.5 s of real time
    EXPECT_EQ(log[1], "2:update");
    EXPECT_EQ(Count("repeat"), 2);  // in the frames that begin at 3.25 s and 6.5 s
    EXPECT_TRUE(timer.IsInfiniteRepeat());
    // An endless timer leaves CycleCount at 0 even after its two repeats.
    EXPECT_EQ(timer.CycleCount(), 0);

    TeskTimer scaled = TeskTimer::Create(0.5f, 0);
    Frames(8);
    // Even a delay of 0 is not finished while scaled time stands still.
    EXPECT_FALSE(scaled.IsDelayCompleted());
    EXPECT_EQ(scaled.ElapsedTimeWithDelay(), 0.0f);
}

TEST_F(TimerTest, PauseAndResumeInOneFrameKeepsOneRegistration)
{
    TeskTimer timer = TeskTimer::Create(1, 0);
    // Pause queues a removal request and leaves the timer registered until the next pass. Resume
    // before that pass withdraws the request, so the timer is neither lost nor registered twice.
    timer.Pause();
    EXPECT_EQ(updater->RemoveTimerRequests().size(), 1u);
    timer.Resume();
    EXPECT_TRUE(updater->RemoveTimerRequests().empty());
    EXPECT_EQ(updater->Timers().size(), 1u);
    Frames(1);
    EXPECT_EQ(updater->Timers().size(), 1u);
    EXPECT_TRUE(timer.IsDelayCompleted());

    timer.Pause();
    Frames(4);  // removed at the start of the next pass, before advancing
    EXPECT_TRUE(updater->Timers().empty());
    // Only the first frame counted. The four paused frames add nothing, and after Resume the time
    // goes on from 0.25 to 0.5.
    EXPECT_FLOAT_EQ(timer.ElapsedTime(), 0.25f);
    timer.Resume();
    Frames(1);
    EXPECT_FLOAT_EQ(timer.ElapsedTime(), 0.5f);
}

TEST_F(TimerTest, CompletedTimersStartOnlyThroughRestart)
{
    TeskTimer timer = TeskTimer::Create(0.25f, 0, 1);
    Record(timer);
    Frames(8);
    ASSERT_TRUE(timer.IsCompleted());
    log.clear();
    // Neither call revives a completed timer, so the cleared log must stay empty.
    timer.Start();
    timer.Resume();
    Frames(4);
    EXPECT_TRUE(log.empty());

    // Restart zeroes the state at once, before any frame runs, and then plays the whole schedule
    // again.
    timer.Restart();
    EXPECT_EQ(timer.ElapsedTime(), 0.0f);
    EXPECT_FALSE(timer.IsCompleted());
    Frames(8);
    EXPECT_EQ(Count("repeat"), 1);
    EXPECT_EQ(Count("complete"), 1);

    // Unlike Restart, Reset leaves the timer idle, so the frames that follow do not advance it.
    timer.Reset();
    EXPECT_FALSE(timer.IsStarted());
    EXPECT_FALSE(timer.IsCompleted());
    Frames(2);
    EXPECT_EQ(timer.ElapsedTime(), 0.0f);
}

TEST_F(TimerTest, RepeatCountChangesTakeEffectAtTheNextStart)
{
    TeskTimer timer = TeskTimer::Create(0.25f, 0, 0);
    Record(timer);
    // Create has already started the timer with 0 repeats, so the new count is ignored until
    // Restart.
    timer.SetRepeatCount(3);
    Frames(6);
    EXPECT_EQ(Count("repeat"), 0);
    EXPECT_EQ(Count("complete"), 1);
    timer.Restart();
    Frames(12);
    EXPECT_EQ(Count("repeat"), 3);
    EXPECT_EQ(timer.CycleCount(), 3);
}

TEST_F(TimerTest, TimersStartedDuringThePassWaitForTheNextFrame)
{
    TeskTimer second = TeskTimer::Create(5.0f);
    TeskTimer first = TeskTimer::Create(0.0f, 0.0f);
    // The start happens while the updater is walking its timers; the pass under way must not
    // advance the newcomer.
    first.OnDelayComplete([&] { second.Start(); });
    Frames(1);
    EXPECT_TRUE(second.IsStarted());
    EXPECT_FALSE(second.IsDelayCompleted());
    Frames(1);
    EXPECT_TRUE(second.IsDelayCompleted());
}

TEST_F(TimerTest, AFailingCallbackEndsThatFramesPass)
{
    TeskTimer failing = TeskTimer::Create(5, 0);
    failing.OnDelayComplete([] { throw std::runtime_error("boom"); });
    // Registered after the failing timer and so reached after it: the exception keeps this one
    // from advancing in frame 1. The next frame reaches it, so one failure does not stop the
    // updater for good.
    TeskTimer later = TeskTimer::Create(5, 0);
    Frames(1);
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Error, "boom"));
    EXPECT_FALSE(later.IsDelayCompleted());
    Frames(1);
    EXPECT_TRUE(later.IsDelayCompleted());
}

TEST_F(TimerTest, WaitStepsForCoroutines)
{
    TeskTimer forever = TeskTimer::Create(3, 0, -1);
    engine::Coroutine foreverStep = updater->StartRoutine(forever.WaitForComplete());
    Frames(1);
    EXPECT_TRUE(foreverStep.IsDone());  // never waits for a timer that repeats forever

    // Both timers start before frame 2: the 0.5 s delay and the 0.25 s cycle both end in
    // frame 4, and each step waits one frame more.
    TeskTimer delayed = TeskTimer::Create(1, 0.5f);
    engine::Coroutine delayStep = updater->StartRoutine(delayed.WaitForDelayComplete());
    TeskTimer once = TeskTimer::Create(0.25f, 0);
    engine::Coroutine completeStep = updater->StartRoutine(once.WaitForComplete());
    Frames(2);
    EXPECT_FALSE(delayed.IsDelayCompleted());
    EXPECT_FALSE(once.IsCompleted());
    Frames(1);
    EXPECT_TRUE(delayed.IsDelayCompleted());
    EXPECT_TRUE(once.IsCompleted());
    EXPECT_FALSE(delayStep.IsDone());
    EXPECT_FALSE(completeStep.IsDone());
    Frames(1);
    EXPECT_TRUE(delayStep.IsDone());
    EXPECT_TRUE(completeStep.IsDone());

    // A coroutine can await the step.
    bool resumed = false;
    // The step and the flag are passed as parameters because parameters are copied into the
    // coroutine's own frame, while captures would stay in the lambda object.
    auto waiter = [](engine::Coroutine step, bool* done) -> engine::Coroutine {
        co_await step;
        *done = true;
    };
    updater->StartRoutine(waiter(TeskTimer::Create(0.25f, 0).WaitForComplete(), &resumed));
    Frames(6);
    EXPECT_TRUE(resumed);
}

TEST_F(TimerTest, WithoutAnUpdaterTimersStandStill)
{
    // The updater pointer must not be used after this, since its owner is destroyed.
    runtime.Destroy(updater->Owner());
    Frames(1);
    TeskTimer timer = TeskTimer::Create(1, 0);
    EXPECT_TRUE(timer.IsStarted());
    Frames(4);
    EXPECT_FALSE(timer.IsDelayCompleted());
}

TEST_F(TimerTest, PropertiesTextAndAuthoring)
{
    TeskTimer timer(2.0f, 1.0f, 0, 0, false);
    timer.SetName("spawn");
    EXPECT_EQ(timer.ToString(), "Name: spawn IsStarted: False  IsCompleted: False ElapsedTime:0");
    EXPECT_EQ(timer.NormalizedElapsedTime(), 0.0f);
    timer.Start();
    Frames(7);  // 1.75 s: the delay is over and 0.5 s of the cycle has run
    EXPECT_FLOAT_EQ(timer.ElapsedTimeWithDelay(), 1.75f);
    // 1.75 s less the 1 s delay. The frame that ends the delay counts here although the cycle
    // begins one frame later; 0.75 / 2 then gives 0.375, and 2 - 0.75 leaves 1.25.
    EXPECT_FLOAT_EQ(timer.ElapsedTime(), 0.75f);
    EXPECT_FLOAT_EQ(timer.NormalizedElapsedTime(), 0.375f);
    EXPECT_FLOAT_EQ(timer.LeftTime(), 1.25f);
    EXPECT_EQ(timer.ToString(), "Name: spawn IsStarted: True  IsCompleted: False ElapsedTime:0.75");
    timer.AddInterval(1).SetDelay(0);
    EXPECT_EQ(timer.Interval(), 3.0f);

    TeskTimer instant = TeskTimer::Create(0.0f, 0.5f);
    // With an interval of 0 a plain division would be 0 / 0, so the value is 0 until the delay is
    // over and 1 from then on.
    EXPECT_EQ(instant.NormalizedElapsedTime(), 0.0f);
    Frames(3);
    EXPECT_EQ(instant.NormalizedElapsedTime(), 1.0f);

    // Copies are the same timer.
    TeskTimer copy = timer;
    copy.SetName("renamed");
    EXPECT_EQ(timer.Name(), "renamed");
    EXPECT_TRUE(copy == timer);
    EXPECT_FALSE(copy == instant);

    // Authored in content like any record.
    TeskTimer authored;
    engine::NoReferenceContext context;
    engine::FieldCodec<TeskTimer>::Read(engine::Json::parse(R"({"_interval": 1.5, "_delay": 0.25, "_repeatCount": -1,
                               "_intervalRange": {"min": 1, "max": 2}, "_useIntervalRange": true})"),
                                        authored, context);
    // Read before Start, the interval is the authored 1.5 even though the range is switched on.
    EXPECT_EQ(authored.Interval(), 1.5f);
    authored.Start();
    EXPECT_TRUE(authored.IsInfiniteRepeat());
}

TEST_F(TimerTest, RandomIntervalsAreDrawnAgainAfterEachRepeat)
{
    TeskTimer timer = TeskTimer::Create(FloatRange(0.5f, 1.5f), 0, -1);
    std::vector<float> intervals{timer.Interval()};
    timer.OnRepeatStepComplete([&] { intervals.push_back(timer.Interval()); });
    Frames(60);
    // Even if each draw were 1.5 s, a cycle would take six frames, so 60 frames leave room for
    // well over five entries.
    ASSERT_GT(intervals.size(), 5u);
    bool varied = false;
    for (float interval : intervals) {
        EXPECT_GE(interval, 0.5f);
        EXPECT_LE(interval, 1.5f);
        varied = varied || interval != intervals[0];
    }
    EXPECT_TRUE(varied);
    timer.Pause();
}

}  // namespace
}  // namespace TeskWorks

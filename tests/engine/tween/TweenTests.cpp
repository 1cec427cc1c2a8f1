// Tweens on a simulated clock: loops, yoyo, reusable tweens, kill by target, targets that
// die, real-time delayed calls, easing end points.

#include "engine/core/Log.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

// One fixed step for all the tests, so tween times are counted in frames and not measured on a
// real clock.
constexpr float kFrame = 1.0f / 60.0f;

// Gives each test its own runtime and a plain float to animate. Nothing moves until a test runs
// frames, so a test can place its checks at exact simulated times.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() : runtime(RuntimeSettings{FLINGKEEP_FIXTURES_DIR})
    {
        Log::SetConsoleOutput(false);
        // Some tests count captured errors, so messages left by an earlier test must not be in the
        // count.
        Log::ClearCaptured();
    }

    // Turns seconds into whole frames, rounding to the nearest: 0.25 s gives 15.5, cut to 15
    // frames. Without the added half, a product just under a whole number would lose a frame.
    void RunSeconds(float seconds)
    {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) runtime.RunFrame(kFrame);
    }

    // Tweens the fixture's own float through a getter and a setter. No target is set, so killing
    // by target doesn't reach these tweens. Inside the fixture this name hides the slider shortcut
    // of the same name.
    TweenOf<float> TweenValue(float end, float duration)
    {
        return Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }

    Runtime runtime;
    float value = 0;
};

TEST_F(TweenTest, YoyoWithTwoLoopsGoesThereAndBackToTheStart)
{
    SceneObject& object = runtime.CreateObject("Text");
    int completions = 0;
    int steps = 0;
    Tween tween = TweenScale(object.GetTransform(), 1.3f, 0.5f)
                      .SetLoops(2, LoopType::Yoyo)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completions; });

    // This is exactly the first leg. A finished loop raises the step callback, while completion
    // waits for the last loop.
    RunSeconds(0.5f);
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.3f, 1e-4f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(completions, 0);
    RunSeconds(0.25f);
    const float halfwayBack = object.GetTransform().LocalScale().x;
    // Only bounds are checked on the way back, since the test sets no ease and so fixes no exact
    // midpoint.
    EXPECT_GT(halfwayBack, 1.0f);
    EXPECT_LT(halfwayBack, 1.3f);
    RunSeconds(0.25f);
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive()) << "auto-kill ends a completed tween";
    // A handle to an ended tween is safe to use.
    tween.Restart();
    tween.SetEase(Ease::InBack).Kill(true);
    // Killing with completion on a handle whose tween has ended must not raise the completion
    // callback a second time.
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndlessYoyoKeepsGoing)
{
    int steps = 0;
    Tween tween =
        TweenValue(1.0f, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    float lowest = 1;
    float highest = 0;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        runtime.RunFrame(kFrame);
        // Samples only the frames after 8 s, to show that late loops still swing fully. The
        // remaining 119 frames, nearly 2 s, cover more than one round trip of 1.6 s.
        if (frame > 60 * 8) {
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
    }
    EXPECT_TRUE(tween.IsPlaying());
    // 10 / 0.8 is 12.5, so twelve legs are finished and the thirteenth is half done.
    EXPECT_EQ(steps, 12);  // 10 s of 0.8 s loops
    EXPECT_LT(lowest, 0.05f);
    EXPECT_GT(highest, 0.95f);
    tween.Complete();  // no effect on endless loops
    EXPECT_TRUE(tween.IsPlaying());
}

TEST_F(TweenTest, JoinedSequenceStepRunsInParallelAndTheSequenceEndsAfterBoth)
{
    SceneObject& coin = runtime.CreateObject("Coin");
    Transform& t = coin.GetTransform();
    std::vector<std::string> order;
    // The move and the joined scale both run from 0 to 0.8 s, the interval lasts until 1.0 s, and
    // the callback sits at the very end, just before completion.
    Tweens::NewSequence()
        .Append(TweenLocalMove(t, Vector3(4, 0, 0), 0.8f).SetEase(Ease::OutCubic))
        .Join(TweenScale(t, 0.5f, 0.8f).SetEase(Ease::OutCubic))
        .AppendInterval(0.2f)
        .AppendCallback([&] { order.push_back("callback"); })
        .OnComplete([&] { order.push_back("complete"); });

    RunSeconds(0.4f);
    // Half the time with OutCubic is 1 - 0.5³ = 0.875 of the way: x is near 3.5 and the scale near
    // 0.56, well past the limits checked here.
    EXPECT_GT(t.LocalPosition().x, 2.0f) << "the move has been running";
    EXPECT_LT(t.LocalScale().x, 0.75f) << "the joined scale runs at the same time";
    RunSeconds(0.4f);
    EXPECT_NEAR(t.LocalPosition().x, 4.0f, 1e-4f);
    EXPECT_NEAR(t.LocalScale().x, 0.5f, 1e-4f);
    // Both tweens are done at 0.8 s, but the interval holds the callback back for another 0.2 s.
    EXPECT_TRUE(order.empty());
    RunSeconds(0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "complete"}));
}

TEST_F(TweenTest, LoopingSequencesReplayTheirItemsEachLoop)
{
    // In each 1 s loop the tween fills the second half, from 0.5 to 1.0 s, and the callback comes
    // after it at 1.0 s. Both loop types share the checks of the first loop and part ways in the
    // second.
    for (const LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        // The restart run leaves the value at 1, so it has to be put back before the yoyo run.
        value = 0;
        std::vector<float> seenAtCallback;
        int steps = 0;
        bool complete = false;
        Tweens::NewSequence()
            .AppendInterval(0.5f)
            .Insert(0.5f, TweenValue(1.0f, 0.5f).SetEase(Ease::Linear))
            .AppendCallback([&] { seenAtCallback.push_back(value); })
            .SetLoops(2, type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { complete = true; });
        RunSeconds(0.25f);
        EXPECT_FLOAT_EQ(value, 0.0f) << "the inserted tween waits for its time";
        RunSeconds(0.5f);
        EXPECT_NEAR(value, 0.5f, 0.02f);
        RunSeconds(0.25f);
        EXPECT_EQ(steps, 1);
        RunSeconds(0.25f);
        // This is 1.25 s in. Restart is 0.25 s into its second loop, before the tween's time; the
        // yoyo is running backwards and stands at 0.75 s, the middle of the tween.
        if (type == LoopType::Restart) {
            EXPECT_FLOAT_EQ(value, 0.0f) << "the second loop starts over and waits for the tween's time";
        } else {
            EXPECT_NEAR(value, 0.5f, 0.02f) << "the yoyo plays the tween backwards first";
        }
        RunSeconds(0.25f);
        // At 1.5 s both types meet at 0: restart is about to begin the tween again, and the yoyo
        // has just finished undoing it.
        EXPECT_NEAR(value, 0.0f, 0.02f);
        RunSeconds(0.5f);
        EXPECT_TRUE(complete);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(seenAtCallback.size(), type == LoopType::Restart ? 2u : 1u)
            << "restart passes the end callback in each loop; the yoyo turns at it once";
        EXPECT_NEAR(value, type == LoopType::Restart ? 1.0f : 0.0f, 1e-5f);
    }
}

TEST_F(TweenTest, RealTimeDelayedCallFiresWhileTheTimeScaleIsZero)
{
    int scaledCalls = 0;
    int realCalls = 0;
    Tweens::DelayedCall(0.2f, [&] { ++scaledCalls; });
    Tweens::DelayedCall(
        0.2f, [&] { ++realCalls; }, /*realTime*/ true);
    Time::SetTimeScale(0);
    RunSeconds(0.1f);
    EXPECT_EQ(realCalls, 0);
    // Brings the real time to 0.25 s, past the 0.2 s delay, while no scaled time has gone by.
    RunSeconds(0.15f);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(scaledCalls, 0) << "scaled time stands still";
    Time::SetTimeScale(1);
    // The scaled call starts its wait from nothing here, so it needs its full 0.2 s. The real-time
    // call must not fire again.
    RunSeconds(0.25f);
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_EQ(realCalls, 1);
}

TEST_F(TweenTest, ReusableTweenRestartedWithNewValuesStartsFromTheNewStart)
{
    SceneObject& label = runtime.CreateObject("Label");
    Transform& t = label.GetTransform();
    t.SetLocalScale(Vector3(2, 2, 2));
    // Two legs of 0.2 s take 0.4 s, so the 0.5 s run below sees the whole yoyo. With auto-kill on,
    // the handle would be dead by then and could not be restarted.
    TweenOf<Vector3> pop =
        TweenScale(t, Vector3(1.25f, 1.25f, 1.25f), 0.2f).SetLoops(2, LoopType::Yoyo).SetAutoKill(false);
    RunSeconds(0.5f);
    ASSERT_TRUE(pop.IsActive()) << "auto-kill off keeps the tween";
    EXPECT_TRUE(pop.IsComplete());
    EXPECT_NEAR(t.LocalScale().x, 2.0f, 1e-4f) << "the first run started from the scale it found";

    // Replaces the start value of 2 that the first run picked up, so the restart plays from 1 to
    // 1.25.
    pop.ChangeValues(Vector3::One(), Vector3(1.25f, 1.25f, 1.25f), 0.2f);
    pop.Restart();
    EXPECT_NEAR(t.LocalScale().x, 1.0f, 1e-4f) << "restart shows the new start at once";
    runtime.RunFrame(kFrame);
    EXPECT_GT(t.LocalScale().x, 1.0f);
    EXPECT_LT(t.LocalScale().x, 1.25f);
    RunSeconds(0.5f);
    EXPECT_NEAR(t.LocalScale().x, 1.0f, 1e-4f) << "yoyo back to the new start";
}

TEST_F(TweenTest, KillingATargetsTweensStopsThemWithoutCompleting)
{
    SceneObject& bar = runtime.CreateObject("Bar");
    Transform& t = bar.GetTransform();
    int completions = 0;
    Tween move = TweenLocalMove(t, Vector3(10, 0, 0), 1.0f).OnComplete([&] { ++completions; });
    // The sequence is given no target itself; it is found through the scale tween it holds.
    Sequence show = Tweens::NewSequence().Append(TweenScale(t, 2.0f, 1.0f)).OnComplete([&] { ++completions; });
    Tween other = TweenValue(1.0f, 1.0f).OnComplete([&] { ++completions; });
    RunSeconds(0.5f);
    // Read before the kill, so that any later movement shows up as a difference.
    const float x = t.LocalPosition().x;

    EXPECT_EQ(Tweens::KillTarget(t), 2) << "the sequence holding a tween of the transform counts";
    // Takes the clock to 1.5 s, past the 1 s length of all three, so a tween that had survived the
    // kill would have completed by now.
    RunSeconds(1.0f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(show.IsActive());
    EXPECT_FLOAT_EQ(t.LocalPosition().x, x) << "killed where it was";
    EXPECT_EQ(completions, 1) << "only the unrelated tween completed";

    Tween again = TweenLocalMove(t, Vector3(0, 0, 0), 1.0f).OnComplete([&] { ++completions; });
    // No frame runs between the start and this call: completing on kill must itself put the
    // transform at its end value and raise the callback.
    Tweens::KillTarget(t, /*complete*/ true);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.0f);
    EXPECT_EQ(completions, 2);
}

// A tween target whose members are reached from callbacks. The counter belongs to the test and
// outlives the component; it must be set before a callback runs, since it starts as null.
class Flasher : public Component {
public:
    int* calls = nullptr;
    float level = 0;
};

TEST_F(TweenTest, TweenWhoseTargetIsDestroyedNeverCallsBack)
{
    int calls = 0;
    SceneObject& enemy = runtime.CreateObject("Enemy");
    Flasher* flasher = enemy.AddComponent<Flasher>();
    flasher->calls = &calls;
    auto bump = [flasher] { ++*flasher->calls; };  // would touch freed memory after destruction
    Tweens::To<float>([flasher] { return flasher->level; }, [flasher](float v) { flasher->level = v; }, 1.0f, 1.0f)
        .SetTarget(*flasher)
        .OnUpdate(bump)
        .OnComplete(bump)
        .OnKill(bump);
    // This sequence is tied to the enemy only through the transform of its inner tween, whereas
    // the delayed call below names its target itself.
    Tweens::NewSequence().Append(TweenScale(enemy.GetTransform(), 2.0f, 1.0f)).AppendCallback(bump).OnComplete(bump);
    Tweens::DelayedCall(0.5f, bump, true).SetTarget(*flasher);
    runtime.RunFrame(kFrame);
    // Proves that the callbacks do run while the target lives; otherwise an unchanged count later
    // would mean nothing.
    const int before = calls;
    EXPECT_GT(before, 0);

    runtime.Destroy(enemy);
    runtime.RunFrame(kFrame);  // destroyed at the end of this frame
    // Read after the frame that destroys the enemy, because callbacks during that frame may still
    // count.
    const int atDestruction = calls;
    // Two seconds outlast every tween and delay started above, so each of them would have had its
    // chance to fire.
    RunSeconds(2.0f);
    EXPECT_EQ(calls, atDestruction);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Exceptions thrown in callbacks end up in the log as errors, so the count also has to stay at
    // zero.
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 0);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds)
{
    value = 5;
    TweenValue(10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    RunSeconds(0.25f);
    value = 8;  // changed while the tween waits
    RunSeconds(0.25f);
    RunSeconds(0.5f);
    // 8 + (10 - 8) * 0.5 = 9, whereas a start value read at creation would give 7.5.
    EXPECT_NEAR(value, 9.0f, 0.05f) << "halfway from 8, not from 5";
}

TEST_F(TweenTest, ManualTweensMoveOnlyThroughManualUpdate)
{
    Tween tween = TweenValue(1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateMode::Manual);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    // The tween follows the first argument: 0.25 s of a 1 s linear tween gives 0.25, where the
    // second would give 0.5.
    Tweens::ManualUpdate(0.25f, 0.5f);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    tween.Kill();
    Tweens::ManualUpdate(0.25f, 0.5f);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
}

TEST_F(TweenTest, SpeedBasedAndRelativeTweens)
{
    value = 2;
    TweenValue(6.0f, 4.0f).SetSpeedBased().SetEase(Ease::Linear);  // 4 units at 4 per second
    RunSeconds(0.5f);
    // At 4 units per second, half a second adds 2 to the start of 2. Read as a duration, the 4
    // would give only 2.5 here.
    EXPECT_NEAR(value, 4.0f, 0.05f);
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(value, 6.0f);

    SceneObject& bobber = runtime.CreateObject("Bobber");
    bobber.GetTransform().SetLocalPosition(Vector3(1, 1, 0));
    // The end value is an offset from where the object stands, so (1, 1, 0) goes to (1, 1, 1) and
    // back.
    TweenLocalMove(bobber.GetTransform(), Vector3(0, 0, 1), 0.6f).SetRelative().SetLoops(2, LoopType::Yoyo);
    RunSeconds(0.6f);
    EXPECT_NEAR(bobber.GetTransform().LocalPosition().z, 1.0f, 1e-4f);
    RunSeconds(0.6f);
    EXPECT_NEAR(bobber.GetTransform().LocalPosition().z, 0.0f, 1e-4f);
}

TEST_F(TweenTest, ExceptionInACallbackIsLoggedAndTheTweenGoesOn)
{
    int completions = 0;
    TweenValue(1.0f, 0.1f).OnUpdate([] { throw std::runtime_error("boom"); }).OnComplete([&] { ++completions; });
    RunSeconds(0.2f);
    // The callback throws on each update, so the number of errors depends on the number of frames;
    // one is enough to show that they are logged.
    EXPECT_GT(Log::CountCaptured(LogLevel::Error), 0);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST(EaseTest, EveryCurveRunsFromZeroToOne)
{
    // Goes through the enum's name table, so a curve added there is checked without changing this
    // test.
    for (const auto& [name, ease] : EnumNames<Ease>::Values()) {
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-5f) << name;
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-5f) << name;
    }
    // The two quads mirror each other: 1 - (1 - 0.5)² = 0.75 and 0.5² = 0.25.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_NEAR(Easing::Evaluate(Ease::InOutCubic, 0.5f), 0.5f, 1e-6f);
    // The back curves leave the range 0 to 1 between their end points, so users of an eased value
    // can't count on it staying inside.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.0f) << "back overshoots";
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f), 1.0f);
}

}  // namespace

// The application in the background: while it is paused or without the focus no frame of
// the game runs (hooks, physics, coroutines, tweens, the game's clock), real time goes on,
// and the first frame after the return makes up nothing of the time away.

#include "SceneTestSupport.h"

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInputSource.h"
#include "engine/platform/Application.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace scenetest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts its frames and physics steps, runs a coroutine that counts the waits it ends,
// and writes down the real time at each application notification.
class Counter : public engine::Component {
public:
    void OnStart() override { StartRoutine(CountWaits()); }
    void OnFrame() override { ++frames; }
    void OnPhysicsStep() override { ++steps; }
    void OnAppPause(bool paused) override { noticed.push_back(engine::Time::RealTime()); }
    void OnAppFocus(bool focused) override { noticed.push_back(engine::Time::RealTime()); }

    engine::Coroutine CountWaits()
    {
        for (;;) {
            co_await engine::Wait::Seconds(0.5f);
            ++waits;
            co_await engine::Wait::RealSeconds(0.5f);
            ++waits;
        }
    }

    int frames = 0;
    int steps = 0;
    int waits = 0;
    std::vector<float> noticed;
};

class ApplicationBackgroundTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        counter = runtime->CreateObject("Counter").AddComponent<Counter>();
        engine::Tweens::To<float>([this] { return tweened; }, [this](float v) { tweened = v; }, 100.0f, 100.0f)
            .SetEase(engine::Ease::Linear);
    }

    Counter* counter = nullptr;
    float tweened = 0;
};

TEST_F(ApplicationBackgroundTest, NothingOfTheGameRunsInTheBackgroundAndTheReturnMakesUpNothing)
{
    Frames(45);  // 0.75 s: between the coroutine's waits
    ASSERT_EQ(counter->frames, 45);
    ASSERT_EQ(counter->waits, 1);
    const int steps = counter->steps;
    const int waits = counter->waits;
    const float tweenedBefore = tweened;

    runtime->NotifyApplicationPause(true);
    EXPECT_TRUE(runtime->IsInBackground());
    EXPECT_TRUE(engine::Application::IsInBackground());
    Frames(6000);  // 100 s away
    EXPECT_EQ(counter->frames, 45);
    EXPECT_EQ(counter->steps, steps);
    EXPECT_EQ(counter->waits, waits);
    EXPECT_EQ(tweened, tweenedBefore);
    EXPECT_EQ(engine::Time::FrameCount(), 45);
    EXPECT_NEAR(engine::Time::TimeSinceStart(), 0.75f, 1e-4f);
    EXPECT_NEAR(engine::Time::UnscaledTime(), 0.75f, 1e-4f);
    EXPECT_NEAR(engine::Time::RealTime(), 100.75f, 1e-2f);  // the real clock goes on
    EXPECT_EQ(runtime->Clock().hostFrames, 6045);

    runtime->NotifyApplicationPause(false);
    EXPECT_FALSE(runtime->IsInBackground());
    Frames(1);
    EXPECT_EQ(counter->frames, 46);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), kFrame);  // one frame's length, no catching up
    EXPECT_NEAR(engine::Time::UnscaledTime(), 0.75f + kFrame, 1e-4f);
    EXPECT_NEAR(tweened, tweenedBefore + kFrame, 1e-3f);
    EXPECT_LE(counter->steps, steps + 1);
    EXPECT_EQ(counter->waits, waits);
}

TEST_F(ApplicationBackgroundTest, PauseAndFocusEachKeepTheApplicationInTheBackgroundUntilBothAreBack)
{
    using Step = void (*)(engine::Runtime&);
    const Step pause = [](engine::Runtime& r) { r.NotifyApplicationPause(true); };
    const Step resume = [](engine::Runtime& r) { r.NotifyApplicationPause(false); };
    const Step loseFocus = [](engine::Runtime& r) { r.NotifyApplicationFocus(false); };
    const Step gainFocus = [](engine::Runtime& r) { r.NotifyApplicationFocus(true); };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool inBackground;
    };
    const Case cases[] = {
        {"paused", {pause}, true},
        {"focus lost", {loseFocus}, true},
        {"paused and focus lost, then resumed", {pause, loseFocus, resume}, true},
        {"paused and focus lost, then focus back", {pause, loseFocus, gainFocus}, true},
        {"paused and focus lost, then both back", {pause, loseFocus, gainFocus, resume}, false},
        {"focus lost and back", {loseFocus, gainFocus}, false},
        {"a resume without a pause", {resume}, false},
    };
    for (const Case& c : cases) {
        runtime.reset();
        SetUp();
        for (const Step step : c.steps) step(*runtime);
        Frames(10);
        EXPECT_EQ(runtime->IsInBackground(), c.inBackground) << c.name;
        EXPECT_EQ(counter->frames, c.inBackground ? 0 : 10) << c.name;
    }
}

TEST_F(ApplicationBackgroundTest, AScriptedPauseStopsTheFrameItComesWithAndAResumeLetsItsFrameRun)
{
    runtime->Input().AddSource(engine::ScriptInputSource::LoadString(
        R"({"events": [{"frame": 10, "type": "pause"}, {"frame": 20, "type": "resume"}]})"));
    Frames(9);
    EXPECT_EQ(counter->frames, 9);
    Frames(1);  // the pause comes with turn 10: no frame runs in it
    EXPECT_EQ(counter->frames, 9);
    EXPECT_TRUE(runtime->IsInBackground());
    Frames(9);
    EXPECT_EQ(counter->frames, 9);
    Frames(1);  // the resume comes with turn 20, whose frame runs
    EXPECT_EQ(counter->frames, 10);
    Frames(10);
    EXPECT_EQ(counter->frames, 20);
    EXPECT_EQ(engine::Time::FrameCount(), 20);
    EXPECT_EQ(runtime->Clock().hostFrames, 30);
    EXPECT_NEAR(engine::Time::RealTime(), 30 * kFrame, 1e-4f);
}

TEST_F(ApplicationBackgroundTest, ANotificationBetweenFramesIsHeardAtTheRealTimeItCameAt)
{
    double hostSeconds = 0;
    runtime->SetRealTimeSource([&hostSeconds] { return hostSeconds; });
    for (int i = 0; i < 60; ++i) {
        hostSeconds += kFrame;
        runtime->RunFrame(kFrame);
    }
    hostSeconds = 5.0;  // the host's clock moved on since the last frame
    runtime->NotifyApplicationPause(true);
    hostSeconds = 195.0;
    runtime->NotifyApplicationFocus(false);
    ASSERT_EQ(counter->noticed.size(), 2u);
    EXPECT_FLOAT_EQ(counter->noticed[0], 5.0f);
    EXPECT_FLOAT_EQ(counter->noticed[1], 195.0f);
}

}  // namespace
}  // namespace scenetest

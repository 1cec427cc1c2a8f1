/*
 * Runs coroutines on a component frame by frame and checks on which frame each one resumes, stops
 * or fails. Host's routines append a label and the frame number to `steps`, so a test can compare
 * both order and timing. StartRoutine runs a routine at once up to its first wait, and Frames then
 * drives the rest. The expected counts rest on 60 frames to the second.
 */
#include "SceneTestSupport.h"

#include "engine/scene/Coroutine.h"

using namespace scenetest;
using engine::Coroutine;
using engine::Wait;

namespace {

struct Flag {
    bool waiting = true;
    bool IsWaiting() const { return waiting; }
};

struct Host : engine::Component {
    std::vector<std::string> steps;
    int Frame() const { return engine::Time::FrameCount(); }
    void Mark(const std::string& what) { steps.push_back(what + "@" + std::to_string(Frame())); }

    Coroutine Child()
    {
        Mark("child-start");
        co_await Wait::NextFrame();
        Mark("child-end");
    }
    // `condition` is a raw pointer read on later frames, so the caller's bool must outlive the
    // Until wait. The flag is shared, so the routine's copy keeps it alive.
    Coroutine Everything(std::shared_ptr<Flag> flag, bool* condition)
    {
        Mark("start");
        co_await Wait::NextFrame();
        Mark("next-frame");
        co_await Wait::Seconds(0.1f);
        Mark("seconds");
        co_await Wait::Until([condition] { return *condition; });
        Mark("until");
        co_await Child();
        Mark("after-child");
        struct Proxy {
            std::shared_ptr<Flag> f;
            bool IsWaiting() const { return f->IsWaiting(); }
        };
        // The temporary lives in the coroutine's frame until the await ends, so its shared_ptr
        // must survive each suspended frame and be released once.
        co_await Proxy{flag};  // a temporary with a destructor, awaited directly
        Mark("wait-object");
    }
    Coroutine Forever()
    {
        // Marks before it waits, so a start followed by n frames leaves n + 1 ticks.
        for (;;) {
            Mark("tick");
            co_await Wait::NextFrame();
        }
    }
    Coroutine Failing()
    {
        // Waiting first makes the throw happen during a later frame, not inside StartRoutine.
        co_await Wait::NextFrame();
        throw std::runtime_error("routine failed");
    }
};

}  // namespace

TEST_F(SceneTest, CoroutineAwaitsEveryKindOfWait)
{
    auto* host = runtime->CreateObject("Host").AddComponent<Host>();
    auto flag = std::make_shared<Flag>();
    bool condition = false;
    Frames(1);
    host->StartRoutine(host->Everything(flag, &condition));  // runs to its first wait now
    Frames(1);  // frame 2: next-frame
    Frames(6);  // 0.1 s later: frame 8
    // Frames 9 to 11 pass with the condition still false, and no step may appear.
    Frames(3);
    condition = true;
    Frames(1);  // frame 12: until, child starts
    // The child ends on 13, its parent resumes one frame later on 14, and the flag then holds it
    // through 15.
    Frames(3);
    flag->waiting = false;
    Frames(2);

    const std::vector<std::string> expected = {"start@1",        "next-frame@2", "seconds@8",      "until@12",
                                               "child-start@12", "child-end@13", "after-child@14", "wait-object@16"};
    EXPECT_EQ(host->steps, expected);
}

TEST_F(SceneTest, StoppingDeactivatingOrDestroyingEndsCoroutines)
{
    engine::SceneObject& object = runtime->CreateObject("Host");
    auto* host = object.AddComponent<Host>();
    host->StartRoutine(host->Forever());
    Frames(2);
    host->StopAllRoutines();
    Frames(2);
    EXPECT_EQ(host->steps.size(), 3u);  // start + two frames

    host->StartRoutine(host->Forever());
    // The start has already made the fourth tick; switching the object back on must not revive the
    // routine.
    object.SetActive(false);
    Frames(2);
    object.SetActive(true);
    Frames(2);
    EXPECT_EQ(host->steps.size(), 4u);  // the restarted one ran once and was stopped

    host->StartRoutine(host->Forever());
    runtime->Destroy(object);
    Frames(3);  // no crash, no call into the destroyed component
}

TEST_F(SceneTest, ExceptionInCoroutineIsLoggedAndOthersGoOn)
{
    auto* host = runtime->CreateObject("Host").AddComponent<Host>();
    host->StartRoutine(host->Failing());
    host->StartRoutine(host->Forever());
    Frames(3);
    EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Error), 1);
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Error, "routine failed"));
    // One tick at the start and three from the frames: the other routine's exception cost this one
    // nothing.
    EXPECT_EQ(host->steps.size(), 4u);
}

TEST_F(SceneTest, RealSecondsIgnoreTheTimeScale)
{
    struct Timer : engine::Component {
        bool done = false;
        Coroutine Run()
        {
            co_await Wait::RealSeconds(0.5f);
            done = true;
        }
    };
    auto* timer = runtime->CreateObject("T").AddComponent<Timer>();
    engine::Time::SetTimeScale(0);
    timer->StartRoutine(timer->Run());
    // 29 frames are about 0.483 s, just short of the wait; the 30th reaches 0.5 s.
    Frames(29);
    EXPECT_FALSE(timer->done);
    Frames(1);
    EXPECT_TRUE(timer->done);
}

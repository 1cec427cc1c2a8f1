#include "SceneTestSupport.h"

#include <vector>

using namespace scenetest;
using engine::SceneObject;

namespace {
// Each link's OnDestroy makes the next link and destroys it at once: a chain of destructions.
class ChainLink : public engine::Component {
public:
    void OnDestroy() override
    {
        ++destroyed;
        if (remaining <= 0) return;
        SceneObject& next = GetRuntime().CreateObject("Link");
        next.AddComponent<ChainLink>()->remaining = remaining - 1;
        GetRuntime().Destroy(next);
    }
    int remaining = 0;
    static inline int destroyed = 0;
};
}  // namespace

TEST_F(SceneTest, HooksOfASmallHierarchyRunInTheDocumentedOrder)
{
    SceneObject& parent = runtime->CreateObject("Parent");
    auto* p = parent.AddComponent<Recorder>();
    SceneObject& child = runtime->CreateObject("Child", &parent);
    auto* c = child.AddComponent<Recorder>();
    SceneObject& sleeper = runtime->CreateObject("Sleeper", &parent);
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>();  // created only when first active
    p->recordFrames = c->recordFrames = true;
    p->recordSteps = true;

    Frames(1);  // 1/60 s: no physics step yet
    sleeper.SetActive(true);
    Frames(1);  // 2/60 s: still below 0.02 s... accumulated 0.0333 → one step
    runtime->Destroy(parent);
    Frames(1);

    const std::vector<std::string> expected = {
        "Parent.OnCreate", "Parent.OnEnable", "Child.OnCreate", "Child.OnEnable",
        // frame 1
        "Parent.OnStart", "Child.OnStart", "Parent.OnFrame", "Child.OnFrame", "Parent.OnLateFrame", "Child.OnLateFrame",
        // activation between frames
        "Sleeper.OnCreate", "Sleeper.OnEnable",
        // frame 2: pending start, then the first physics step, then the frame
        "Sleeper.OnStart", "Parent.OnPhysicsStep", "Parent.OnFrame", "Child.OnFrame", "Parent.OnLateFrame",
        "Child.OnLateFrame",
        // frame 3: the frame runs, then the destruction at its end (parent first, hierarchy order)
        "Parent.OnPhysicsStep", "Parent.OnFrame", "Child.OnFrame", "Parent.OnLateFrame", "Child.OnLateFrame",
        "Parent.OnDisable", "Parent.OnDestroy", "Child.OnDisable", "Child.OnDestroy", "Sleeper.OnDisable",
        "Sleeper.OnDestroy"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(SceneTest, DisabledComponentIsCreatedButNotStartedUntilEnabled)
{
    SceneObject& object = runtime->CreateObject("A");
    auto* r = object.AddComponent<Recorder>();
    r->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.OnCreate", "A.OnEnable", "A.OnDisable"}));
    Journal().clear();
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.OnEnable", "A.OnStart"}));
}

TEST_F(SceneTest, FrameHooksReachEveryComponentWhoseClassHasThem)
{
    // A class without frame hooks, and one derived from it that has one: what is learnt
    // about the first (its components stop being offered the hooks, even ones that were
    // never started) must not keep the second's components from theirs.
    struct Plain : engine::Component {};
    struct Ticking : Plain {
        void OnFrame() override { Journal().push_back(Owner().Name() + ".OnFrame"); }
    };
    auto ticking = [&](const char* name) -> SceneObject& {
        SceneObject& o = runtime->CreateObject(name);
        o.AddComponent<Ticking>();
        return o;
    };
    SceneObject& sleeper = runtime->CreateObject("Sleeper");
    sleeper.SetActive(false);
    sleeper.AddComponent<Ticking>();
    SceneObject& asleep = runtime->CreateObject("Asleep");
    asleep.SetActive(false);
    for (int i = 0; i < 12; ++i) asleep.AddComponent<Plain>();
    ticking("A");
    SceneObject& b = ticking("B");
    runtime->CreateObject("Awake").AddComponent<Plain>();
    Frames(2);  // Plain's defaults are met in the first frame; its listed components go at its end
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.OnFrame", "B.OnFrame", "A.OnFrame", "B.OnFrame"}));

    Journal().clear();
    for (int i = 0; i < 3; ++i) runtime->CreateObject("Later").AddComponent<Plain>();
    ticking("C");
    sleeper.SetActive(true);
    runtime->Destroy(b);
    Frames(1);  // B still runs in the frame it is destroyed in
    asleep.SetActive(true);
    Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Sleeper.OnFrame", "A.OnFrame", "B.OnFrame", "C.OnFrame",
                                                   "Sleeper.OnFrame", "A.OnFrame", "C.OnFrame"}))
        << "creation order, without the destroyed B";
}

TEST_F(SceneTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn)
{
    struct Thrower : engine::Component {
        void OnFrame() override { throw std::runtime_error("boom"); }
    };
    runtime->CreateObject("Bad").AddComponent<Thrower>();
    auto* after = runtime->CreateObject("Good").AddComponent<Recorder>();
    after->recordFrames = true;
    Frames(2);
    EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Error), 2);
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Error, "boom"));
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Good.OnFrame"), 2);
}

TEST_F(SceneTest, PhysicsStepsFollowScaledTime)
{
    auto* r = runtime->CreateObject("A").AddComponent<Recorder>();
    r->recordSteps = true;
    Frames(60);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "A.OnPhysicsStep"), 50);
    EXPECT_EQ(engine::Time::FrameCount(), 60);
    EXPECT_NEAR(engine::Time::TimeSinceStart(), 1.0f, 1e-4f);

    Journal().clear();
    engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "A.OnPhysicsStep"), 0);
    EXPECT_NEAR(engine::Time::TimeSinceStart(), 1.0f, 1e-4f);
    EXPECT_NEAR(engine::Time::RealTime(), 1.5f, 1e-4f);
}

TEST_F(SceneTest, DestroyTakesEffectAtTheEndOfTheFrameAndRefsGoStale)
{
    SceneObject& object = runtime->CreateObject("A");
    engine::Ref<SceneObject> ref(object);
    engine::Ref<Recorder> component(object.AddComponent<Recorder>());
    runtime->Destroy(object);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_TRUE(object.IsMarkedForDestruction());
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(component);
    EXPECT_EQ(runtime->FindFirst<Recorder>(), nullptr);
}

TEST_F(SceneTest, ChainedDestructionStopsAfterSixteenRoundsWithAWarningAndGoesOnNextFrame)
{
    struct Case {
        int links;
        int destroyedInFirstFrame;
        bool warned;
    };
    for (const Case c : {Case{16, 16, false}, Case{20, 16, true}}) {
        SCOPED_TRACE(c.links);
        ChainLink::destroyed = 0;
        engine::Log::ClearCaptured();
        SceneObject& first = runtime->CreateObject("Link");
        first.AddComponent<ChainLink>()->remaining = c.links - 1;
        runtime->Destroy(first);
        Frames(1);
        EXPECT_EQ(ChainLink::destroyed, c.destroyedInFirstFrame);
        EXPECT_EQ(engine::Log::ContainsCaptured(engine::LogLevel::Warning, "still due after 16 rounds"), c.warned);
        Frames(1);
        EXPECT_EQ(ChainLink::destroyed, c.links);  // the rest goes at the end of the next frame
    }
}

TEST_F(SceneTest, DelayedDestroyWaitsForScaledTime)
{
    SceneObject& object = runtime->CreateObject("A");
    engine::Ref<SceneObject> ref(object);
    runtime->Destroy(object, 0.5f);
    Frames(29);
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, FindQueriesSeeInterfacesAndRespectActivity)
{
    struct IThing {
        virtual ~IThing() = default;
        virtual int Id() const = 0;
    };
    struct Thing : engine::Component, IThing {
        int id = 0;
        int Id() const override { return id; }
    };
    SceneObject& root = runtime->CreateObject("Root");
    SceneObject& a = runtime->CreateObject("A", &root);
    SceneObject& b = runtime->CreateObject("B", &root);
    a.AddComponent<Thing>()->id = 1;
    b.AddComponent<Thing>()->id = 2;
    a.SetActive(false);

    ASSERT_NE(runtime->FindFirst<IThing>(), nullptr);
    EXPECT_EQ(runtime->FindFirst<IThing>()->Id(), 2);
    EXPECT_EQ(runtime->FindAll<IThing>(false).size(), 1u);
    EXPECT_EQ(runtime->FindAll<IThing>(true).size(), 2u);
    EXPECT_EQ(root.FindAllInChildren<IThing>(false).size(), 1u);
    EXPECT_EQ(root.FindInChildren<IThing>(true)->Id(), 1);
    EXPECT_EQ(b.FindInParents<Thing>(), b.GetComponent<Thing>());

    // Components added once the type is known join its list, reached through the interface
    // (which sits after the Component base) correctly.
    SceneObject& c = runtime->CreateObject("C", &root);
    c.AddComponent<engine::Component>();
    c.AddComponent<Thing>()->id = 3;
    std::vector<int> ids;
    for (const IThing* thing : runtime->FindAll<IThing>(true)) ids.push_back(thing->Id());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));

    // FindFirstWhere goes through the same components in the same order without a list.
    std::vector<int> seen;
    EXPECT_EQ(runtime->FindFirstWhere<IThing>([&](const IThing* thing) {
        seen.push_back(thing->Id());
        return false;
    }),
              nullptr);
    EXPECT_EQ(seen, (std::vector<int>{2, 3})) << "A is inactive";
    IThing* third = runtime->FindFirstWhere<IThing>([](const IThing* thing) { return thing->Id() >= 2; }, true);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Id(), 2);
}

TEST_F(SceneTest, SceneChangeKeepsMarkedObjects)
{
    SceneObject& kept = runtime->CreateObject("Kept");
    SceneObject& gone = runtime->CreateObject("Gone");
    engine::Ref<SceneObject> keptRef(kept);
    engine::Ref<SceneObject> goneRef(gone);
    runtime->KeepAcrossScenes(kept);
    runtime->LoadScene(1);
    EXPECT_TRUE(goneRef);  // replaced at the end of the frame
    Frames(1);
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(runtime->SceneBuildIndex(), 1);
    EXPECT_NE(runtime->FindObject("SecondSceneObject"), nullptr);
}

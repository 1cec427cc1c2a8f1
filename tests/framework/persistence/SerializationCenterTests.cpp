// The scene-wide centre (load all, save all, one centre in charge) and the wait object
// for coroutines.

#include "PersistenceTestSupport.h"

#include "framework/persistence/DemoComponent.h"
#include "framework/persistence/SerializationCenter.h"
#include "framework/persistence/SerializationErrors.h"
#include "framework/persistence/WaitForLoading.h"

namespace TeskWorks::Serialization {
namespace {

using engine::Preferences;
using Testing::FieldOf;

// A centre saves and loads the demo components of a scene in one call, and wait objects hold code
// back until such loads are done. The demo components do not load on their own, so each test
// decides when a load happens, either on one component or through the centre. All of them share
// the fixture's preference store, each under its own key. Only one centre stays in charge, and
// like the components it keeps its events until its first frame.
class SerializationCenterTest : public Testing::SceneTest {
protected:
    DemoComponent& Demo(const std::string& key, bool active = true)
    {
        engine::SceneObject& object = runtime.CreateObject("Demo " + key);
        auto* demo = object.AddComponent<DemoComponent>();
        demo->SetSerializationSettings(SerializationSettings(key, false));
        // The object is switched off only after its component is added and set up, which gives the
        // tests a component on an inactive object.
        object.SetActive(active);
        return *demo;
    }

    SerializationCenter& Centre(const std::string& name = "Centre")
    {
        // The new object is active, so the centre's creation step runs inside AddComponent and the
        // question of who is in charge is settled when this returns.
        return *runtime.CreateObject(name).AddComponent<SerializationCenter>();
    }
};

TEST_F(SerializationCenterTest, LoadsAndSavesEveryComponentInactiveOnesIncluded)
{
    DemoComponent& first = Demo("a");
    DemoComponent& hidden = Demo("b", false);
    SerializationCenter& centre = Centre();
    EXPECT_EQ(centre.GetAllSerializableComponents().size(), 2u);

    int loads = 0;
    int saves = 0;
    centre.LoadAllEvent.Subscribe([&] { ++loads; });
    centre.SaveAllEvent.Subscribe([&] { ++saves; });

    FieldOf<int>(first, "_intFiled") = 1;
    FieldOf<int>(hidden, "_intFiled") = 2;
    centre.SaveAll(false);
    EXPECT_TRUE(store.HasUnsavedChanges());
    centre.SaveAll(true);
    EXPECT_FALSE(store.HasUnsavedChanges());
    // The 31 characters are 22 for the float entry with its ';' and 9 for "_intFiled". The prefix
    // shows only that the inactive component was saved; its value 2 is checked by the load below.
    EXPECT_EQ(Preferences::GetString("b").substr(0, 31), "_floatFiled!0.0000000;_intFiled");
    EXPECT_TRUE(centre.IsSavedAll());

    // Both fields are reset so that the 1 and 2 found after LoadAll can come only from the stored
    // texts.
    FieldOf<int>(first, "_intFiled") = 0;
    FieldOf<int>(hidden, "_intFiled") = 0;
    centre.LoadAll();
    EXPECT_EQ(FieldOf<int>(first, "_intFiled"), 1);
    EXPECT_EQ(FieldOf<int>(hidden, "_intFiled"), 2);
    EXPECT_TRUE(centre.IsLoadedAll());
    EXPECT_TRUE(first.IsLoaded() && hidden.IsLoaded());

    EXPECT_EQ(loads + saves, 0);  // held back until the centre's first frame
    RunFrame();
    EXPECT_EQ(loads, 1);
    // SaveAll ran twice before this frame but gives a single event.
    EXPECT_EQ(saves, 1);
    centre.LoadAll();
    EXPECT_EQ(loads, 2);
}

TEST_F(SerializationCenterTest, ADamagedTextLosesOnlyItsDamagedEntryInLoadAll)
{
    // The first entry of "a" is damaged and the second is intact. The load keeps the 5 from the
    // intact entry and goes on to the component under "b".
    Preferences::SetString("a", "broken;_intFiled!5;");
    Preferences::SetString("b", "_intFiled!6;");
    DemoComponent& broken = Demo("a");
    DemoComponent& after = Demo("b");
    SerializationCenter& centre = Centre();
    centre.LoadAll();
    EXPECT_TRUE(broken.IsLoaded());
    EXPECT_TRUE(after.IsLoaded());
    EXPECT_TRUE(centre.IsLoadedAll());
    EXPECT_EQ(FieldOf<int>(broken, "_intFiled"), 5);
    EXPECT_EQ(FieldOf<int>(after, "_intFiled"), 6);
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Warning, "'broken' has no '!'"));
}

TEST_F(SerializationCenterTest, OneCentreStaysInCharge)
{
    SerializationCenter& first = Centre("First");
    SerializationCenter& second = Centre("Second");
    EXPECT_TRUE(first.Owner().IsKeptAcrossScenes());
    EXPECT_TRUE(second.Owner().IsMarkedForDestruction());
    // The second centre is only marked at first; after the frame it is gone, and FindAll returns
    // one.
    RunFrame();
    EXPECT_EQ(SerializationCenter::Instance(), &first);
    EXPECT_EQ(runtime.FindAll<SerializationCenter>().size(), 1u);

    // Two centres in one scene file: the first stays, the other leaves.
    engine::SceneObject& a = InactiveObject("A");
    engine::SceneObject& b = InactiveObject("B");
    auto* third = a.AddComponent<SerializationCenter>();
    auto* fourth = b.AddComponent<SerializationCenter>();
    // The centre in charge must be gone before the new pair is activated, or the third would find
    // the place taken and leave as well.
    runtime.Destroy(first.Owner());
    RunFrame();
    a.SetActive(true);
    b.SetActive(true);
    EXPECT_TRUE(third->Owner().IsKeptAcrossScenes());
    EXPECT_FALSE(third->Owner().IsMarkedForDestruction());
    EXPECT_TRUE(fourth->Owner().IsMarkedForDestruction());
}

TEST_F(SerializationCenterTest, WaitForLoadingNeedsComponentsOrACentre)
{
    // A try block is used because the message text is checked too, not just the exception type.
    try {
        WaitForLoading wait;
        FAIL() << "expected MissingComponentError";
    } catch (const MissingComponentError& error) {
        EXPECT_STREQ(error.what(), "Serialization Center Was Not Found");
    }

    DemoComponent& a = Demo("a");
    DemoComponent& b = Demo("b");
    // With a list, the wait ends when every listed component has loaded; one of two is not enough.
    WaitForLoading both{&a, &b};
    EXPECT_TRUE(both.IsWaiting());
    a.Load();
    EXPECT_TRUE(both.IsWaiting());
    b.Load();
    EXPECT_FALSE(both.IsWaiting());

    SerializationCenter& centre = Centre();
    // Without a list the wait follows the centre. Both components have already loaded by
    // themselves, yet it still waits until LoadAll has run.
    WaitForLoading all;
    EXPECT_TRUE(all.IsWaiting());
    centre.LoadAll();
    EXPECT_FALSE(all.IsWaiting());
}

TEST_F(SerializationCenterTest, CoroutinesWaitForTheLoad)
{
    DemoComponent& demo = Demo("a");
    bool resumed = false;
    // The lambda captures nothing and takes pointers as parameters, because parameters are copied
    // into the coroutine's frame while captures would stay in the lambda object.
    auto routine = [](DemoComponent* target, bool* done) -> engine::Coroutine {
        co_await WaitForLoading{target};
        *done = true;
    };
    demo.StartRoutine(routine(&demo, &resumed));
    // Two frames without a load show that the routine stays suspended and does not merely resume a
    // frame late. After the load it again gets two frames to continue.
    RunFrame();
    RunFrame();
    EXPECT_FALSE(resumed);
    demo.Load();
    RunFrame();
    RunFrame();
    EXPECT_TRUE(resumed);
}

}  // namespace
}  // namespace TeskWorks::Serialization

/*
 * Checks that a manager becomes the instance when it is created, or is found by a lookup when its
 * creation step is replaced, and that each Runtime keeps its own instance. The fixture silences
 * and clears the shared log before each test, because the tests count captured warnings, and its
 * Runtime holds the managers. A last test checks layer masks and names.
 */
#include "common/Singleton.h"
#include "common/Layers.h"
#include "engine/core/Log.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

namespace {

class Manager : public Singleton<Manager> {};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetConsoleOutput(false);
        engine::Log::ClearCaptured();
    }
    engine::Runtime runtime{engine::RuntimeSettings{FLINGKEEP_FIXTURES_DIR}};
};

TEST_F(SingletonTest, FirstCreatedBecomesTheInstanceWithoutAWarning)
{
    auto* first = runtime.CreateObject("A").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Warning), 0);
}

// Replaces the creation step without calling it, so only the lookup finds it.
class LookedUp : public Singleton<LookedUp> {
protected:
    void OnCreate() override {}
};

TEST_F(SingletonTest, LookupWithTwoManagersWarnsOnceAndUsesTheFirstFound)
{
    auto* first = runtime.CreateObject("A").AddComponent<LookedUp>();
    runtime.CreateObject("B").AddComponent<LookedUp>();
    EXPECT_EQ(LookedUp::Instance(), first);
    // Repeated on purpose: the second call must give the same manager without adding to the
    // warning count.
    EXPECT_EQ(LookedUp::Instance(), first);
    EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Warning,
                                              "There is more than one manager of this type in this scene : "));
}

TEST_F(SingletonTest, EachRuntimeHasItsOwnCache)
{
    auto* first = runtime.CreateObject("A").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);
    {
        engine::Runtime fresh{engine::RuntimeSettings{FLINGKEEP_FIXTURES_DIR}};
        // While the inner runtime lives, the outer one's manager is out of sight; it is back once
        // the block ends.
        EXPECT_EQ(Manager::Instance(), nullptr);
    }
    EXPECT_EQ(Manager::Instance(), first);
}

TEST_F(SingletonTest, DestroyedInstanceCountsAsUnsetAndQuitIsRemembered)
{
    engine::SceneObject& a = runtime.CreateObject("A");
    a.AddComponent<Manager>();
    EXPECT_FALSE(Manager::IsQuitting());
    runtime.NotifyApplicationQuit();
    EXPECT_TRUE(Manager::IsQuitting());
    runtime.Destroy(a);
    // The instance is asked for only after a whole frame has followed the Destroy call.
    runtime.RunFrame(1.0f / 60);
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(LayersTest, MasksArePowersOfTwoOfTheLayerNumbers)
{
    // 4096 is 1 << 12, so the tower layer is number 12.
    EXPECT_EQ(Layers::TowerMask, 4096);
    EXPECT_EQ(Layers::EnemyMask, 1 << 10);
    EXPECT_EQ(Layers::Names()[Layers::Projectile], "Projectile");
    EXPECT_EQ(Layers::Names().size(), 32u);
}

}  // namespace

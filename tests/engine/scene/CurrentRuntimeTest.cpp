// The runtime as an explicit context: which runtime is current while its objects are
// built and its hooks run, and what stays current when runtimes end in any order.

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/SystemSettings.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <vector>

namespace {

using engine::Runtime;
using engine::RuntimeSettings;

// Each call makes a new SystemSettings, so runtimes built from separate calls do not share one.
RuntimeSettings Fixtures()
{
    RuntimeSettings settings{FLINGKEEP_FIXTURES_DIR};
    settings.systems = std::make_shared<engine::SystemSettings>();
    return settings;
}

// Notes the runtime current in each hook, and what the facades reach from there.
class Probe : public engine::Component {
public:
    // Read in the constructor, ahead of the hooks, so it shows what was current while the
    // component itself was being built.
    Probe() : madeIn(Runtime::CurrentOrNull()) {}
    void OnCreate() override { Seen("OnCreate"); }
    void OnEnable() override { Seen("OnEnable"); }
    void OnStart() override { Seen("OnStart"); }
    void OnFrame() override { Seen("OnFrame"); }
    void OnAppPause(bool) override { Seen("OnAppPause"); }
    void OnDisable() override { Seen("OnDisable"); }

    // Compares addresses, so another runtime's input or random source counts as wrong even if it
    // holds equal values. The call is counted either way, which lets a test tell "no hook was
    // wrong" from "no hook ran".
    void Seen(const char* hook)
    {
        const bool right = Runtime::CurrentOrNull() == &GetRuntime() &&
                           engine::Input::Current() == &GetRuntime().Input() &&
                           &engine::Random::Source() == &GetRuntime().RandomNumbers();
        if (!right) wrong.push_back(hook);
        ++calls;
    }

    Runtime* madeIn;
    // Holds the string literals passed by the hooks, which live as long as the program, so nothing
    // is copied or freed.
    std::vector<const char*> wrong;
    int calls = 0;
};

TEST(CurrentRuntime, RuntimesEndInEveryOrderLeavingTheLastLiveOneCurrent)
{
    // Must start sorted: next_permutation returns false once it wraps round to ascending order, so
    // the loop covers all 3! = 6 orders.
    std::array<int, 3> order{0, 1, 2};
    do {
        std::array<std::unique_ptr<Runtime>, 3> runtimes;
        for (auto& runtime : runtimes) runtime = std::make_unique<Runtime>(Fixtures());
        // Kept in creation order, since erase does not reorder the rest; back() is therefore the
        // newest live runtime. With order 2, 0, 1 the expected current runtime is 1, then still 1,
        // then null.
        std::vector<int> alive{0, 1, 2};
        for (const int index : order) {
            runtimes[static_cast<std::size_t>(index)].reset();
            std::erase(alive, index);
            // The most recently made runtime still alive is current, and the facades reach it.
            Runtime* expected = alive.empty() ? nullptr : runtimes[static_cast<std::size_t>(alive.back())].get();
            ASSERT_EQ(Runtime::CurrentOrNull(), expected) << "after ending runtime " << index;
            EXPECT_EQ(engine::Input::Current(), expected != nullptr ? &expected->Input() : nullptr);
            if (expected != nullptr) {
                EXPECT_EQ(&engine::Random::Source(), &expected->RandomNumbers());
                expected->RunFrame(1.0f / 60);  // still usable
            }
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(CurrentRuntime, ARuntimeEndedInsideAnotherOnesScopeLeavesTheScopeWhole)
{
    auto first = std::make_unique<Runtime>(Fixtures());
    auto second = std::make_unique<Runtime>(Fixtures());
    {
        // The second runtime is current here, being the last made. It is gone when this scope
        // closes, so the scope cannot simply put back what it found; the first must be current
        // instead.
        engine::RuntimeScope outer(*first);
        {
            engine::RuntimeScope inner(*second);
            EXPECT_EQ(Runtime::CurrentOrNull(), second.get());
            // The inner scope is still open and closes after its runtime is destroyed, so its
            // destructor must not make that runtime current again.
            second.reset();  // ends inside its own scope
            EXPECT_EQ(Runtime::CurrentOrNull(), first.get());
        }
        EXPECT_EQ(Runtime::CurrentOrNull(), first.get());
    }
    EXPECT_EQ(Runtime::CurrentOrNull(), first.get());
}

TEST(CurrentRuntime, ObjectsBuiltInARuntimeThatIsNotCurrentSeeTheirOwnInEveryHook)
{
    Runtime a(Fixtures());
    Runtime b(Fixtures());
    ASSERT_EQ(Runtime::CurrentOrNull(), &b);

    engine::SceneObject& object = a.CreateObject("Probed");
    Probe* probe = object.AddComponent<Probe>();
    EXPECT_EQ(probe->madeIn, &a) << "the component is made with its object's runtime current";
    EXPECT_EQ(Runtime::CurrentOrNull(), &b) << "the caller's runtime is current again";

    b.MakeCurrent();
    // Run from outside with b current: a has to switch to itself for its hooks and hand b back
    // afterwards.
    a.RunFrame(1.0f / 60);
    EXPECT_EQ(Runtime::CurrentOrNull(), &b);
    a.NotifyApplicationPause(true);
    object.SetActive(false);
    object.SetActive(true);
    probe->SetEnabled(false);

    // The eight are OnCreate, OnEnable, OnStart, OnFrame, OnAppPause, then OnDisable and OnEnable
    // from the two SetActive calls, and OnDisable from SetEnabled.
    EXPECT_GE(probe->calls, 8);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(probe->wrong.empty()) << "first hook that saw another runtime: " << probe->wrong.front();
    EXPECT_EQ(Runtime::CurrentOrNull(), &b);
}

TEST(CurrentRuntime, EachRuntimeReachesItsOwnDataDirectoryAndPreferenceStore)
{
    // Both stores are declared before the runtimes and so outlive them; the settings carry only
    // raw pointers to them.
    engine::PreferenceStore firstStore{std::filesystem::path()};
    engine::PreferenceStore secondStore{std::filesystem::path()};
    RuntimeSettings firstSettings = Fixtures();
    firstSettings.dataDirectory = "first-data";
    firstSettings.headless = false;
    firstSettings.preferences = &firstStore;
    RuntimeSettings secondSettings = Fixtures();
    secondSettings.dataDirectory = "second-data";
    secondSettings.preferences = &secondStore;
    Runtime first(firstSettings);
    Runtime second(secondSettings);

    struct Seen {
        std::filesystem::path dataDirectory;
        bool headless;
    };
    // The facades take no runtime argument, so the scope decides whose store and settings they
    // reach. The returned values are read before the scope closes.
    const auto look = [](Runtime& runtime) {
        engine::RuntimeScope scope(runtime);
        engine::Preferences::SetInt("Who", runtime.DataDirectory() == "first-data" ? 1 : 2);
        return Seen{engine::Application::DataDirectory(), engine::Application::IsHeadless()};
    };
    // The second runtime is current at this call; were the scope ignored, the 1 would miss
    // firstStore.
    const Seen inFirst = look(first);
    const Seen inSecond = look(second);
    EXPECT_EQ(inFirst.dataDirectory, "first-data");
    EXPECT_FALSE(inFirst.headless);
    EXPECT_EQ(inSecond.dataDirectory, "second-data");
    EXPECT_TRUE(inSecond.headless);
    EXPECT_EQ(firstStore.GetInt("Who"), 1);
    EXPECT_EQ(secondStore.GetInt("Who"), 2);
}

}  // namespace

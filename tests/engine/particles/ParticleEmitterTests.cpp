// Particle emitters on a simulated clock: bursts and rate, lifetime, gravity and colour
// over life, play / stop / clear with child emitters, presets in content.

#include "engine/core/Log.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticlePreset.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// Rounds to the nearest whole frame, as a product such as 0.2 * 60 may fall just below 12 and a
// plain cast would then lose a frame.
void RunSeconds(Runtime& runtime, float seconds)
{
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) runtime.RunFrame(kFrame);
}

// Each test gets a fresh Runtime on the fixtures directory, so emitters and time do not carry over
// from one test to the next.
class ParticleTest : public ::testing::Test {
protected:
    // The comma expression registers the engine types before the Runtime is built. In the
    // constructor's body it would come too late, as members are initialised first.
    ParticleTest() : runtime((RegisterEngineTypes(), RuntimeSettings{FLINGKEEP_FIXTURES_DIR}))
    {
        Log::SetConsoleOutput(false);
        Log::ClearCaptured();
    }

    SceneObject& Fountain()
    {
        return runtime.Instantiate(runtime.GetAssets().Load<ObjectTemplate>("particles/fountain.json"));
    }

    Runtime runtime;
};

// Follows one cycle: 25 particles at time 0 and 5 each at 0.1 s and 0.15 s make 35. When the first
// 25 reach 0.5 s, 10 are left, and these are gone by 0.65 s.
TEST_F(ParticleTest, BurstsEmitTheirCountAndParticlesDieAtTheEndOfTheirLifetime)
{
    SceneObject& fountain = Fountain();
    auto* emitter = fountain.GetComponent<ParticleEmitter>();
    EXPECT_EQ(emitter->SortingOrder(), 3);
    runtime.RunFrame(kFrame);
    EXPECT_EQ(emitter->ParticleCount(), 0) << "playOnStart is off";

    // Play only marks the start; the burst at time 0 comes out in the next frame.
    emitter->Play(/*withChildren*/ false);
    runtime.RunFrame(kFrame);
    EXPECT_EQ(emitter->ParticleCount(), 25) << "the burst at time 0";
    RunSeconds(runtime, 0.2f);
    EXPECT_EQ(emitter->ParticleCount(), 35) << "two more bursts of 5 at 0.1 s and 0.15 s";
    // Emitting ends with the cycle, while playing lasts until the last particle has died.
    EXPECT_FALSE(emitter->IsEmitting()) << "the 0.2 s cycle is over";
    EXPECT_TRUE(emitter->IsPlaying()) << "its particles still live";

    RunSeconds(runtime, 0.3f);  // the first burst reaches its 0.5 s lifetime
    EXPECT_EQ(emitter->ParticleCount(), 10);
    RunSeconds(runtime, 0.2f);
    EXPECT_EQ(emitter->ParticleCount(), 0);
    EXPECT_FALSE(emitter->IsPlaying());
    EXPECT_FALSE(emitter->IsAlive());
}

TEST_F(ParticleTest, ParticlesFallAndFadeOverTheirLife)
{
    auto* emitter = Fountain().GetComponent<ParticleEmitter>();
    emitter->Play(false);
    runtime.RunFrame(kFrame);
    ASSERT_GT(emitter->ParticleCount(), 0);
    // A copy, since the frames that follow change the emitter's own particles.
    const Particle first = emitter->LiveParticles().front();
    EXPECT_NEAR(first.velocity.y, 2.0f, 0.2f) << "a cone of angle 0 fires straight up";
    RunSeconds(runtime, 0.4f);
    const Particle later = emitter->LiveParticles().front();
    EXPECT_LT(later.velocity.y, first.velocity.y - 3.0f) << "gravity pulls it down";
    EXPECT_LT(later.color.a, 0.3f);
    EXPECT_LT(later.size, 0.06f);
    // This also shows that both reads saw the same particle: one from a later burst would be
    // younger.
    EXPECT_NEAR(later.age, 0.4f, 1e-3f) << "born in the first frame, aged from the next";
}

TEST_F(ParticleTest, ParticlesAreTheSameHoweverOftenTheyAreRead)
{
    // Sizes and colours are worked out when the particles are read. Read every frame, now
    // and then, or only at the end (with a clear and new ones between), a run must give the
    // same particles, bit for bit.
    const auto run = [](int readEvery) {
        // Each run has its own Runtime, so all of them start from the same state and differ only
        // in when the particles are read.
        Runtime r(RuntimeSettings{FLINGKEEP_FIXTURES_DIR});
        auto* emitter = r.CreateObject("Varied").AddComponent<ParticleEmitter>();
        emitter->SetPreset(&r.GetAssets().Load<ParticlePreset>("particles/varied.json"));
        emitter->Play();
        for (int frame = 1; frame <= 90; ++frame) {
            r.RunFrame(kFrame);
            // Clearing halfway and emitting three at once checks that nothing worked out for the
            // old particles is carried over to the new ones.
            if (frame == 40) {
                emitter->Clear();
                emitter->Emit(3);
            }
            // With 7 the reads fall on frames 7, 14 and so on up to 84. With 0 the first test
            // skips the modulo, which would divide by zero, and the only read is the one at the
            // end.
            if (readEvery > 0 && frame % readEvery == 0) emitter->LiveParticles();  // as drawing does
        }
        // The lambda returns by value, so the list is copied before the emitter goes away with its
        // Runtime.
        return emitter->LiveParticles();
    };
    const std::vector<Particle> everyFrame = run(1);
    ASSERT_GT(everyFrame.size(), 40u);
    // If sizes did not vary, comparing them between the runs would prove nothing.
    EXPECT_NE(everyFrame.front().size, everyFrame.back().size) << "sizes change over a life";
    for (const int readEvery : {7, 0}) {
        const std::vector<Particle> other = run(readEvery);
        ASSERT_EQ(other.size(), everyFrame.size()) << readEvery;
        for (std::size_t i = 0; i < other.size(); ++i) {
            const Particle& a = everyFrame[i];
            const Particle& b = other[i];
            // Exact comparison, with no tolerance: a size or colour built up step by step at each
            // read could differ in its last bits.
            EXPECT_TRUE(a.position == b.position && a.velocity == b.velocity && a.size == b.size &&
                        a.color == b.color && a.age == b.age && a.lifetime == b.lifetime)
                << "particle " << i << " read every " << readEvery << " frames";
        }
    }
}

TEST_F(ParticleTest, RateEmitsEvenlyAndStopLetsParticlesLiveOut)
{
    SceneObject& fountain = Fountain();
    auto* sparks = fountain.GetTransform().GetChild(0)->Owner().GetComponent<ParticleEmitter>();
    sparks->Play();
    RunSeconds(runtime, 1.0f);
    // One more or less is allowed, as the last particle may fall on either side of the final
    // frame.
    EXPECT_NEAR(sparks->ParticleCount(), 60, 1);
    for (const Particle& p : sparks->LiveParticles()) {
        // After one second no particle may be farther than 1 + 5 * 1 = 6 units from (1, 0, 0),
        // apart from a small rounding margin.
        EXPECT_LE(Vector3::Distance(p.position, Vector3(1, 0, 0)), 1.0f + 5.0f * 1.0f + 1e-3f);
    }
    sparks->Stop();
    const int count = sparks->ParticleCount();
    RunSeconds(runtime, 0.5f);
    EXPECT_EQ(sparks->ParticleCount(), count) << "no new ones, the old ones live on";
    // Stop ends playing at once even though particles still live, unlike a cycle that runs out by
    // itself. IsAlive is the one that waits for the particles.
    EXPECT_FALSE(sparks->IsPlaying());
    EXPECT_TRUE(sparks->IsAlive());
    sparks->Clear();
    EXPECT_EQ(sparks->ParticleCount(), 0);
}

TEST_F(ParticleTest, PlayStopAndRestartReachChildEmitters)
{
    SceneObject& fountain = Fountain();
    auto* main = fountain.GetComponent<ParticleEmitter>();
    auto* child = fountain.GetTransform().GetChild(0)->Owner().GetComponent<ParticleEmitter>();
    // Without an argument Play takes the children along, so the child plays before a single frame
    // has run.
    main->Play();
    EXPECT_TRUE(child->IsPlaying());
    RunSeconds(runtime, 0.1f);
    EXPECT_GT(child->ParticleCount(), 0);
    // Clearing removes the particles of the child too, otherwise IsAlive(true) would still find
    // them.
    main->Stop(/*withChildren*/ true, /*clear*/ true);
    EXPECT_FALSE(main->IsAlive(true));

    main->Restart();
    runtime.RunFrame(kFrame);
    EXPECT_EQ(main->ParticleCount(), 25) << "a restart replays the burst at time 0";
    EXPECT_TRUE(main->IsPlaying(true));
    // Only the main emitter stops here. Asked with true, IsPlaying answers for the children as
    // well.
    main->Stop(false);
    EXPECT_TRUE(main->IsPlaying(true)) << "the child still plays";
}

TEST_F(ParticleTest, EveryContentPresetLoadsAndEmits)
{
    // The fixture's runtime reads the fixtures directory, so the shipped content needs a runtime
    // of its own.
    Runtime contentRuntime(RuntimeSettings{FLINGKEEP_CONTENT_DIR});
    const auto directory = std::filesystem::path(FLINGKEEP_CONTENT_DIR) / "particles";
    // The loop below tests just the files it finds, so a missing preset would go unnoticed without
    // this list.
    for (const char* name : {"dust", "stones", "fireworks", "win_confetti", "spawn_flash", "hit_sparks"}) {
        EXPECT_TRUE(std::filesystem::exists(directory / (std::string(name) + ".json"))) << name;
    }
    // Every entry is loaded as a preset, so a file of another kind in this directory fails the
    // test.
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string path = "particles/" + entry.path().filename().string();
        SceneObject& object = contentRuntime.CreateObject(path);
        auto* emitter = object.AddComponent<ParticleEmitter>();
        emitter->SetPreset(&contentRuntime.GetAssets().Load<ParticlePreset>(path));
        emitter->Play();
        // Six frames are 0.1 s: by then a preset must have emitted, and some of its particles must
        // still live.
        for (int i = 0; i < 6; ++i) contentRuntime.RunFrame(kFrame);
        EXPECT_GT(emitter->ParticleCount(), 0) << path;
    }
}

TEST_F(ParticleTest, BadPresetsAreContentErrorsNamingTheField)
{
    const struct {
        const char* path;
        const char* mentions;
    } cases[] = {{"particles/bad_range.json", "lifetime"}, {"particles/bad_field.json", "shape.type"}};
    for (const auto& c : cases) {
        try {
            runtime.GetAssets().Load<ParticlePreset>(c.path);
            ADD_FAILURE() << c.path << " loaded";
        } catch (const ContentError& e) {
            // The message must name both the file and the field. A nested field appears with its
            // dotted path, as in shape.type.
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

}  // namespace

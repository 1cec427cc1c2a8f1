// Haptics: the switch gates what plays, every request is recorded, state is per runtime.

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(HapticsTest, SwitchGatesRequestsAndEveryRequestIsRecorded)
{
    Runtime runtime(RuntimeSettings{FLINGKEEP_FIXTURES_DIR});
    EXPECT_TRUE(Haptics::IsEnabled()) << "on by default";
    // One frame runs first so that the recorded frame number is 1 and can be told from an unset 0.
    runtime.RunFrame(1.0f / 60);
    Haptics::Play(HapticPreset::RigidImpact);
    Haptics::SetEnabled(false);
    Haptics::Play(HapticPreset::MediumImpact);
    // Both values are out of range and the switch is off, so this shows that clamping also applies
    // to requests that are not played.
    Haptics::PlayTransient(2.0f, -1.0f);
    Haptics::SetEnabled(true);
    Haptics::Play(HapticPreset::SoftImpact);

    const auto& requests = Haptics::Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].preset, HapticPreset::RigidImpact);
    EXPECT_TRUE(requests[0].played);
    EXPECT_EQ(requests[0].frame, 1);
    EXPECT_FALSE(requests[1].played);
    EXPECT_EQ(requests[2].kind, HapticRequest::Kind::Transient);
    EXPECT_FALSE(requests[2].played);
    EXPECT_FLOAT_EQ(requests[2].intensity, 1.0f) << "clamped";
    EXPECT_FLOAT_EQ(requests[2].sharpness, 0.0f) << "clamped";
    EXPECT_TRUE(requests[3].played);
    EXPECT_FALSE(requests[3].rumbled) << "no controller without SDL's game-controller subsystem";
    EXPECT_EQ(Haptics::RequestCount(), 4u);
    // Of the four requests, only the first and the last were made with the switch on.
    EXPECT_EQ(Haptics::PlayedCount(), 2u);
    EXPECT_STREQ(Haptics::PresetName(HapticPreset::LightImpact), "LightImpact");
}

TEST(HapticsTest, EachRuntimeStartsWithTheSwitchOnAndNoRecords)
{
    {
        // The inner scope destroys the first runtime before the second is built.
        Runtime first(RuntimeSettings{FLINGKEEP_FIXTURES_DIR});
        Haptics::SetEnabled(false);
        // Ten requests more than the limit push out the ten oldest records, while the running
        // count still includes them. The switch is off here, so requests that are not played fill
        // the list too.
        for (std::size_t i = 0; i < Haptics::kRecordLimit + 10; ++i) Haptics::Play(HapticPreset::LightImpact);
        EXPECT_EQ(Haptics::Requests().size(), Haptics::kRecordLimit) << "only the latest are kept";
        EXPECT_EQ(Haptics::RequestCount(), Haptics::kRecordLimit + 10);
    }
    Runtime second(RuntimeSettings{FLINGKEEP_FIXTURES_DIR});
    EXPECT_TRUE(Haptics::IsEnabled());
    EXPECT_TRUE(Haptics::Requests().empty());
}

}  // namespace

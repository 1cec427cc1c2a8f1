/*
 * Checks the mixer, the static Audio front and the loading of sound clips. The mixer tests pull
 * samples by hand through Mix, so each expected value can be worked out from the gains. The Audio
 * tests install a RecordingAudioSink and read back the gains it received, while the file tests
 * write WAV files and load them through Assets. Audio keeps its sink, switch, volumes and music
 * between tests, so a test sets the state it relies on first and takes its sink out at the end.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSink.h"
#include "engine/audio/SdlAudioSink.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

using namespace engine;

namespace {

std::shared_ptr<const std::vector<float>> Samples(std::vector<float> values)
{
    return std::make_shared<const std::vector<float>>(std::move(values));
}

// Returns frames * channels interleaved samples. The buffer starts at 99, so a sample the mixer
// leaves unwritten shows up instead of passing for silence.
std::vector<float> Mix(AudioMixer& mixer, int frames, int channels)
{
    std::vector<float> out(static_cast<std::size_t>(frames * channels), 99.0f);
    mixer.Mix(out.data(), frames, channels);
    return out;
}

// Frame 0 is 0.5 + 0.4 * 0.5 + 0.3 = 1.0 and frame 1 is 0.5 - 0.2 + 0.3 = 0.6, each written to
// both channels.
TEST(AudioMixer, SumsVoicesWithTheirGainsOnEveryChannelAndLimitsTheResult)
{
    AudioMixer mixer;
    mixer.Start(Samples({0.5f, 0.5f, 0.5f}), 1.0f);
    mixer.Start(Samples({0.4f, -0.4f}), 0.5f);
    mixer.Start(Samples({0.3f, 0.3f, 0.3f, 0.9f}), 1.0f);
    mixer.Start(Samples({1.0f}), 0.0f);  // silent: not started
    mixer.Start(Samples({}), 1.0f);  // empty: not started
    EXPECT_EQ(mixer.ActiveVoices(), 3);

    // Two stereo frames take two samples from each voice, not four: a voice advances by frame,
    // whatever the channel count.
    const std::vector<float> first = Mix(mixer, 2, 2);
    const std::vector<float> firstExpected{1.0f, 1.0f, 0.6f, 0.6f};
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_NEAR(first[i], firstExpected[i], 1e-6f) << i;
    EXPECT_EQ(mixer.ActiveVoices(), 2) << "the two-sample voice has ended";

    // The next call goes on where the last stopped, and clears what no voice fills.
    mixer.Start(Samples({0.8f}), 1.0f);
    // The first voice gives its third sample, 0.5, the long one its third, 0.3, and the new one
    // 0.8, which makes 1.6 before limiting. After that only the long voice's 0.9 is left, then
    // nothing.
    const std::vector<float> second = Mix(mixer, 3, 1);
    EXPECT_FLOAT_EQ(second[0], 1.0f) << "0.5 + 0.3 + 0.8 is limited to full scale";
    EXPECT_FLOAT_EQ(second[1], 0.9f);
    EXPECT_FLOAT_EQ(second[2], 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

// Mixing ten frames before the others start makes the 0.01 voice the one that played longest. The
// fillers hold zeros, so the last sum tells which voice went: 0.25 if it was the oldest, 0.26 if
// it was a filler.
TEST(AudioMixer, ANewVoiceBeyondTheLimitReplacesTheOneThatPlayedLongest)
{
    AudioMixer mixer;
    mixer.Start(Samples(std::vector<float>(100, 0.01f)), 1.0f);  // the oldest
    Mix(mixer, 10, 1);
    // Counting from 1 leaves room for the voice already started. Zero samples at gain 1 still take
    // up a voice, unlike a gain of 0.
    for (int i = 1; i < AudioMixer::MaxVoices; ++i) mixer.Start(Samples(std::vector<float>(100, 0.0f)), 1.0f);
    ASSERT_EQ(mixer.ActiveVoices(), AudioMixer::MaxVoices);
    mixer.Start(Samples(std::vector<float>(100, 0.25f)), 1.0f);
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::MaxVoices);
    EXPECT_FLOAT_EQ(Mix(mixer, 1, 1)[0], 0.25f) << "the oldest voice gave way, the new one plays from its start";
}

TEST(AudioMixer, TheMusicLoopsUnderTheVoicesAndRampsToItsGain)
{
    AudioMixer mixer;
    const std::vector<float> loop{0.1f, 0.2f, 0.3f};
    mixer.SetMusic(Samples(loop), 0.5f);
    EXPECT_TRUE(mixer.IsMusicPlaying());
    // It fades in from silence: the whole way in about 50 ms, so 0.5 in about 25 ms.
    const int ramp = static_cast<int>(0.05f * AudioFormat::SampleRate);
    // Half the ramp brings the gain from 0 to 0.5. The three frames after it are one full pass of
    // the loop at a settled gain, which the check below compares sample by sample.
    std::vector<float> out = Mix(mixer, ramp / 2 + 3, 1);
    EXPECT_LT(out[0], 0.1f * 0.01f);
    EXPECT_FLOAT_EQ(mixer.MusicGain(), 0.5f);
    for (std::size_t i = out.size() - 3; i < out.size(); ++i) {
        EXPECT_NEAR(out[i], loop[i % 3] * 0.5f, 1e-6f) << "the loop comes round again at sample " << i;
    }

    // Voices play over it and never take its place.
    for (int i = 0; i <= AudioMixer::MaxVoices; ++i) mixer.Start(Samples(std::vector<float>(4, 0.01f)), 1.0f);
    out = Mix(mixer, 6, 1);
    EXPECT_TRUE(mixer.IsMusicPlaying());
    // The loop position after the samples already mixed. If their count leaves a remainder of 1
    // when divided by 3, the next sample is loop[1], and out[5] lies five samples further on,
    // again modulo 3.
    const std::size_t next = (static_cast<std::size_t>(ramp / 2 + 3)) % 3;
    EXPECT_NEAR(out[0], loop[next] * 0.5f + AudioMixer::MaxVoices * 0.01f, 1e-5f);
    EXPECT_NEAR(out[5], loop[(next + 5) % 3] * 0.5f, 1e-6f) << "the voices have ended, the music goes on";

    // A change of gain glides there instead of jumping.
    mixer.SetMusicGain(0.0f);
    out = Mix(mixer, 3, 1);
    EXPECT_GT(mixer.MusicGain(), 0.49f);
    // A full ramp is more than the way from 0.5 to 0 needs. The gain has to land on exactly 0, not
    // just come near it.
    Mix(mixer, ramp, 1);
    EXPECT_EQ(mixer.MusicGain(), 0.0f);
    mixer.SetMusic(nullptr, 1.0f);
    EXPECT_FALSE(mixer.IsMusicPlaying());
    EXPECT_FLOAT_EQ(Mix(mixer, 2, 2)[3], 0.0f);
}

// The music gain is the level given to PlayMusic or SetMusicLevel times the music volume, and 0
// while switched off. It is kept without a sink too: 0.5 * 0.4 = 0.2 is there before one is
// installed.
TEST(Audio, EffectsAndMusicFollowTheirVolumesAndTheSwitch)
{
    const SoundClip effect({0.1f, 0.2f});
    const SoundClip loop({0.3f, 0.3f, 0.3f});
    Audio::SetSink(nullptr);
    Audio::SetEnabled(true);
    Audio::SetEffectsVolume(0.5f);
    Audio::SetMusicVolume(0.4f);
    Audio::PlayMusic(loop, 0.5f);
    EXPECT_EQ(Audio::Music(), &loop);
    EXPECT_FLOAT_EQ(Audio::MusicGain(), 0.2f);

    // A sink installed later takes up the music where it stands.
    auto sink = std::make_shared<RecordingAudioSink>();
    Audio::SetSink(sink);
    EXPECT_FLOAT_EQ(sink->MusicGain(), 0.2f);
    Audio::Play(effect, 0.8f);
    ASSERT_EQ(sink->PlayedSounds().size(), 1u);
    EXPECT_FLOAT_EQ(sink->PlayedSounds()[0].gain, 0.4f) << "the effect's gain times the effects volume";

    // The new level replaces the 0.5 from PlayMusic and is not multiplied with it: 0.25 * 0.4 =
    // 0.1, then 0.25 * 1.0 once the volume goes up.
    Audio::SetMusicLevel(0.25f);  // quieter, as while paused
    EXPECT_FLOAT_EQ(sink->MusicGain(), 0.1f);
    Audio::SetMusicVolume(1.0f);
    EXPECT_FLOAT_EQ(sink->MusicGain(), 0.25f);
    Audio::SetEnabled(false);
    EXPECT_FLOAT_EQ(sink->MusicGain(), 0.0f) << "the switch silences the music too";
    Audio::SetEnabled(true);
    EXPECT_FLOAT_EQ(sink->MusicGain(), 0.25f);

    // Volumes stay within 0–1; NaN is full volume rather than a poisoned mix.
    Audio::SetEffectsVolume(3.0f);
    EXPECT_FLOAT_EQ(Audio::EffectsVolume(), 1.0f);
    Audio::SetMusicVolume(-1.0f);
    EXPECT_FLOAT_EQ(Audio::MusicVolume(), 0.0f);
    // NaN fails every ordered comparison, so a plain clamp to 0–1 would hand it on unchanged. It
    // needs a case of its own.
    Audio::SetMusicVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(Audio::MusicVolume(), 1.0f);

    // Audio refers to the clip by address, as the check on Music() shows, so the music has to stop
    // before the local clip goes out of scope.
    Audio::StopMusic();
    EXPECT_EQ(Audio::Music(), nullptr);
    EXPECT_EQ(sink->Music(), "");
    Audio::SetEffectsVolume(1.0f);
    Audio::SetSink(nullptr);
}

// A 16-bit PCM WAV file.
void WriteWav(const std::filesystem::path& file, int rate, int channels, const std::vector<std::int16_t>& samples)
{
    // Both helpers write the bytes in the host's order, which fits the little-endian fields of a
    // WAV file on a little-endian machine.
    auto u32 = [](std::ofstream& out, std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& out, std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(file, std::ios::binary);
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the
    // data header, then the samples.
    u32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    u16(out, 1);
    u16(out, static_cast<std::uint16_t>(channels));
    u32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame below: 22050 Hz stereo gives 88200 and 4.
    u32(out, static_cast<std::uint32_t>(rate * channels * 2));
    u16(out, static_cast<std::uint16_t>(channels * 2));
    u16(out, 16);
    out.write("data", 4);
    u32(out, bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// Gives each test a directory of its own and removes it with its files afterwards. The types are
// registered here, before a test makes its Assets.
class SoundClipFiles : public ::testing::Test {
protected:
    SoundClipFiles()
    {
        RegisterEngineTypes();
        Log::SetConsoleOutput(false);
        // Member initialisers run before the constructor's body, so root is already set here
        // although it is declared further down.
        std::filesystem::create_directories(root);
    }
    ~SoundClipFiles() override { std::filesystem::remove_all(root); }

    // One directory a test, as the tests of a program may run at the same time.
    const std::filesystem::path root = testsupport::ScratchDirectory(
        std::string("sound-clip-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(SoundClipFiles, AnyRateAndChannelCountBecomesMonoAtTheMixerRate)
{
    // A quarter second of stereo at 22.05 kHz: left at half scale, right silent.
    std::vector<std::int16_t> stereo;
    // 5512 frames, since the division drops the fraction. 16384 of 32768 is half scale, so the
    // average with the silent right channel is 0.25.
    for (int i = 0; i < 22050 / 4; ++i) stereo.insert(stereo.end(), {16384, 0});
    WriteWav(root / "stereo.wav", 22050, 2, stereo);
    Assets assets(root);
    const SoundClip& clip = assets.Load<SoundClip>("stereo.wav");
    EXPECT_NEAR(clip.Seconds(), 0.25f, 0.01f);
    const std::vector<float>& samples = *clip.Samples();
    // The channels are averaged: half of half scale, away from the resampler's edges.
    EXPECT_NEAR(samples[samples.size() / 2], 0.25f, 0.02f);
}

TEST_F(SoundClipFiles, BrokenFilesNameTheFile)
{
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // it is loaded.
    std::ofstream(root / "text.wav") << "not a sound";
    // The header is well formed but no samples follow it. Such a file must be refused like one
    // that is no WAV at all.
    WriteWav(root / "empty.wav", 44100, 1, {});
    Assets assets(root);
    for (const char* name : {"text.wav", "empty.wav"}) {
        try {
            assets.Load<SoundClip>(name);
            ADD_FAILURE() << name << " loaded";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
    }
}

TEST(GameSounds, EveryClipOfTheContentLoadsShortAndWithinFullScale)
{
    RegisterEngineTypes();
    Assets assets(FLINGKEEP_CONTENT_DIR);
    // Counting both kinds keeps the test from passing on a folder with few or no clips, where the
    // loop would check next to nothing.
    int clips = 0;
    int loops = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(FLINGKEEP_CONTENT_DIR) / "sounds")) {
        if (entry.path().extension() != ".wav") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const SoundClip& clip = assets.Load<SoundClip>("sounds/" + entry.path().filename().string());
        // rfind with position 0 can only match at the start of the name, which makes this a prefix
        // test.
        const bool music = entry.path().filename().string().rfind("music_", 0) == 0;
        float peak = 0;
        for (float s : *clip.Samples()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f) << "audible";
        EXPECT_LE(peak, 1.0f);
        if (music) {
            // A loop of a few bars whose end runs into its start without a click.
            EXPECT_GT(clip.Seconds(), 4.0f);
            EXPECT_LT(clip.Seconds(), 30.0f);
            // In a loop the last sample is followed by the first, so the step between them is what
            // counts. Unlike an effect, it need not start or end near silence.
            EXPECT_LT(std::abs(clip.Samples()->back() - clip.Samples()->front()), 0.05f);
            ++loops;
            continue;
        }
        EXPECT_GT(clip.Seconds(), 0.03f);
        EXPECT_LT(clip.Seconds(), 3.0f) << "an effect, not music";
        // No click: the first and last samples are near silence.
        EXPECT_LT(std::abs(clip.Samples()->front()), 0.05f);
        EXPECT_LT(std::abs(clip.Samples()->back()), 0.05f);
        ++clips;
    }
    EXPECT_GE(clips, 10);
    EXPECT_GE(loops, 2);
}

TEST(Audio, PlaysThroughTheSinkOnlyWhileSwitchedOn)
{
    const SoundClip clip({0.1f, 0.2f});
    Audio::SetSink(nullptr);
    Audio::SetEnabled(true);
    // The counters run on across tests, so only their growth from here is compared.
    const auto requests = Audio::RequestCount();
    const auto played = Audio::PlayedCount();
    // A call without a sink still counts as a request. With the one made while switched off that
    // gives four requests, of which two were played.
    EXPECT_FALSE(Audio::Play(clip)) << "no sink: silent";

    auto sink = std::make_shared<RecordingAudioSink>();
    Audio::SetSink(sink);
    EXPECT_TRUE(Audio::Play(clip, 3.0f));
    Audio::SetEnabled(false);
    EXPECT_FALSE(Audio::Play(clip));
    Audio::SetEnabled(true);
    // A negative gain is clamped to 0, yet the sound still reaches the sink and counts as played.
    EXPECT_TRUE(Audio::Play(clip, -1.0f));

    ASSERT_EQ(sink->PlayedSounds().size(), 2u);
    EXPECT_FLOAT_EQ(sink->PlayedSounds()[0].gain, 1.0f) << "gains are clamped";
    EXPECT_FLOAT_EQ(sink->PlayedSounds()[1].gain, 0.0f);
    EXPECT_EQ(Audio::RequestCount() - requests, 4u);
    EXPECT_EQ(Audio::PlayedCount() - played, 2u);
    Audio::SetSink(nullptr);
}

TEST(SdlAudioSink, OpensTheDeviceAndMixesFromItsCallback)
{
    // SDL's dummy driver pulls samples like a real device, without one.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver has to be chosen before this line, as SDL reads the variable when its audio
    // starts.
    SdlAudioSink sink;
    ASSERT_TRUE(sink.IsOpen());
    // The clip is a temporary and gone after this statement, so what the callback mixes during the
    // delay must not depend on the clip object.
    sink.Play(SoundClip(std::vector<float>(4410, 0.5f)), 0.5f);
    SDL_Delay(50);
}

}  // namespace

/*
 * These tests drive the SDL sound device through real mixer channels and read the results back
 * with Mix_* calls, so they check what the mixer is doing as well as the device's own answers. The
 * driver variable is set during static initialisation, before a test can open a device. Most tests
 * build a stage that writes two tones to a temporary folder, opens the device on it and hands out
 * sources from its own world. The dummy driver still takes real time, so tests that need a sound
 * to end poll for it, while the three-second tone stays busy throughout a test's checks.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "fixture.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/sdl/audio_device.h"

namespace tc::sdl::test {

// Tests never sound: the dummy driver plays in time but to nowhere.
const bool kSilentDriver = setenv("SDL_AUDIODRIVER", "dummy", 1) == 0;

// A mono 16-bit WAV tone of `seconds`.
void writeTone(const std::filesystem::path& file, double seconds) {
    const int rate = 22050;
    // The fraction is dropped: 0.05 s gives 1102 samples, or 2204 data bytes.
    const auto n = uint32_t(seconds * rate);
    std::ofstream f(file, std::ios::binary);
    // Integers go out in the host's byte order, which must be little-endian for a valid WAV.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size counts what follows it: 36 bytes of remaining headers plus two bytes per
    // sample.
    f.write("RIFF", 4); u32(36 + n * 2); f.write("WAVE", 4);
    f.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    f.write("data", 4); u32(n * 2);
    // The cast through int16_t keeps the sign bits of negative samples when they are written as
    // unsigned.
    for (uint32_t i = 0; i < n; ++i) u16(uint16_t(int16_t(8000 * std::sin(double(i) * 0.05))));
}

// Waits (up to two seconds of wall time) for the mixer to get somewhere.
template <class F> bool eventually(F done) {
    for (int i = 0; i < 200 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Asked once more after the last sleep, so a late success still counts; the predicate must
    // bear repeated calls.
    return done();
}

// The tones must exist before the device opens on their folder. Opening can yield null, so each
// test asserts the device before using it.
struct AudioStage {
    TempContent content;
    World world;
    std::unique_ptr<SdlAudioDevice> device;
    AudioClip shortClip{"sounds/short.wav"}, longClip{"sounds/long.wav"};
    AudioStage() {
        std::filesystem::create_directories(content.dir / "sounds");
        writeTone(content.dir / "sounds/short.wav", 0.05);
        writeTone(content.dir / "sounds/long.wav", 3.0);
        device = SdlAudioDevice::open(content.dir);
    }
    // The world owns the new object and its source, so the pointer is good only while the stage
    // lives.
    AudioSource* source(AudioClip* clip, bool loop = false) {
        auto* s = world.createObject("speaker")->add<AudioSource>();
        s->clip = clip;
        s->loop = loop;
        return s;
    }
};

TEST(Audio, DecodesWavAndOgg) {
    AudioStage a;
    ASSERT_TRUE(a.device);
    EXPECT_TRUE(Mix_HasChunkDecoder("WAVE"));
    EXPECT_TRUE(Mix_HasChunkDecoder("OGG"));
}

TEST(Audio, OneShotsOverlapOnChannelsOfTheirOwn) {
    AudioStage a;
    ASSERT_TRUE(a.device) << "the dummy sound driver should open";
    AudioSource* s = a.source(nullptr);
    a.device->oneShot(*s, a.longClip, 1);
    a.device->oneShot(*s, a.longClip, 0.5f);
    EXPECT_EQ(a.device->playingChannels(), 2);
    EXPECT_EQ(a.device->played, (std::vector<std::string>{"sounds/long.wav", "sounds/long.wav"}));
}

TEST(Audio, SourcesPlayStopLoopAndKeepTheirVolume) {
    AudioStage a;
    ASSERT_TRUE(a.device);
    AudioSource* loop = a.source(&a.shortClip, true);
    AudioSource* once = a.source(&a.shortClip, false);
    loop->volume = 0.5f;
    a.device->play(*loop);
    a.device->play(*once);
    EXPECT_TRUE(a.device->isPlaying(*loop));
    EXPECT_TRUE(a.device->isPlaying(*once));
    EXPECT_NEAR(a.shortClip.length, 0.05, 0.002);  // known once loaded
    // The mixer's full volume is 128, so 0.5 reads as 64 and 0.25 as 32; passing -1 asks without
    // changing it.
    EXPECT_EQ(Mix_Volume(a.device->channelOf(*loop), -1), 64);
    EXPECT_TRUE(eventually([&] { return !a.device->isPlaying(*once); }));
    EXPECT_TRUE(a.device->isPlaying(*loop));  // long past its 50 ms

    loop->volume = 0.25f;
    a.device->setVolume(*loop);
    EXPECT_EQ(Mix_Volume(a.device->channelOf(*loop), -1), 32);
    loop->mute = true;
    a.device->setVolume(*loop);
    EXPECT_EQ(Mix_Volume(a.device->channelOf(*loop), -1), 0);

    a.device->stop(*loop);
    EXPECT_FALSE(a.device->isPlaying(*loop));
    EXPECT_EQ(a.device->channelOf(*loop), -1);
}

TEST(Audio, AFinishedSourceDoesNotClaimTheChannelAnotherSoundReused) {
    AudioStage a;
    ASSERT_TRUE(a.device);
    AudioSource* once = a.source(&a.shortClip);
    a.device->play(*once);
    // Taken while the sound plays, since the number is needed after the source has finished.
    int ch = a.device->channelOf(*once);
    ASSERT_TRUE(eventually([&] { return !a.device->isPlaying(*once); }));
    // Fill channels until the finished one is taken again.
    AudioSource* other = a.source(&a.longClip);
    // The bound ends the loop even if the channel is never handed out again.
    for (int i = 0; i < 64 && Mix_Playing(ch) == 0; ++i) a.device->oneShot(*other, a.longClip, 1);
    ASSERT_TRUE(Mix_Playing(ch));
    EXPECT_FALSE(a.device->isPlaying(*once));
}

TEST(Audio, PauseAllHoldsEveryChannel) {
    AudioStage a;
    ASSERT_TRUE(a.device);
    AudioSource* s = a.source(&a.longClip);
    a.device->play(*s);
    a.device->pauseAll(true);
    EXPECT_EQ(Mix_Paused(a.device->channelOf(*s)), 1);
    EXPECT_TRUE(a.device->isPlaying(*s));  // paused, not stopped
    a.device->pauseAll(false);
    EXPECT_EQ(Mix_Paused(a.device->channelOf(*s)), 0);
}

TEST(Audio, PausingOrStoppingASourceTakesItsOneShotsAlong) {
    AudioStage a;
    ASSERT_TRUE(a.device);
    AudioSource* s = a.source(&a.longClip);
    AudioSource* other = a.source(&a.longClip);
    a.device->oneShot(*s, a.longClip, 1);
    a.device->oneShot(*other, a.longClip, 1);
    a.device->pause(*s, true);
    // With -1 the mixer counts paused channels: one for this source, two once everything is held.
    EXPECT_EQ(Mix_Paused(-1), 1);
    a.device->pauseAll(true);
    EXPECT_EQ(Mix_Paused(-1), 2);
    a.device->pauseAll(false);
    EXPECT_EQ(Mix_Paused(-1), 1);  // the game's own pause outlasts the window's
    a.device->pause(*s, false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    a.device->stop(*s);
    EXPECT_EQ(a.device->playingChannels(), 1);
}

TEST(Audio, MissingClipIsReportedOnceAndNothingPlays) {
    AudioStage a;
    ASSERT_TRUE(a.device);
    log::clear();
    AudioClip none{"sounds/none.ogg"};
    AudioSource* s = a.source(&none);
    // Played twice on purpose: the second try must fail without another log line.
    a.device->play(*s);
    a.device->play(*s);
    EXPECT_FALSE(a.device->isPlaying(*s));
    int reports = 0;
    for (auto& l : log::lines()) reports += l.error && l.text.find("none.ogg") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST(Audio, NoSoundDeviceIsOneLineAndNoDevice) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because the next setenv may invalidate the pointer getenv returned.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    log::clear();
    auto device = SdlAudioDevice::open(".");
    // Restored before the checks, since a failed ASSERT leaves the test at once and later tests
    // need the silent driver.
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(device, nullptr);
    ASSERT_EQ(log::lines().size(), 1u);
    EXPECT_NE(log::lines()[0].text.find("no sound device"), std::string::npos);
}

TEST(Audio, PitchResamplesSpeedAndPitchTogether) {
    std::vector<int16_t> ramp(200);  // two channels, 100 frames: left rises, right falls
    for (int i = 0; i < 100; ++i) {
        ramp[size_t(2 * i)] = int16_t(i * 100);
        ramp[size_t(2 * i + 1)] = int16_t(-i * 100);
    }
    // Output frame k reads the source at k times the pitch, and the length is 100 / pitch rounded
    // down. At 0.5, frame 11 falls at 5.5, halfway between 500 and 600, hence 550; at 1.5 there
    // are 66 frames and frame 4 reads source frame 6, hence 600.
    struct { float pitch; size_t frames; int frame; int16_t left; } cases[] = {
        {1, 100, 10, 1000}, {2, 50, 10, 2000}, {0.5f, 200, 11, 550}, {1.5f, 66, 4, 600}};
    for (auto& c : cases) {
        auto out = resample(ramp.data(), 100, 2, c.pitch);
        ASSERT_EQ(out.size(), c.frames * 2) << c.pitch;
        EXPECT_EQ(out[size_t(2 * c.frame)], c.left) << c.pitch;
        EXPECT_EQ(out[size_t(2 * c.frame + 1)], -c.left) << c.pitch;
    }
    EXPECT_TRUE(resample(ramp.data(), 0, 2, 1).empty());
}

TEST(Audio, APitchedSourceStillPlays) {
    AudioStage a;
    ASSERT_TRUE(a.device);
    AudioSource* s = a.source(&a.longClip);
    s->pitch = 1.5f;
    a.device->play(*s);
    int ch = a.device->channelOf(*s);
    ASSERT_GE(ch, 0);
    // This chunk is read again after the second play, so the device has to keep it alive until
    // then.
    Mix_Chunk* pitched = Mix_GetChunk(ch);
    s->pitch = 1;
    a.device->play(*s);
    ASSERT_GE(a.device->channelOf(*s), 0);
    EXPECT_LT(pitched->alen, Mix_GetChunk(a.device->channelOf(*s))->alen);  // shorter: faster and higher
}

}  // namespace tc::sdl::test

// Sound through SDL2_mixer: every source gets a mixer channel of its own while it plays, so
// one-shots overlap and loops keep going beside them.
#pragma once
#include <SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"

namespace tc::sdl {

// Pitch is done by resampling the clip once per pitch step (speed and pitch change together,
// as on a tape). It applies when a clip starts: changing the pitch of a playing source takes
// effect at its next play. Interleaved 16-bit frames in, resampled frames out.
std::vector<int16_t> resample(const int16_t* frames, size_t frameCount, int channels, float pitch);

class SdlAudioDevice : public AudioDevice {
public:
    // Opens the sound device; null (after one line in the log) when there is none.
    static std::unique_ptr<SdlAudioDevice> open(std::filesystem::path contentDir);
    ~SdlAudioDevice() override;

    void play(const AudioSource& s) override;
    void stop(const AudioSource& s) override;
    void pause(const AudioSource& s, bool paused) override;
    void oneShot(const AudioSource& s, const AudioClip& clip, float volume) override;
    void setVolume(const AudioSource& s) override;
    void setPitch(const AudioSource& s) override;
    bool isPlaying(const AudioSource& s) const override;
    void pauseAll(bool paused) override;

    // The mixer channel a source plays on, −1 when it is not playing (tests, diagnostics).
    int channelOf(const AudioSource& s) const;
    int playingChannels() const { return Mix_Playing(-1); }

private:
    explicit SdlAudioDevice(std::filesystem::path contentDir);
    Mix_Chunk* chunk(const std::string& path, float pitch);
    int start(Mix_Chunk* c, bool loop, float volume);
    bool owns(int channel, uint64_t id) const;
    template <class F> void forEachChannelOf(const AudioSource& s, F fn);

    struct Voice {
        int channel = -1;
        uint64_t id = 0;
    };
    struct Resampled {
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    std::filesystem::path contentDir_;
    std::unordered_map<std::string, Mix_Chunk*> clips_;  // null: could not be loaded (reported once)
    std::map<std::pair<std::string, int>, Resampled> pitched_;
    std::unordered_map<const AudioSource*, Voice> voices_;
    std::unordered_map<const AudioSource*, std::vector<Voice>> oneShots_;  // until the source stops
    std::unordered_map<const AudioSource*, bool> paused_;                   // paused by the game
    std::vector<uint64_t> channelOwner_;  // the play id each channel was last started for
    uint64_t nextId_ = 1;
    int channels_ = 2;
    int frequency_ = 44100;
};

}  // namespace tc::sdl

/*
 * Plays the game's audio sources through SDL_mixer, mixing 16-bit sound on a pool of channels. A
 * play or one-shot gets its sound from a cache keyed by path, with a resampled copy for any pitch
 * other than normal, then takes a free channel and stamps it with a play id. Sources are tracked
 * by address, and a remembered channel counts as theirs only while that stamp still matches and
 * the channel is playing. The source calls also go to the AudioDevice base first, so its own
 * handling happens even when no sound comes out.
 */
#include "platform/sdl/audio_device.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "platform/log.h"
#include "platform/sdl/textures.h"

namespace tc::sdl {

namespace {

constexpr int kStartChannels = 32, kMaxChannels = 256;

// Scales 0..1 to the mixer's 0..128, so 0.5 gives 64; values outside are clamped.
int mixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
float sourceVolume(const AudioSource& s) { return s.mute ? 0.0f : s.volume; }
// Pitch in whole hundredths, from 25 to 400. Nearby pitches share one resampled copy: 1.004 rounds
// to 100 and plays the original.
int pitchStep(float pitch) { return int(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 100)); }

// Why there is nothing to play sound on; empty when there is. Asking ALSA without a sound card
// makes it print a screenful of its own errors, so a machine with neither a card nor a sound
// server is told in one line instead. A driver chosen with SDL_AUDIODRIVER is always tried.
std::string noSoundOutput() {
#ifdef __linux__
    // PULSE_SERVER can name a server on another machine, which the local checks below would not
    // find.
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return "";
    std::error_code ec;
    // The error_code forms keep a missing or unreadable directory from throwing; the loop just
    // ends and the sockets are tried next.
    for (auto it = std::filesystem::directory_iterator("/dev/snd", ec); !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->path().filename().string().rfind("pcm", 0) == 0) return "";
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"))
        for (const char* sock : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(std::filesystem::path(run) / sock, ec)) return "";
    return "no sound card and no sound server";
#else
    return "";
#endif
}

}  // namespace

// Linear interpolation between neighbouring frames, so a higher pitch gives fewer frames and a
// shorter sound. Mono samples 0, 100 at pitch 0.5 become 0, 50, 100, 100: past the last frame both
// neighbours are that frame, so it is held. Empty input, or a pitch that is zero, negative or NaN,
// gives an empty result.
std::vector<int16_t> resample(const int16_t* in, size_t frames, int channels, float pitch) {
    std::vector<int16_t> out;
    if (frames == 0 || channels <= 0 || !(pitch > 0)) return out;
    size_t outFrames = std::max<size_t>(1, size_t(double(frames) / double(pitch)));
    out.resize(outFrames * size_t(channels));
    for (size_t i = 0; i < outFrames; ++i) {
        double pos = double(i) * double(pitch);
        size_t a = std::min(size_t(pos), frames - 1), b = std::min(a + 1, frames - 1);
        float t = float(pos - double(a));
        for (int c = 0; c < channels; ++c) {
            float v = float(in[a * size_t(channels) + size_t(c)]) * (1 - t) + float(in[b * size_t(channels) + size_t(c)]) * t;
            out[i * size_t(channels) + size_t(c)] = int16_t(std::lround(std::clamp(v, -32768.0f, 32767.0f)));
        }
    }
    return out;
}

// Returns null when there is no output, so the caller must cope without a device. Each failure is
// logged once here.
std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(std::filesystem::path contentDir) {
    if (std::string why = noSoundOutput(); !why.empty()) {
        log::error("no sound device (" + why + "): the game goes on silent");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::error(std::string("no sound device (") + SDL_GetError() + "): the game goes on silent");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log::error(std::string("no sound device (") + Mix_GetError() + "): the game goes on silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(contentDir)));
}

// Asks what the mixer really opened, which may differ from the request, since chunk and play turn
// byte counts into frames and seconds with these values. The floor of 1 keeps those divisions from
// dividing by zero.
SdlAudioDevice::SdlAudioDevice(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {
    int freq = 0, ch = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &ch);
    channels_ = std::max(1, ch);
    frequency_ = std::max(1, freq);
    Mix_AllocateChannels(kStartChannels);
    channelOwner_.assign(kStartChannels, 0);
}

// Playback halts before any chunk is freed. The pitched chunks only borrow their samples, which
// pitched_ releases after this body has run.
SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [k, r] : pitched_) Mix_FreeChunk(r.chunk);
    for (auto& [k, c] : clips_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::chunk(const std::string& path, float pitch) {
    auto it = clips_.find(path);
    if (it == clips_.end()) {
        Mix_Chunk* c = nullptr;
        std::filesystem::path full = contentFile(contentDir_, path);
        if (full.empty()) log::error("sound \"" + path + "\" lies outside the content folder: not played");
        else if (!(c = Mix_LoadWAV(full.c_str()))) log::error("cannot load sound " + full.string() + ": " + Mix_GetError());
        // A failed load is cached as null too, so a bad path is reported once and not retried.
        it = clips_.emplace(path, c).first;
    }
    Mix_Chunk* base = it->second;
    int step = pitchStep(pitch);
    if (!base || step == 100) return base;
    auto key = std::make_pair(path, step);
    if (auto p = pitched_.find(key); p != pitched_.end()) return p->second.chunk;
    Resampled r;
    // alen counts bytes: in stereo a frame takes 4, so 176400 bytes are 44100 frames.
    size_t frames = base->alen / (sizeof(int16_t) * size_t(channels_));
    r.samples = resample(reinterpret_cast<const int16_t*>(base->abuf), frames, channels_, float(step) / 100);
    r.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(r.samples.data()), Uint32(r.samples.size() * sizeof(int16_t)));
    // Without a pitched copy the sound still plays, at its normal pitch.
    if (!r.chunk) return base;
    // The chunk points into r.samples. Moving the vector keeps its buffer in place, so that
    // pointer stays good; copying it would not.
    return pitched_.emplace(key, std::move(r)).first->second.chunk;
}

// Stamps the channel with nextId_ but does not advance it: the caller must store that same id,
// then increment. Returns -1 when even the largest pool is full.
int SdlAudioDevice::start(Mix_Chunk* c, bool loop, float volume) {
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 && int(channelOwner_.size()) < kMaxChannels) {
        // Every channel is busy: make room rather than drop the sound.
        channelOwner_.resize(std::min<size_t>(channelOwner_.size() * 2, kMaxChannels), 0);
        Mix_AllocateChannels(int(channelOwner_.size()));
        ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    if (ch < 0) return -1;
    Mix_Volume(ch, mixVolume(volume));
    channelOwner_[size_t(ch)] = nextId_;
    return ch;
}

bool SdlAudioDevice::owns(int channel, uint64_t id) const {
    // A channel that finished may since carry another sound: the play id tells.
    return channel >= 0 && channelOwner_[size_t(channel)] == id && Mix_Playing(channel);
}

// Calls fn on the source's play channel and its one-shots still sounding, dropping finished
// one-shots from the list on the way.
template <class F> void SdlAudioDevice::forEachChannelOf(const AudioSource& s, F fn) {
    if (auto it = voices_.find(&s); it != voices_.end() && owns(it->second.channel, it->second.id)) fn(it->second.channel);
    if (auto it = oneShots_.find(&s); it != oneShots_.end()) {
        auto& list = it->second;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const Voice& v) { return !owns(v.channel, v.id); }), list.end());
        for (auto& v : list) fn(v.channel);
    }
}

void SdlAudioDevice::play(const AudioSource& s) {
    AudioDevice::play(s);
    // Only the previous play is cut off; one-shots of the same source go on.
    if (int ch = channelOf(s); ch >= 0) Mix_HaltChannel(ch);
    voices_.erase(&s);
    paused_.erase(&s);
    if (!s.clip) return;
    Mix_Chunk* c = chunk(s.clip->path, s.pitch);
    if (!c) return;
    // Now the clip's length is known (at the pitch it plays).
    s.clip->length = float(double(c->alen) / (double(sizeof(int16_t)) * channels_ * frequency_));
    int ch = start(c, s.loop, sourceVolume(s));
    if (ch >= 0) voices_[&s] = {ch, nextId_++};
}

void SdlAudioDevice::stop(const AudioSource& s) {
    AudioDevice::stop(s);
    // Halting comes before the erases, because the channels are found through those maps.
    forEachChannelOf(s, [](int ch) { Mix_HaltChannel(ch); });
    voices_.erase(&s);
    oneShots_.erase(&s);
    paused_.erase(&s);
}

void SdlAudioDevice::pause(const AudioSource& s, bool paused) {
    AudioDevice::pause(s, paused);
    forEachChannelOf(s, [&](int ch) { paused ? Mix_Pause(ch) : Mix_Resume(ch); });
    if (paused) paused_[&s] = true;
    else paused_.erase(&s);
}

void SdlAudioDevice::oneShot(const AudioSource& s, const AudioClip& clip, float volume) {
    AudioDevice::oneShot(s, clip, volume);
    if (Mix_Chunk* c = chunk(clip.path, s.pitch)) {
        // The source's volume and mute are taken now, and the product is clamped to full volume.
        int ch = start(c, false, sourceVolume(s) * volume);
        if (ch >= 0) oneShots_[&s].push_back({ch, nextId_});
        ++nextId_;
    }
}

// Reaches only the play channel; one-shots keep the volume they started with.
void SdlAudioDevice::setVolume(const AudioSource& s) {
    AudioDevice::setVolume(s);
    if (int ch = channelOf(s); ch >= 0) Mix_Volume(ch, mixVolume(sourceVolume(s)));
}

void SdlAudioDevice::setPitch(const AudioSource& s) {
    // Takes effect at the source's next play (see resample).
    AudioDevice::setPitch(s);
}

int SdlAudioDevice::channelOf(const AudioSource& s) const {
    auto it = voices_.find(&s);
    if (it == voices_.end() || !owns(it->second.channel, it->second.id)) return -1;
    return it->second.channel;
}

// Mix_Playing also counts a paused channel as playing, so paused_ has to be asked as well.
bool SdlAudioDevice::isPlaying(const AudioSource& s) const { return channelOf(s) >= 0 && !paused_.count(&s); }

void SdlAudioDevice::pauseAll(bool paused) {
    AudioDevice::pauseAll(paused);
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    // This also wakes channels that were paused one by one.
    Mix_Resume(-1);
    // What the game paused itself stays paused.
    for (auto& [src, on] : paused_) forEachChannelOf(*src, [](int ch) { Mix_Pause(ch); });
}

}  // namespace tc::sdl

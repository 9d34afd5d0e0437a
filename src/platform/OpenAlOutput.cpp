/*
 * Plays the game's clips through OpenAL, on the default device or on a loopback that mixes to
 * memory. Starting a clip first frees a place, then makes a streamed voice for a long clip or an
 * effect voice on a cached, decoded buffer for a short one. The voices stay in a map under ids
 * that only grow, and later calls find them there. Suspension is laid over a voice's settings as
 * they are applied and is not stored in them.
 */
#include "platform/OpenAlOutput.h"

#define AL_ALEXT_PROTOTYPES
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/audio/OggReader.h"
#include "engine/core/Log.h"
#include "platform/SoundVoice.h"

namespace Velloran::Platform {
namespace {

/// Shorter clips are decoded whole, the first time that they play.
constexpr double StreamedFromSeconds = 10;

// A clip of exactly 10 seconds is streamed. `Start` also counts such clips as music, which spares
// them when room is short.
bool IsStreamed(const AudioClip& clip) {
    return clip.seconds >= StreamedFromSeconds;
}

/// The sound libraries print a page of complaints for each driver that they try in vain.
class SilencedStderr {
public:
    SilencedStderr() {
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    SilencedStderr(const SilencedStderr&) = delete;
    SilencedStderr& operator=(const SilencedStderr&) = delete;
    ~SilencedStderr() {
        dup2(original, STDERR_FILENO);
        close(original);
    }

private:
    // Being a member initializer, this runs before the constructor's body, so it saves the real
    // stderr before that is redirected. The copy closes on exec, so child processes do not inherit
    // it.
    int original = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
};

} // namespace

struct OpenAlOutput::Context {
    /// Null when there is no device, or it cannot play.
    static std::unique_ptr<Context> Open(bool loopback) {
        std::vector<ALCint> attributes;
        if (loopback) {
            // Pairs of a name and a value. The loopback's format must match the floats and the
            // rate that `Render` counts with.
            attributes = {ALC_FREQUENCY,   LoopbackRate,         ALC_FORMAT_CHANNELS_SOFT,
                          ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT};
        }
        // Pops that start in the same frame add up past full scale; the limiter keeps them from clipping.
        attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, ALC_HRTF_SOFT, ALC_FALSE, 0});

        // Declared before `opened`, so on failure the half-opened context is torn down while
        // stderr is still silent.
        const SilencedStderr silenced;
        auto opened = std::make_unique<Context>();
        opened->isLoopback = loopback;
        opened->device = loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
        if (opened->device) opened->handle = alcCreateContext(opened->device, attributes.data());
        if (!opened->handle || !alcMakeContextCurrent(opened->handle)) return nullptr;
        return opened;
    }

    ~Context() {
        // A context must not be current when it is destroyed, and it must be gone before its
        // device closes.
        alcMakeContextCurrent(nullptr);
        if (handle) alcDestroyContext(handle);
        if (device) alcCloseDevice(device);
    }

    ALCdevice* device = nullptr;
    ALCcontext* handle = nullptr;
    bool isLoopback = false;
};

std::unique_ptr<OpenAlOutput> OpenAlOutput::Open() {
    if (auto opened = Context::Open(false)) return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(opened)));
    Log::Warning("No sound device was found; the game runs silent.");
    return nullptr;
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenLoopback() {
    auto opened = Context::Open(true);
    if (!opened) throw std::runtime_error("OpenAL has no loopback device");
    return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(opened)));
}

OpenAlOutput::OpenAlOutput(std::unique_ptr<Context> opened) : context(std::move(opened)) {}

// Defined here because the members' pointers need the full types to delete what they own.
OpenAlOutput::~OpenAlOutput() = default;

VoiceId OpenAlOutput::Start(const AudioClipPtr& clip, bool loop, const VoiceSettings& settings) {
    MakeRoom();
    // Ids start from 1 and grow, which is what makes the map's order the order of starting that
    // `MakeRoom` relies on.
    Apply(voices[++lastVoice] = {MakeVoice(clip, loop), settings, loop || IsStreamed(*clip)});
    return lastVoice;
}

void OpenAlOutput::Adjust(VoiceId voice, const VoiceSettings& settings) {
    const auto found = voices.find(voice);
    // The voice may have ended or been pushed out since the caller got its id, so an unknown one
    // is passed over.
    if (found == voices.end()) return;
    found->second.settings = settings;
    Apply(found->second);
}

void OpenAlOutput::Stop(VoiceId voice) {
    voices.erase(voice);
}

void OpenAlOutput::SetSuspended(bool value) {
    if (suspended == value) return;
    // Set before the loop, as `Apply` reads it.
    suspended = value;
    for (const auto& [id, playing] : voices) Apply(playing);
    // A real device would go on mixing silence.
    if (!context->isLoopback) (suspended ? alcDevicePauseSOFT : alcDeviceResumeSOFT)(context->device);
}

// A quarter of a second is 11025 frames, rendered in blocks of 4096, 4096 and 2833. The voices
// settle before each block, so no more than about 93 ms is mixed between two calls.
std::vector<float> OpenAlOutput::Render(double seconds) {
    constexpr std::size_t FramesAtOnce = 4096;
    const auto frames = static_cast<std::size_t>(std::lround(seconds * LoopbackRate));
    std::vector<float> mix(frames * OggReader::Channels);
    for (std::size_t done = 0; done < frames; done += FramesAtOnce) {
        for (const auto& [id, playing] : voices) playing.voice->Settle();
        alcRenderSamplesSOFT(context->device, &mix[done * OggReader::Channels],
                             static_cast<ALCsizei>(std::min(FramesAtOnce, frames - done)));
    }
    return mix;
}

std::unique_ptr<SoundVoice> OpenAlOutput::MakeVoice(const AudioClipPtr& clip, bool loop) {
    if (IsStreamed(*clip)) return std::make_unique<StreamVoice>(clip, loop);
    auto& buffer = decoded[clip];
    // Tests the pointer and not the key: if decoding throws, an empty slot stays behind, and the
    // next play tries again. Buffers are kept as long as the output lives.
    if (!buffer) buffer = std::make_unique<SoundBuffer>(*clip);
    return std::make_unique<EffectVoice>(*buffer, loop);
}

void OpenAlOutput::MakeRoom() {
    // Ended voices go first, so a playing one is cut off only when 64 are really in use. If all of
    // those are music, the oldest of them goes.
    std::erase_if(voices, [](const auto& entry) { return entry.second.voice->HasEnded(); });
    if (voices.size() < MaxVoices) return;
    const auto oldestEffect = std::ranges::find_if(voices, [](const auto& entry) { return !entry.second.isMusic; });
    voices.erase(oldestEffect != voices.end() ? oldestEffect : voices.begin());
}

void OpenAlOutput::Apply(const Playing& playing) const {
    // Works on a copy, so a voice that its caller had paused is still paused when the suspension
    // ends.
    VoiceSettings settings = playing.settings;
    settings.paused |= suspended;
    playing.voice->Apply(settings);
}

} // namespace Velloran::Platform

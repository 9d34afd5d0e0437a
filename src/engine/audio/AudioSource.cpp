/*
 * Keeps a list of voices with the seconds each has left, and passes changes on to the sound device
 * if there is one. Time is counted lazily: `CatchUp` takes off what has passed since `caughtUpAt`,
 * at the pitch and pause state in force. It therefore has to run before either of those changes,
 * and before a voice is added.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Devices.h"
#include "engine/core/Node.h"

namespace Velloran {
namespace {

constexpr double Forever = std::numeric_limits<double>::infinity();

SoundOutput* Output() {
    return Hardware::Attached().sound;
}

} // namespace

void AudioSource::Play() {
    StopVoices(false);
    if (clip) StartVoice(clip, {.secondsLeft = loop ? Forever : clip->seconds});
}

void AudioSource::PlayOneShot(const AudioClipPtr& sound, float volumeScale) {
    if (!sound) return;
    StartVoice(sound, {.isOneShot = true, .volumeScale = Clamp01(volumeScale), .secondsLeft = sound->seconds});
}

void AudioSource::Stop() {
    StopVoices(true);
}

bool AudioSource::IsPlaying() const {
    const double now = Audio::Get().Now();
    return std::ranges::any_of(voices,
                               [&](const Voice& voice) { return !voice.paused && SecondsLeft(voice, now) > 0; });
}

void AudioSource::SetVolume(float value) {
    volume = Clamp01(value);
    AdjustVoices();
}

void AudioSource::SetPitch(float value) {
    CatchUp();
    // `std::clamp` would let not-a-number through, and it would spread into the time left of the
    // running voices.
    pitch = std::isnan(value) ? 1 : std::clamp(value, MinPitch, MaxPitch);
    AdjustVoices();
}

void AudioSource::SetMuted(bool value) {
    muted = value;
    AdjustVoices();
}

void AudioSource::SetIgnoresListenerVolume(bool value) {
    ignoresListenerVolume = value;
    AdjustVoices();
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::StartVoice(const AudioClipPtr& sound, Voice voice) {
    // Not `IsLive`: a component may play a sound while the scene is being created, before this one is enabled.
    if (!IsEnabled() || !GetNode().IsActiveInTree()) return;
    // Moves `caughtUpAt` to now, or the new voice would be charged for time before it began.
    CatchUp();
    // Without a device the voice keeps id 0 but is still listed, so its time runs as usual.
    if (Output()) voice.id = Output()->Start(sound, voice.secondsLeft == Forever, SettingsFor(voice));
    voices.push_back(voice);
}

void AudioSource::StopVoices(bool oneShotsToo) {
    const auto stops = [oneShotsToo](const Voice& voice) { return oneShotsToo || !voice.isOneShot; };
    for (const Voice& voice : voices) {
        if (Output() && stops(voice)) Output()->Stop(voice.id);
    }
    std::erase_if(voices, stops);
}

void AudioSource::SetPaused(bool paused) {
    // Pausing first would give back the time played since the last count, and unpausing first
    // would charge for the whole pause.
    CatchUp();
    for (Voice& voice : voices) voice.paused = paused;
    AdjustVoices();
}

void AudioSource::AdjustVoices() {
    CatchUp();
    if (!Output()) return;
    for (const Voice& voice : voices) Output()->Adjust(voice.id, SettingsFor(voice));
}

void AudioSource::CatchUp() {
    const double now = Audio::Get().Now();
    // `SecondsLeft` measures from `caughtUpAt`, so that moves only after all voices are counted.
    for (Voice& voice : voices) voice.secondsLeft = SecondsLeft(voice, now);
    caughtUpAt = now;
    // The device runs a little behind the clock, so these are left to ring out rather than stopped.
    std::erase_if(voices, [](const Voice& voice) { return voice.secondsLeft <= 0; });
}

double AudioSource::SecondsLeft(const Voice& voice, double now) const {
    // With 10 seconds left at pitch 2, 3 seconds later 4 are left. Infinity less a finite amount
    // stays infinite, so a loop does not run out.
    return voice.paused ? voice.secondsLeft : voice.secondsLeft - (now - caughtUpAt) * pitch;
}

VoiceSettings AudioSource::SettingsFor(const Voice& voice) const {
    const float listener = ignoresListenerVolume ? 1 : Audio::ListenerVolume();
    return {.volume = muted ? 0 : volume * voice.volumeScale * listener, .pitch = pitch, .paused = voice.paused};
}

} // namespace Velloran

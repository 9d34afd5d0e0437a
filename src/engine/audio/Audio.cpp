/*
 * Keeps the listener volume and a clock that stands still while sound is suspended. Sources count
 * their playing time by this clock, so a voice loses none of its remaining time in the background.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Devices.h"
#include "engine/core/Stage.h"

namespace Velloran {
namespace {

void SetOutputSuspended(bool suspended) {
    if (SoundOutput* output = Hardware::Attached().sound) output->SetSuspended(suspended);
}

} // namespace

void Audio::SetListenerVolume(float volume) {
    Get().listenerVolume = Clamp01(volume);
    for (AudioSource* source : Stage::FindAll<AudioSource>()) source->AdjustVoices();
}

Audio::Audio() {
    // The device's last app may have quit in the background.
    SetOutputSuspended(false);
}

void Audio::Suspend(double since) {
    suspendedAt = since - timeSuspended;
    SetOutputSuspended(true);
}

void Audio::Resume() {
    // This must come before the reset, while `Now()` still gives the frozen reading. Suspended at
    // 10 and resumed at 25, `timeSuspended` becomes 15 and `Now()` goes on from 10.
    timeSuspended = Hardware::Attached().clock->Seconds() - Now();
    suspendedAt.reset();
    SetOutputSuspended(false);
}

double Audio::Now() const {
    return suspendedAt.value_or(Hardware::Attached().clock->Seconds() - timeSuspended);
}

} // namespace Velloran

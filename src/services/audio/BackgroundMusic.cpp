/*
 * Applies the two stored switches as volumes: the music's goes to its own source, the sound's to
 * the listener. Defaults are written in `OnCreate` and read in `OnStart`. A `MuteBackgroundMusic`
 * fades the music out when created and back in when destroyed.
 */
#include "services/audio/BackgroundMusic.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Stage.h"
#include "engine/storage/Prefs.h"

namespace Velloran::Fizzlark {
namespace {

constexpr std::string_view MusicNodeName = "BackgroundMusic";
constexpr float FadeSeconds = 1;

} // namespace

void InitialPlayerPrefs::OnCreate() {
    for (const std::string_view key : {MusicOnKey, SoundOnKey}) {
        // Fills in only a missing key, so a 0 the player chose survives.
        if (!Prefs::Has(key)) Prefs::SetInt(key, 1);
    }
}

Node* BackgroundMusic::FindNamed() {
    // A new scene's own copy has the same name, and lives until its first frame.
    const auto* playing = Instance();
    return playing && playing->GetNode().Name() == MusicNodeName ? &playing->GetNode() : Stage::FindNode(MusicNodeName);
}

void BackgroundMusic::OnStart() {
    if (!ClaimInstance(Lifetime::Run)) return;
    auto& source = GetNode().GetOrAdd<AudioSource>();
    // The sound switch sets the listener's volume to 0, which would otherwise silence the music
    // too.
    source.SetIgnoresListenerVolume(true);
    source.SetVolume(static_cast<float>(Prefs::GetInt(MusicOnKey)));
    Audio::SetListenerVolume(static_cast<float>(Prefs::GetInt(SoundOnKey)));
}

void BackgroundMusic::StartFade(Fade fadeType) {
    // Without this check a fade in would make switched-off music audible.
    if (Prefs::GetInt(MusicOnKey) == 1) Run(FadeAudio(FadeSeconds, fadeType));
}

Routine BackgroundMusic::FadeAudio(float time, Fade fadeType) {
    const auto fade = [source = Ref(GetNode().GetOrAdd<AudioSource>()), fadeType](float t) {
        // Starts from a fixed end, not from the current volume: at t = 0.25 a fade in sets 0.25
        // and a fade out 0.75.
        source->SetVolume(fadeType == Fade::In ? t : 1 - t);
    };
    co_await Tween(time, fade);
}

void MuteBackgroundMusic::OnCreate() {
    if (const Node* music = BackgroundMusic::FindNamed()) bgMusic = music->Get<BackgroundMusic>();
    if (bgMusic) bgMusic->FadeOut();
}

void MuteBackgroundMusic::OnDestroy() {
    if (bgMusic) bgMusic->FadeIn();
}

} // namespace Velloran::Fizzlark

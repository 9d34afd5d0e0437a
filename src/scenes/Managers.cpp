#include "scenes/Managers.h"

#include "services/analytics/CustomAnalyticsManager.h"
#include "services/audio/AudioManager.h"

namespace Velloran::Fizzlark {
namespace {

void BuildAudioManager(Node& node) {
    auto& audio = node.Add<AudioManager>();
    audio.bgmClip = LoadAudioClip("music");
    audio.winSfx = LoadAudioClip("win");
    audio.loseSfx = LoadAudioClip("lose");
    audio.comboSfx = LoadAudioClip("combo");
    audio.powerupSfx = LoadAudioClip("powerup");
    audio.coinSfx = LoadAudioClip("coin");
    audio.spinSfx = LoadAudioClip("spin");
}

} // namespace

void AddManagers(Node& root) {
    root.AddChild("AudioManager", BuildAudioManager);
    root.AddChild("CustomAnalyticsManager").Add<CustomAnalyticsManager>();
}

} // namespace Velloran::Fizzlark

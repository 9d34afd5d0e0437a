/*
 * Reads the mute state afresh on each late update, so no change needs announcing; without a
 * manager or glyph, the picture stays as it was.
 */
#include "rules/hud/MuteGlyph.h"

#include "services/audio/AudioManager.h"

namespace Velloran::Fizzlark {

void MuteGlyph::OnLateUpdate() {
    const AudioManager* audio = AudioManager::Instance();
    if (audio && glyph) glyph->sprite = audio->BGMMuted() ? soundOff : soundOn;
}

} // namespace Velloran::Fizzlark

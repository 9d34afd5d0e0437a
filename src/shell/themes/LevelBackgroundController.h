#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/SpriteRenderer.h"

namespace Velloran::Fizzlark {

class FullscreenBackground;
struct LevelData;

/// Chooses a level's background: by the key in its file, else by its number, else by its difficulty.
class LevelBackgroundController : public Component {
public:
    struct BackgroundEntry {
        std::string key;
        SpritePtr sprite;
    };

    /// When unset, the node's own.
    Ref<SpriteRenderer> targetRenderer;
    Ref<FullscreenBackground> fullscreenFitter;

    /// Keys match in any case. One that is not listed names a picture under "Backgrounds". The first entry is also
    /// the last resort.
    std::vector<BackgroundEntry> backgrounds;

    /// An unset one borrows from the next easier, and no further.
    SpritePtr tutorialFallback;
    SpritePtr easyFallback;
    SpritePtr mediumFallback;
    SpritePtr hardFallback;
    SpritePtr expertFallback;

    /// When nothing fits, the background stays as it is.
    void ApplyForLevel(const LevelData& data);

private:
    void OnCreate() override;

    SpritePtr Choose(const LevelData& data) const;
    SpritePtr ByKey(std::string_view key) const;
    SpritePtr ByDifficulty(std::string_view difficulty) const;
};

} // namespace Velloran::Fizzlark

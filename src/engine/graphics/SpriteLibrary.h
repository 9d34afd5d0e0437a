#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Service.h"
#include "engine/graphics/Sprite.h"

namespace Velloran {

/// The pictures loaded so far, behind `LoadSprite` and `FindSprite`.
class SpriteLibrary : public Service<SpriteLibrary> {
public:
    SpritePtr Find(std::string_view path);
    bool IsDamaged(std::string_view path) const;

private:
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        /// A small picture stays for the run; a large one goes with its last user.
        SpritePtr kept;
        bool damaged = false;
    };

    std::map<std::string, Entry, std::less<>> entries;
};

} // namespace Velloran

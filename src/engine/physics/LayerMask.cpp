/*
 * Builds a mask by looking up each layer name in the stage and merging the bits found.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Stage.h"

namespace Velloran {

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names) {
        if (const auto layer = Stage::FindLayer(name)) mask.bits |= Bit(*layer);
    }
    return mask;
}

} // namespace Velloran

/*
 * Declares the function that builds the level map's scene under `root`.
 */
#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

void BuildLevelSelectScene(Node& root);

} // namespace Velloran::Fizzlark

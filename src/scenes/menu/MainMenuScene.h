/*
 * Declares the function that builds the main menu's scene under `root`.
 */
#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

void BuildMainMenuScene(Node& root);

} // namespace Velloran::Fizzlark

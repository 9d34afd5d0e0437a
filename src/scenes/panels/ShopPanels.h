#pragma once

#include "scenes/Widgets.h"

namespace Velloran::Fizzlark {

// Popups for a canvas, destroyed when closed.
Template CoinsShopTemplate();
Template LivesShopTemplate();
Template ItemShopTemplate();

/// Pays coins for an ad. Its natural size is 168 square; its feedback line rises 60 above it and is 230 wide.
Button& AddRewardedCoinButton(Node& parent, const Place& place);

} // namespace Velloran::Fizzlark

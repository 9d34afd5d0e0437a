#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

// For `GamePanelManager`, which fills them in and wires them by their children's names.
Template WinPanelTemplate();
Template LosePanelTemplate();

// These wait, hidden, for the referee to show them.
Node& AddInSceneWinPanel(Node& canvas);
Node& AddInSceneLosePanel(Node& canvas);
Node& AddOutOfMovesOffer(Node& canvas);

} // namespace Velloran::Fizzlark

#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/core/Node.h"

namespace Velloran {
class Button;
class Image;
class Label;
} // namespace Velloran

namespace Velloran::Fizzlark {

/// A win or lose panel that waits in the scene for the referee to show it: the alternative to `GamePanelManager`.
/// Any of its references may be left unset.
class WinLoseUI : public Component {
public:
    bool isLosePanel = false;
    /// Left as the scene wrote it.
    Ref<Label> messageLabel;
    Ref<Label> shotsLabel;

    /// Only the win panel has one, and the tutorial hears of the panel that does.
    Ref<Label> levelTitleLabel;
    Ref<Label> scoreLabel;
    /// The coins and the drops together.
    Ref<Label> dropsEarnedLabel;
    /// When empty, they are looked for under "Popup - Basic/Top Stars".
    std::vector<Ref<Image>> starImages;
    /// The panel shows and hides its stars, and applies neither tint.
    Color starFilled{1, 235 / 255.0f, 4 / 255.0f, 1};
    Color starEmpty{0.3f, 0.3f, 0.3f, 0.5f};

    /// More moves for a rewarded ad.
    Ref<Button> watchAdButton;
    Ref<Label> livesLeftLabel;

    Ref<Button> restartButton;
    Ref<Button> levelSelectButton;
    Ref<Button> nextLevelButton;
    Ref<Button> mainMenuButton;

    void OnRestartClicked();
    void OnLevelSelectClicked();
    void OnNextLevelClicked();
    void OnMainMenuClicked();

private:
    using Wire = std::pair<Button*, void (WinLoseUI::*)()>;

    void OnEnable() override;
    void OnDisable() override;
    std::array<Wire, 5> Wires() const;

    void Refresh();
    void FindStarImages();
    void ShowStars(int level);

    void OnWatchAdClicked();
    /// False when a way out has been chosen already.
    bool BeginLeaving();
    void LeaveFor(const char* sceneName);

    /// The panel stays up until the scene changes, and must not charge for a second tap meanwhile.
    bool leaving = false;
};

} // namespace Velloran::Fizzlark

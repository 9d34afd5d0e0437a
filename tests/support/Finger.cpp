/*
 * Plays by taps alone, finding buttons by the names of their nodes. One loop lets two frames pass,
 * asks whether the goal is met, and if not taps the best button that a press would really reach.
 * The public goals differ only in their list of names and their test of arrival.
 */
#include "support/Finger.h"

#include <span>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "scenes/panels/StartPanel.h"
#include "shell/menus/SceneNames.h"

namespace Velloran::Fizzlark::Finger {
namespace {

// In seconds of stepped time for one goal: at 0.3 a round, 67 rounds.
constexpr double Patience = 20;
/// Between two taps, in two frames.
constexpr double Glance = 0.3;

// The buttons that lead there, the most direct first.
constexpr std::string_view WaysToResume[] = {"Resume", "Keep Playing", "Close Button"};
constexpr std::string_view WaysToMap[] = {"Skip Button",  "Leave",   "Home Button", "Quit",
                                          "Close Button", "Give Up", "PauseButton", "Play Button"};
constexpr std::string_view WaysToLevel[] = {"Skip Button", StartPanelPlayButton, "Close Button", "Play Button"};

std::optional<Vec2> FirstOf(std::span<const std::string_view> names) {
    // An ad reads the pointer itself, and keeps it from everything else.
    if (Input::IsCaptured()) {
        // Without a cross there is no point to tap, and the caller's loop just waits another
        // round.
        const Node* cross = Stage::FindNode("HouseAdClose");
        return cross ? std::optional(cross->Get<UiRect>()->ScreenRect().Center()) : std::nullopt;
    }
    const std::vector<Button*> buttons = Stage::FindAll<Button>();
    // The names are the outer loop, so their order decides and not the order in the scene: a
    // covered "Resume" gives way to "Keep Playing".
    for (const std::string_view name : names) {
        for (const Button* button : buttons) {
            if (button->GetNode().Name() != name || !button->IsUsable()) continue;
            if (const auto point = PointOn(button->GetNode())) return point;
        }
    }
    return std::nullopt;
}

bool TapUntil(TestGame& game, std::span<const std::string_view> names, const std::function<bool()>& arrived) {
    game.pointer = PointerDevice::Touch;
    game.ads.holdOpen = false;
    for (double spent = 0; spent < Patience; spent += Glance) {
        game.StepBy(Glance / 2);
        game.StepBy(Glance / 2);
        // Asked before the tap, so a goal that is already met costs two frames and no tap.
        if (!Input::IsCaptured() && arrived()) return true;
        if (const auto point = FirstOf(names)) game.Tap(*point);
    }
    return false;
}

} // namespace

std::optional<Vec2> PointOn(Node& element) {
    const Rect area = element.Get<UiRect>()->ScreenRect();
    // The middle of a sheet behind a popup is covered, but not its edges.
    for (const Vec2 share : {Vec2{0.5f, 0.5f}, {0.5f, 0.03f}, {0.03f, 0.5f}}) {
        // An element of 200 by 100 at 10, 20 is tried at 110, 70, then 110, 23, then 16, 70.
        const Vec2 point = area.min + share * area.size;
        if (!Rect{{0, 0}, Screen::Size()}.Contains(point)) continue;
        const std::vector<Node*> hits = Ui::HitsAt(point);
        // A label on the button may take the hit, as long as the press is handled by this very
        // element.
        if (!hits.empty() && Ui::HandlerNodeOf(*hits.front()) == &element) return point;
    }
    return std::nullopt;
}

bool Resume(TestGame& game) {
    return TapUntil(game, WaysToResume, [] { return Time::Scale() > 0; });
}

bool GoToMap(TestGame& game) {
    return TapUntil(game, WaysToMap, [] {
        if (Stage::SceneName() != SceneNames::LevelSelect || Time::Scale() == 0) return false;
        // A popup over the map covers this button, so the map counts as reached only once the
        // popup is gone.
        return PointOn(*Stage::FindNode("Play Button")).has_value();
    });
}

bool StartLevel(TestGame& game) {
    return TapUntil(game, WaysToLevel, [] { return Stage::SceneName() == SceneNames::Gameplay; });
}

} // namespace Velloran::Fizzlark::Finger

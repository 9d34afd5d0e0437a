#pragma once

#include "engine/core/SingleInstance.h"

namespace Velloran {
class Canvas;
}

namespace Velloran::Fizzlark {

/// Shows the end of a level on a panel made from a template, runs that panel's buttons and keeps the player's record.
///
/// A template needs no references, as everything in it is found by name: the labels "Headline", "Text" and
/// "Amount Text", the slots under "Top Stars" or "Stars", and buttons by a word in their names. Labels that read "900",
/// "300" and "200" get the reward, the experience gained and the player's level.
class GamePanelManager : public SingleInstance<GamePanelManager> {
public:
    Template winPanelPrefab;
    Template losePanelPrefab;
    /// Scaled seconds, in which the fireworks and the bonus play out.
    float winPanelDelay = 4;
    float losePanelDelay = 1;

private:
    using Handler = void (GamePanelManager::*)();

    void OnCreate() override { ClaimInstance(Lifetime::Scene); }
    void OnEnable() override { Bind(); }
    void OnStart() override;
    void OnUpdate() override { Bind(); }

    void Bind();
    void OnWin(int starsEarned) { Run(ShowWinPanel(starsEarned)); }
    void OnLose();
    Routine ShowWinPanel(int starsEarned);
    Routine ShowLosePanel();

    /// Null without a template or a canvas.
    Node* SpawnPanel(const Template& prefab) const;
    void CloseActivePanel();
    void WireButtonsByTag(Node& panel);
    /// Null for a name that holds none of the words.
    static Handler HandlerFor(std::string_view buttonName);

    void OnRestartClicked();
    void OnNextLevelClicked();
    void OnLevelSelectClicked();
    void Dismiss();

    Ref<Canvas> parentCanvas;
    Ref<Node> activePanel;
    bool bound = false;
};

} // namespace Velloran::Fizzlark

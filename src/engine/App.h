#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Devices.h"
#include "engine/core/GameDefinition.h"
#include "engine/core/Screen.h"

namespace Velloran {

struct AppSettings {
    Int2 screenSize{540, 960};
    SafeInsets safeInsets;
    /// Where the preference store is kept.
    std::string dataFolder;
    /// Searched in order.
    std::vector<std::string> assetFolders;
    /// Empty for the game's first scene.
    std::string scene;
    std::uint64_t seed = 0;
};

/// One run of a game, from launch to quit. Whoever owns it feeds `Input` and `Screen` and calls `Frame`.
/// The same seed, clock and input replay the same game.
class App {
public:
    /// A longer wait between the starts of two frames means that the machine slept or the game was stopped, which a
    /// desktop does not announce as a phone does. It is taken for a trip to the background and back. In seconds: far
    /// above the slowest load of a scene, and below any sleep worth the name.
    static constexpr double SleepGap = 10;

    /// Loads the first scene. Throws, with a message for the player, when another copy runs on the same data folder.
    App(GameDefinition game, const AppSettings& settings, const Devices& devices);
    /// Quits: the quit hook, the scene goes, then the long-lived nodes, then a last commit.
    ~App();

    /// Does nothing while the app is in the background.
    void Frame();

    void EnterBackground();
    void EnterForeground();
    bool IsInBackground() const { return inBackground; }

private:
    struct Services;

    /// `since` is the clock's reading when the app was last known to be awake.
    void Pause(double since);
    void Resume();
    void PassThroughBackground();

    /// Where a gap that may be a sleep begins: the start of the last frame, or the return if that came later, since the
    /// time in the background was no sleep.
    double LastStart() const;
    /// When the app was last known to be awake: the end of the last frame, or the return if that came later.
    double LastAwake() const;

    std::unique_ptr<Services> services;
    /// The clock's readings. The next frame's real time counts from the start of the last, taking in any time away.
    double lastFrameStart = 0;
    double lastFrameEnd = 0;
    /// From the background.
    double lastReturn = 0;
    bool inBackground = false;
};

} // namespace Velloran

#include "engine/App.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Stage.h"
#include "engine/core/Time.h"
#include "engine/graphics/DebugBox.h"
#include "engine/graphics/GlyphCache.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Typeface.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Ui.h"

namespace Velloran {

/// In the order they are needed; the stage comes late, so that components are freed while the rest is still there.
struct App::Services {
    Services(GameDefinition game, const AppSettings& settings, const Devices& devices)
        : hardware(devices),
          assets(settings.assetFolders),
          prefs(settings.dataFolder, devices.storeFiles),
          random(settings.seed),
          screen(settings.screenSize, settings.safeInsets),
          graphics(devices.renderer),
          stage(std::move(game)) {}

    Hardware hardware;
    Assets assets;
    Prefs prefs;
    Random random;
    Screen screen;
    Time time;
    Input input;
    Graphics graphics;
    Ui ui;
    PhysicsWorld physics;
    Audio audio;
    Typeface typeface;
    GlyphCache glyphs;
    DebugBox debugBox;
    Stage stage;
    Scheduler scheduler;
};

App::App(GameDefinition game, const AppSettings& settings, const Devices& devices) {
    const std::string firstScene = settings.scene.empty() ? game.scenes.at(0).name : settings.scene;
    services = std::make_unique<Services>(std::move(game), settings, devices);
    services->stage.Open(firstScene);
    lastFrameStart = lastFrameEnd = lastReturn = devices.clock->Seconds();
}

App::~App() {
    services->stage.Close();
    services->prefs.Commit();
}

void App::Frame() {
    if (inBackground) return;
    Services& s = *services;
    const Clock& clock = *Hardware::Attached().clock;
    const double now = clock.Seconds();
    // From start to start, since the machine may have gone to sleep in the middle of the last frame.
    if (now - LastStart() > SleepGap) PassThroughBackground();
    s.time.BeginFrame(now - std::exchange(lastFrameStart, now));

    s.input.BeginFrame();
    s.ui.FollowScreen();
    s.stage.StartNewComponents();
    s.physics.Advance(Time::Delta());
    s.ui.DeliverInput();
    s.stage.RunPhase(Phase::Update);
    s.scheduler.RunDue();
    s.stage.RunPhase(Phase::Animate);
    s.stage.RunPhase(Phase::LateUpdate);
    DrawList& list = s.graphics.BeginFrame();
    s.graphics.DrawWorld(list);
    s.ui.Draw(list);
    s.graphics.DrawDebugShapes(list);
    s.debugBox.Draw(list);
    s.graphics.Present();
    s.scheduler.RunEndOfFrame();
    s.stage.ApplySceneChange();
    s.prefs.EndFrame(Time::RealNow());
    s.scheduler.Sweep();
    s.stage.FreeDestroyed();
    lastFrameEnd = clock.Seconds();
}

void App::EnterBackground() {
    if (std::exchange(inBackground, true)) return;
    // A machine that slept, or a game that was stopped, may be sent away before it has run another frame; it has
    // stood still since the end of the last one.
    const double now = Hardware::Attached().clock->Seconds();
    Pause(now - LastStart() > SleepGap ? LastAwake() : now);
}

void App::EnterForeground() {
    if (!std::exchange(inBackground, false)) return;
    lastReturn = Hardware::Attached().clock->Seconds();
    Resume();
}

// A phone sends the game to the background when its screen sleeps, and on the return the game grants what the time
// away has earned, such as lives. A laptop's lid or a stop signal says nothing, so such a gap takes the same road,
// before the frame that ends it begins. The sound was held with the machine, so it goes on from the last frame.
void App::PassThroughBackground() {
    Pause(LastAwake());
    Resume();
}

double App::LastStart() const {
    return std::max(lastFrameStart, lastReturn);
}

double App::LastAwake() const {
    return std::max(lastFrameEnd, lastReturn);
}

void App::Pause(double since) {
    // What is still queued goes too: the release of such a press would never be heard.
    services->input.BeginFrame();
    services->input.DropPresses();
    services->ui.CancelPresses();
    services->audio.Suspend(since);
    services->stage.NotifyPause();
    services->prefs.Commit();
}

void App::Resume() {
    services->audio.Resume();
    services->stage.NotifyResume();
}

} // namespace Velloran

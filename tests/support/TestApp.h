#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/App.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/storage/Prefs.h"
#include "support/PixelRenderer.h"
#include "support/ScriptedAds.h"
#include "support/TestDevices.h"

namespace Velloran {

namespace Platform {
class HouseAdService;
}

/// A folder that is removed, with all in it, when this object goes.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::string& Path() const { return path; }
    void Write(std::string_view file, std::string_view contents) const;

private:
    std::string path;
};

/// The real app without a window: a stepped clock, a fixed seed, a temporary store, injected input and a captured log.
/// It can own event handlers.
class TestApp : public Object {
public:
    static constexpr double FrameTime = 1.0 / 60;

    struct LogLine {
        Log::Level level;
        std::string text;
    };

    // What the next `Launch` hands to the app.
    GameDefinition game;
    AppSettings settings;
    Devices devices;

    SteppedClock clock;
    RecordingSoundOutput sound;
    RecordingVibrator vibrator;
    RecordingBrowser browser;
    RecordingTextEntry textEntry;
    ScriptedAds ads;
    PixelRenderer renderer;
    std::vector<LogLine> log;

    /// Not launched yet, so that a test can first change the fields above.
    TestApp();
    /// Launched on one scene, called "Test", before its first frame.
    explicit TestApp(Builder scene);
    ~TestApp() override;

    void Launch();
    void Quit();
    /// Ends the run as a crash would: only what was already committed is there for the next `Launch`.
    void Kill();
    /// Quits and launches again on the same store.
    void Restart();
    App& Running() { return *app; }

    /// Before `Launch`: the real ad service in place of `ads`. What it sends in one frame is there by the next.
    void UseHouseAds();

    /// Adds an asset, or covers a real one; `file` has its extension.
    void WriteAsset(std::string_view file, std::string_view contents) const;

    // ---- The store

    /// While the app is not running: `edit` may use `Prefs`, and what it writes is there at the next `Launch`.
    void EditStore(const std::function<void()>& edit) const;
    /// What is committed on disk for the key, whatever the running app holds in memory.
    std::optional<PrefValue> Committed(std::string_view key) const;

    // ---- Time

    /// Runs after every step.
    std::function<void()> afterFrame;
    void Step(int frames = 1);
    /// One frame of any length. One longer than `App::SleepGap` is a sleep of the machine.
    void StepBy(double seconds);
    /// In frames of a few seconds, which the app takes for time awake.
    void StepAwake(double seconds);
    void Run(double seconds);
    /// Steps until `done`; false when that takes longer than `limit` seconds.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done, double limit = 20);

    // ---- Input, in screen pixels. Each event takes a frame.

    PointerDevice pointer = PointerDevice::Mouse;
    void Press(Vec2 at, PointerButton button = PointerButton::Left);
    void Move(Vec2 to);
    void Release(PointerButton button = PointerButton::Left);
    void Tap(Vec2 at);
    void Drag(Vec2 from, Vec2 to, int frames = 10);
    /// Taps the centre of an interface element, and fails the test if something else would take the press.
    void Click(Node& element);
    /// The first active node of that name.
    void Click(std::string_view nodeName);
    void PressKey(Key key);
    void Type(std::string text);
    void Send(InputEvent event);

    // ---- The screen

    /// Before `Launch`. Without it nothing is decoded or drawn, which is quicker.
    void EnableRendering() { devices.renderer = &renderer; }
    /// The last frame.
    Bitmap Screenshot() const;
    /// As a PNG file.
    void SaveScreenshot(const std::string& file) const;
    int DrawCalls() const { return static_cast<int>(renderer.Calls().size()); }
    /// Takes a frame.
    void Resize(Int2 size, SafeInsets insets = {});

    // ---- The log

    /// How many lines contain `piece`.
    int Logged(std::string_view piece) const;
    /// The warnings and errors, a line each.
    std::string Problems() const;

private:
    TempFolder dataFolder;
    TempFolder extraAssets;
    Vec2 pointerPosition{0, 0};
    std::unique_ptr<Platform::HouseAdService> houseAds;
    std::unique_ptr<App> app;
};

} // namespace Velloran

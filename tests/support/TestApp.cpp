/*
 * Runs a whole app against scripted devices, one frame at a time. Launch builds the app from the
 * settings and devices, which stay in place between runs, so that Restart finds the same data
 * folder. Input is queued and then stepped, and each step leads through StepBy, which moves the
 * clock and the ads before the frame. Log lines are gathered along the way for tests to look
 * through.
 */
#include "support/TestApp.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Strings.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "platform/HouseAdService.h"

namespace Velloran {

namespace fs = std::filesystem;

TempFolder::TempFolder() : path(fs::temp_directory_path() / "fizzlark-XXXXXX") {
    // mkdtemp writes the real name over the X's, right in the path's own buffer.
    if (!mkdtemp(path.data())) throw std::runtime_error("cannot make " + path);
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

void TempFolder::Write(std::string_view file, std::string_view contents) const {
    const fs::path target = fs::path(path) / file;
    // The file may be given with folders in front, which need not exist yet.
    fs::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << contents;
}

TestApp::TestApp() {
    settings.dataFolder = dataFolder.Path();
    settings.assetFolders = {extraAssets.Path(), FIZZLARK_BAKED_ASSETS};
    settings.seed = 1;
    devices = {.clock = &clock,
               .sound = &sound,
               .vibrator = &vibrator,
               .browser = &browser,
               .textEntry = &textEntry,
               .ads = &ads};
    // The sink holds this object's address, so the destructor has to take it off again.
    Log::SetSink([this](Log::Level level, std::string_view text) { log.push_back({level, std::string(text)}); });
}

// The other constructor has finished by the time the body runs, so the destructor is called even
// if Launch throws.
TestApp::TestApp(Builder scene) : TestApp() {
    game.scenes = {{"Test", std::move(scene)}};
    Launch();
}

TestApp::~TestApp() {
    // A test's own variables are gone by now, and its handlers must not hear of the quit.
    EndLife();
    Quit();
    // Comes last, so that what the quit logs is still gathered.
    Log::SetSink({});
}

void TestApp::Launch() {
    // The new app is made before the old pointer lets go, so a running app must be quit first, or
    // two would exist at once.
    app = std::make_unique<App>(game, settings, devices);
}

void TestApp::Quit() {
    app.reset();
}

void TestApp::Kill() {
    // The app is taken down in good order, and then the disk is put back as it was.
    const TempFolder before;
    // Without options, copy takes the files directly in the folder and leaves out subfolders.
    fs::copy(settings.dataFolder, before.Path());
    Quit();
    // Removes the folder with whatever the quit saved; the copy then makes it anew. What was not
    // yet on disk before the kill is lost.
    fs::remove_all(settings.dataFolder);
    fs::copy(before.Path(), settings.dataFolder);
}

void TestApp::Restart() {
    Quit();
    Launch();
}

void TestApp::UseHouseAds() {
    houseAds = std::make_unique<Platform::HouseAdService>();
    devices.ads = houseAds.get();
}

void TestApp::WriteAsset(std::string_view file, std::string_view contents) const {
    extraAssets.Write(file, contents);
}

// The Prefs made here lasts for this call, and the edit runs before the commit, so its changes are
// part of it.
void TestApp::EditStore(const std::function<void()>& edit) const {
    Prefs prefs(settings.dataFolder);
    edit();
    prefs.Commit();
}

std::optional<PrefValue> TestApp::Committed(std::string_view key) const {
    const PrefValues values = PrefsFile::Peek(settings.dataFolder, StoreFiles::System());
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

void TestApp::Step(int frames) {
    for (int i = 0; i < frames; ++i) StepBy(FrameTime);
}

// Needs a running app. The clock goes first and the ad's report next, so that the frame already
// meets both; afterFrame then sees the finished frame.
void TestApp::StepBy(double seconds) {
    clock.Advance(seconds);
    ads.Step();
    if (houseAds) houseAds->Flush();
    app->Frame();
    if (afterFrame) afterFrame();
}

void TestApp::StepAwake(double seconds) {
    constexpr double LongestFrame = App::SleepGap / 2;
    for (; seconds > LongestFrame; seconds -= LongestFrame) StepBy(LongestFrame);
    StepBy(seconds);
}

void TestApp::Run(double seconds) {
    // Rounds to whole frames, so less than half a frame runs none.
    Step(RoundToInt(seconds / FrameTime));
}

bool TestApp::RunUntil(const std::function<bool()>& done, double limit) {
    // Asks before the first frame and again after each one: a limit of three frames asks up to
    // four times.
    for (int left = RoundToInt(limit / FrameTime); !done(); --left) {
        if (left == 0) return false;
        Step();
    }
    return true;
}

// Each event sent this way gets a frame of its own.
void TestApp::Send(InputEvent event) {
    Input::Get().Push(std::move(event));
    Step();
}

void TestApp::Press(Vec2 at, PointerButton button) {
    // Remembered because Release takes no position and lifts the pointer where it last was.
    pointerPosition = at;
    Send({.kind = InputEvent::Kind::PointerDown, .device = pointer, .button = button, .position = at});
}

void TestApp::Move(Vec2 to) {
    pointerPosition = to;
    Send({.kind = InputEvent::Kind::PointerMove, .device = pointer, .position = to});
}

void TestApp::Release(PointerButton button) {
    Send({.kind = InputEvent::Kind::PointerUp, .device = pointer, .button = button, .position = pointerPosition});
}

void TestApp::Tap(Vec2 at) {
    Press(at);
    Release();
}

void TestApp::Drag(Vec2 from, Vec2 to, int frames) {
    Press(from);
    // Starts at 1, since the press already covers the starting point. From 0 to 100 in 4 frames
    // moves to 25, 50, 75 and 100, and the press and release add a frame each.
    for (int i = 1; i <= frames; ++i) Move(Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    Release();
}

// Checks that a real press would reach the element before tapping. A failed assertion returns from
// here without a tap, but the calling test goes on.
void TestApp::Click(Node& element) {
    const UiRect* rect = element.Get<UiRect>();
    ASSERT_TRUE(rect) << "'" << element.Name() << "' is not an interface element";
    const Vec2 center = rect->ScreenRect().Center();
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    ASSERT_TRUE((Rect{{0, 0}, Screen::Size()}.Contains(center))) << "'" << element.Name() << "' is off screen";
    const std::vector<Node*> hits = Ui::HitsAt(center);
    ASSERT_FALSE(hits.empty()) << "nothing takes hits at the centre of '" << element.Name() << "'";

    Node& top = *hits.front();
    const Node* taker = Ui::HandlerNodeOf(element);
    // What lies in front may differ from the element, as long as both lead to the same handler.
    // When neither has one, two nulls would match for unrelated nodes, so the front one must also
    // lie under the element.
    const bool reaches = Ui::HandlerNodeOf(top) == taker && (taker || top.IsUnder(element));
    ASSERT_TRUE(reaches) << "'" << top.Name() << "' would take the press meant for '" << element.Name() << "'";
    Tap(center);
}

void TestApp::Click(std::string_view nodeName) {
    Node* element = Stage::FindNode(nodeName);
    ASSERT_TRUE(element) << "there is no active '" << nodeName << "' to click";
    Click(*element);
}

void TestApp::PressKey(Key key) {
    // Pushed without a step, so the key goes down and up within one frame.
    Input::Get().Push({.kind = InputEvent::Kind::KeyDown, .key = key});
    Send({.kind = InputEvent::Kind::KeyUp, .key = key});
}

void TestApp::Type(std::string text) {
    Send({.kind = InputEvent::Kind::Text, .text = std::move(text)});
}

Bitmap TestApp::Screenshot() const {
    // The pixels come from this object's own renderer, so it must be the one the devices use.
    if (!app || devices.renderer != &renderer) throw std::logic_error("no app is running with rendering enabled");
    return renderer.Rasterize();
}

void TestApp::SaveScreenshot(const std::string& file) const {
    // A file that cannot be opened leaves the stream failed, and the write keeps it so; one check
    // at the end sees it.
    if (!(std::ofstream(file, std::ios::binary) << EncodePng(Screenshot())))
        throw std::runtime_error("cannot write " + file);
}

void TestApp::Resize(Int2 size, SafeInsets insets) {
    Screen::Get().Resize(size, insets);
    Step();
}

// Counts lines, not occurrences: a line that holds the piece twice adds one.
int TestApp::Logged(std::string_view piece) const {
    return static_cast<int>(
        std::ranges::count_if(log, [piece](const auto& line) { return Contains(line.text, piece); }));
}

// Empty when nothing above Info was logged, so a test can compare it with an empty string and see
// the offending lines on failure.
std::string TestApp::Problems() const {
    std::string problems;
    for (const LogLine& line : log) {
        if (line.level != Log::Level::Info) problems += line.text + '\n';
    }
    return problems;
}

} // namespace Velloran

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include "engine/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/graphics/Png.h"
#include "platform/HouseAdService.h"
#include "platform/OpenAlOutput.h"
#include "platform/Options.h"
#include "platform/SdlDevices.h"
#include "platform/SdlRenderer.h"
#include "platform/SystemClock.h"
#include "platform/Window.h"
#include "scenes/Game.h"

namespace {

using namespace Velloran;

/// Some launchers start the game with its standard streams closed. The files and sockets that it opens first would then
/// take their numbers, and the log would be written into the display's connection.
void OpenClosedStandardStreams() {
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        // Those below are open, so this one is the lowest number free, which `open` takes.
        if (fcntl(stream, F_GETFD) == -1 && errno == EBADF) open("/dev/null", O_RDWR);
    }
}

void Play(GameDefinition game, const AppSettings& settings) {
    Platform::Window window("Fizzlark", settings.screenSize, settings.safeInsets);
    Platform::SdlRenderer renderer(window.NativeRenderer());
    Platform::SystemClock clock;
    Platform::SdlBrowser browser;
    Platform::SdlTextEntry textEntry;
    Platform::HouseAdService ads;
    const auto sound = Platform::OpenAlOutput::Open();
    const auto vibrator = Platform::OpenVibrator();

    App app(std::move(game), settings,
            {
                .clock = &clock,
                .renderer = &renderer,
                .sound = sound.get(),
                .vibrator = vibrator.get(),
                .browser = &browser,
                .textEntry = &textEntry,
                .ads = &ads,
            });
    if (const auto icon = ReadPng(Assets::Locate("Sprites/Brand/icon", ".png").value_or(""))) window.SetIcon(*icon);
    window.Run(app);
}

} // namespace

int main(int argc, char** argv) {
    OpenClosedStandardStreams();
    // A log that nobody reads any more, as when the launcher that read it has gone, would end the game at its next
    // line: the write should fail quietly instead.
    std::signal(SIGPIPE, SIG_IGN);
#ifdef __GLIBC__
    // Pictures and the sheets that hold them come and go with each scene. With pages of their own they go back to the
    // system when freed, instead of leaving the heap in pieces that the next scene grows past: 10 MB, after ten lands.
    constexpr int LargeAllocation = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, LargeAllocation);
#endif
    try {
        GameDefinition game = Fizzlark::DefineGame();
        const auto settings = Platform::ReadOptions({argv, static_cast<std::size_t>(argc)}, game);
        if (settings) Play(std::move(game), *settings);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        return EXIT_FAILURE;
    }
}

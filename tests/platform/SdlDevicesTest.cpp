/*
 * Runs the vibrator, the text entry and the browser in replaced surroundings: SDL's haptic
 * functions are defined here over the list `haptics`, video uses a dummy driver, and `xdg-open` is
 * a script. The haptic functions hand out and write to entries of that list, so a test first fills
 * it and then reads what arrived. The first two tests end by shutting SDL down.
 */
#include <array>
#include <cstdlib>

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/SdlDevices.h"
#include "support/TestApp.h"

// No machine that runs the tests has a motor, so these take the place of SDL's own functions.

struct _SDL_Haptic {
    bool canRumble = false;
    bool unplugged = false;
    float strength = 0;
    Uint32 milliseconds = 0;
};

// Open devices point into this list, so it must not be refilled while a vibrator is in use.
static std::vector<SDL_Haptic> haptics;

int SDL_NumHaptics() {
    return static_cast<int>(haptics.size());
}

SDL_Haptic* SDL_HapticOpen(int index) {
    return &haptics.at(static_cast<std::size_t>(index));
}

void SDL_HapticClose(SDL_Haptic*) {}

int SDL_HapticRumbleInit(SDL_Haptic* haptic) {
    return haptic->canRumble ? 0 : -1;
}

int SDL_HapticRumblePlay(SDL_Haptic* haptic, float strength, Uint32 milliseconds) {
    haptic->strength = strength;
    haptic->milliseconds = milliseconds;
    return haptic->unplugged ? -1 : 0;
}

namespace Velloran::Platform {
namespace {

TEST(SdlDevices, TheVibratorIsTheFirstDeviceThatCanRumble) {
    haptics = {{}};
    EXPECT_FALSE(OpenVibrator());

    haptics = {{}, {.canRumble = true}};
    const auto vibrator = OpenVibrator();
    ASSERT_TRUE(vibrator);
    // 51 of 255 is a strength of 0.2.
    vibrator->Pulse(40, 51);
    EXPECT_FLOAT_EQ(haptics[1].strength, 0.2f);
    EXPECT_EQ(haptics[1].milliseconds, 40u);

    haptics[1].unplugged = true;
    EXPECT_THROW(vibrator->Pulse(40, 51), std::runtime_error);
    EXPECT_NO_THROW(vibrator->Buzz());
    SDL_Quit();
}

TEST(SdlDevices, TextIsTakenOnlyWhileAFieldAsksForIt) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SdlTextEntry entry;
    // Begins with off, as SDL may start with text input on.
    for (const bool active : {false, true, false}) {
        entry.SetActive(active);
        EXPECT_EQ(SDL_IsTextInputActive() == SDL_TRUE, active);
    }
    SDL_Quit();
}

TEST(SdlDevices, ALinkReachesTheDesktopUntouchedByAnyShell) {
    const TempFolder desktop;
    const std::string pipe = desktop.Path() + "/opened";
    desktop.Write("xdg-open", "#!/bin/sh\nprintf %s \"$1\" >'" + pipe + "'\n");
    chmod((desktop.Path() + "/xdg-open").c_str(), S_IRWXU);
    mkfifo(pipe.c_str(), S_IRWXU);
    // Opened for writing too, so that opening does not wait for the script.
    pollfd opened{.fd = open(pipe.c_str(), O_RDWR), .events = POLLIN};

    const std::string link = "https://example.com/?a=1&b=$HOME";
    // A copy, as `setenv` may change the text that `getenv` points to.
    const std::string path = std::getenv("PATH");
    setenv("PATH", desktop.Path().c_str(), 1);
    // The script is found because its folder is now the whole path. A shell would have split the
    // link at & and filled in $HOME.
    SdlBrowser().Open(link);
    setenv("PATH", path.c_str(), 1);

    constexpr int PatienceMilliseconds = 60'000;
    ASSERT_EQ(poll(&opened, 1, PatienceMilliseconds), 1);
    std::array<char, 100> received{};
    // One byte stays zero to end the text.
    EXPECT_GT(read(opened.fd, received.data(), received.size() - 1), 0);
    EXPECT_EQ(received.data(), link);
    close(opened.fd);
}

} // namespace
} // namespace Velloran::Platform

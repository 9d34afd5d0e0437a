/*
 * Hand-made SDL events go through `InputTranslator` with a viewport that fits the screen into the
 * window. SDL counts from the top and the results from the bottom, so y is turned over. Events
 * that are left out come back empty.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/InputTranslator.h"

namespace Velloran::Platform {
namespace {

SDL_Event Finger(Uint32 type, SDL_FingerID id) {
    SDL_Event event{};
    event.tfinger = {.type = type, .fingerId = id, .x = 0.5f, .y = 0.25f};
    return event;
}

TEST(WindowInput, TheMouseIsMeasuredFromTheBottomLeftOfTheScreenInsideAWideWindow) {
    SDL_Event click{};
    // At half size the screen is 270 wide and leaves (1000 - 270) / 2 = 365 columns on each side,
    // so this is its bottom left pixel, whose middle is (0.5, 0.5).
    click.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 365, .y = 479};
    const auto event = InputTranslator().Translate(click, Viewport::Fit({540, 960}, {1000, 480}));
    EXPECT_EQ(event.value().position, Vec2(0.5f, 0.5f));
}

TEST(WindowInput, AHeldKeyRepeatsUnlessItIsTheBackKey) {
    const auto press = [](SDL_Keycode code, bool repeat) -> std::optional<Key> {
        SDL_Event event{};
        event.key = {.type = SDL_KEYDOWN, .repeat = repeat, .keysym = {.sym = code}};
        const auto translated = InputTranslator().Translate(event, Viewport::Fit({100, 200}, {100, 200}));
        return translated ? std::optional(translated->key) : std::nullopt;
    };
    EXPECT_EQ(press(SDLK_BACKSPACE, true), Key::Backspace);
    EXPECT_EQ(press(SDLK_AC_BACK, false), Key::Escape);
    EXPECT_EQ(press(SDLK_ESCAPE, true), std::nullopt);
    EXPECT_EQ(press(SDLK_F1, false), std::nullopt);
}

TEST(WindowInput, OnlyTheFirstFingerIsFollowed) {
    const Viewport viewport = Viewport::Fit({100, 200}, {100, 200});
    InputTranslator translator;
    // A quarter down from the top of 200 is 200 - 50 = 150 up.
    EXPECT_EQ(translator.Translate(Finger(SDL_FINGERDOWN, 1), viewport).value().position, Vec2(50, 150));
    EXPECT_FALSE(translator.Translate(Finger(SDL_FINGERDOWN, 2), viewport));
    EXPECT_EQ(translator.Translate(Finger(SDL_FINGERUP, 1), viewport).value().kind, InputEvent::Kind::PointerUp);
    EXPECT_FALSE(translator.Translate(Finger(SDL_FINGERUP, 2), viewport));
    // Lifting the first finger ended its turn; the second was still not taken up, but a new one
    // is.
    EXPECT_TRUE(translator.Translate(Finger(SDL_FINGERDOWN, 3), viewport));
}

} // namespace
} // namespace Velloran::Platform

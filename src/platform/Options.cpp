/*
 * Turns the command line into the settings that the app starts with. The options are first
 * gathered as text over their defaults, then checked one after another, and the first bad one ends
 * the reading with an exception that carries a single line of explanation. The assets folder is
 * checked for the game's essential files as well, so a wrong folder shows up here and not in the
 * middle of loading.
 */
#include "platform/Options.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <fmt/format.h>

#include "engine/core/Strings.h"

namespace Velloran::Platform {
namespace {

namespace fs = std::filesystem;

constexpr int SmallestSide = 120;
constexpr int LargestSide = 8192;

// Never returns, which lets callers use a parsed value right after the check that refuses a
// missing one.
template <class... Args>
[[noreturn]] void Refuse(fmt::format_string<Args...> format, Args&&... args) {
    throw std::runtime_error(fmt::format(format, std::forward<Args>(args)...));
}

// Splits at the first separator: "540x960" gives 540 and 960. Without a separator, or with a half
// that does not parse, there is no pair.
std::optional<Int2> ParsePair(std::string_view text, char separator) {
    const auto split = text.find(separator);
    if (split == std::string_view::npos) return std::nullopt;
    const auto first = ParseInt(text.substr(0, split));
    const auto second = ParseInt(text.substr(split + 1));
    if (!first || !second) return std::nullopt;
    return Int2{*first, *second};
}

Int2 ReadSize(const std::string& text) {
    const auto size = ParsePair(text, 'x');
    // The missing pair is tested first, as the other tests read through it. "100x960" fails
    // because its smaller side is under 120.
    if (!size || std::min(size->x, size->y) < SmallestSide || std::max(size->x, size->y) > LargestSide) {
        Refuse("--size wants WxH, each from {} to {}, not '{}'.", SmallestSide, LargestSide, text);
    }
    return *size;
}

SafeInsets ReadInsets(const std::string& text, int screenHeight) {
    const auto insets = ParsePair(text, ',');
    // The sum saturates, since two huge insets could otherwise overflow and slip past the test. At
    // least one row of pixels must be left between them: 480,480 is refused on a height of 960.
    if (!insets || insets->x < 0 || insets->y < 0 || SaturatingAdd(insets->x, insets->y) >= screenHeight) {
        Refuse("--safe-area wants TOP,BOTTOM in pixels, together less than the height, not '{}'.", text);
    }
    return {insets->x, insets->y};
}

std::uint64_t ReadSeed(const std::string& text) {
    std::uint64_t seed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seed);
    // Parsing stops at the first character that is no digit, so "12ab" is caught by `stop` falling
    // short of the end. An empty text, a sign or a number past 64 bits is refused too.
    if (error != std::errc{} || stop != end) Refuse("--seed wants a whole number from 0 up, not '{}'.", text);
    return seed;
}

/// None when there is no home folder to find it from.
std::optional<std::string> UserDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset, here and for HOME below; otherwise the folder would be
    // relative to wherever the program was started.
    if (dataHome && *dataHome) return fs::path(dataHome) / "fizzlark";
    const char* home = std::getenv("HOME");
    if (!home || !*home) return std::nullopt;
    return fs::path(home) / ".local/share/fizzlark";
}

} // namespace

std::optional<AppSettings> ReadOptions(std::span<const char* const> arguments, const GameDefinition& game) {
    std::vector<std::string> scenes;
    scenes.reserve(game.scenes.size());
    for (const Template& scene : game.scenes) scenes.push_back(scene.name);
    const std::string sceneList = fmt::format("{}", fmt::join(scenes, ", "));

    std::string size = "540x960";
    std::string safeArea = "0,0";
    // Linux links this path to the running program, so the assets are found whatever the working
    // directory is.
    std::string assets = fs::read_symlink("/proc/self/exe").parent_path() / "assets";
    // Kept as text, so that the default takes the same way through `ReadSeed` as a seed typed by
    // the player.
    std::string seed = std::to_string(std::random_device{}());
    // The game's first scene is the default; `at` throws if the game has none.
    AppSettings settings{.scene = scenes.at(0)};

    CLI::App parser("Fizzlark, a bubble shooter.", "fizzlark");
    parser.add_option("--size", size, "The screen in pixels (default 540x960)")->type_name("WxH");
    parser.add_option("--safe-area", safeArea, "Pixels lost to a notch and a system bar")->type_name("TOP,BOTTOM");
    const std::optional<std::string> userFolder = UserDataFolder();
    parser
        .add_option("--data-dir", settings.dataFolder,
                    "Where progress is kept (default " + userFolder.value_or("none, as there is no home folder") + ")")
        ->type_name("DIR");
    parser.add_option("--assets", assets, "The baked assets (default: beside the program)")->type_name("DIR");
    parser.add_option("--scene", settings.scene, "The first scene: " + sceneList)->type_name("NAME");
    parser.add_option("--seed", seed, "Seeds the random numbers, to replay a game")->type_name("N");
    try {
        // The first argument must be the program's name, which the parser skips.
        parser.parse(static_cast<int>(arguments.size()), arguments.data());
    } catch (const CLI::CallForHelp&) {
        std::fputs(parser.help().c_str(), stdout);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        Refuse("{} (--help lists the options).", error.what());
    }

    settings.screenSize = ReadSize(size);
    // Needs the height read just above, so the size must come first.
    settings.safeInsets = ReadInsets(safeArea, settings.screenSize.y);
    settings.seed = ReadSeed(seed);
    if (std::ranges::count(scenes, settings.scene) == 0) {
        Refuse("There is no scene '{}'; choose from {}.", settings.scene, sceneList);
    }
    // With an error code the file tests answer false instead of throwing, so the player gets this
    // message even when the folder cannot be read.
    if (std::error_code ignored; !fs::is_directory(assets, ignored)) Refuse("There is no assets folder '{}'.", assets);
    for (const auto& [path, extension] : game.essentialAssets) {
        if (std::error_code ignored; !fs::is_regular_file(fs::path(assets) / (path + extension), ignored)) {
            Refuse("The folder '{}' holds no game's assets: it lacks {}{}.", assets, path, extension);
        }
    }
    settings.assetFolders = {assets};
    // The home folder is needed only if no other was named, so its absence is refused here and not
    // earlier.
    if (settings.dataFolder.empty()) {
        if (!userFolder) Refuse("There is no home folder to keep progress in; name one with --data-dir.");
        settings.dataFolder = *userFolder;
    }
    return settings;
}

} // namespace Velloran::Platform

#include <algorithm>
#include <cstdint>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "engine/core/Stage.h"
#include "engine/storage/PrefsFile.h"
#include "support/Monkey.h"

namespace Velloran::Fizzlark {
namespace {

/// 64 bits of FNV-1a: small enough to keep one for every frame, and enough to tell two runs apart.
class Digest {
public:
    void Add(std::string_view text) {
        for (const char c : text) Mix(static_cast<unsigned char>(c));
        // So that "ab", "c" and "a", "bc" differ.
        Mix(0xff);
    }
    std::uint64_t Value() const { return value; }

private:
    static constexpr std::uint64_t Basis = 14695981039346656037u;
    static constexpr std::uint64_t Prime = 1099511628211u;

    void Mix(unsigned char byte) {
        value ^= byte;
        value *= Prime;
    }

    std::uint64_t value = Basis;
};

/// What a player could tell apart in one session.
struct Session {
    /// For each frame the player saw: the scene, the board and the bubbles off it, the purse, and the lines logged
    /// since the last.
    std::vector<std::uint64_t> frames;
    /// Every committed key and value, once the game has quit.
    std::uint64_t store = 0;
};

std::string StoredText(const PrefValue& value) {
    return std::visit(
        [](const auto& held) {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>) {
                return std::string("null");
            } else {
                return fmt::format("{}", held);
            }
        },
        value);
}

Session Play(int seed, int frameCount) {
    Session session;
    Digest frame;
    Monkey monkey(seed);
    TestGame& game = monkey.Game();
    // Every line counts, in the frame that it falls in, and none is left out: the times that some carry (a frame
    // spike's length, the aim's trace) come from the stepped clock, no line shows an address, and those that would
    // name the store's folder, which differs between the runs, are errors that the monkey stops at.
    Log::SetSink([&](Log::Level level, std::string_view text) {
        frame.Add(text);
        game.log.push_back({level, std::string(text)});
    });
    monkey.afterFrame = [&] {
        frame.Add(Stage::SceneName());
        frame.Add(monkey.Inspection().DescribeLevel());
        const Inspector::Purse purse = Inspector::Purse::Stored();
        frame.Add(fmt::format("{} {} {}", purse.coins, purse.drops, fmt::join(purse.powerups, " ")));
        session.frames.push_back(std::exchange(frame, {}).Value());
    };
    monkey.Play(frameCount);

    game.Quit();
    Digest store;
    for (const auto& [key, value] : PrefsFile::Peek(game.settings.dataFolder, StoreFiles::System())) {
        store.Add(key);
        store.Add(StoredText(value));
    }
    session.store = store.Value();
    return session;
}

// The seed renders the frames, which decodes pictures on several threads, and starts with stored progress.
TEST(Replay, TheSameSeedAndInputPlayTheSameGame) {
    constexpr int Seed = 1;
    constexpr int Frames = 3000;
    const Session first = Play(Seed, Frames);
    const Session second = Play(Seed, Frames);

    ASSERT_GE(first.frames.size(), Frames);
    const auto parted = std::ranges::mismatch(first.frames, second.frames).in1 - first.frames.begin();
    EXPECT_TRUE(first.frames == second.frames)
        << "the runs part at frame " << parted << ", of " << first.frames.size() << " and " << second.frames.size();
    EXPECT_EQ(first.store, second.store);
}

} // namespace
} // namespace Velloran::Fizzlark

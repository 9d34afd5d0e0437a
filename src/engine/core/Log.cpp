/*
 * Formats log messages and writes them under one lock, either to the installed sink or to stderr.
 * A sink gets the message with its tags intact; on the way to stderr, ForTerminal walks the text
 * and swaps known tags for terminal codes, or drops them when stderr is not a terminal.
 */
#include "engine/core/Log.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>

#include <cxxabi.h>
#include <unistd.h>

namespace Velloran::Log {
namespace {

struct TerminalTag {
    std::string_view tag;
    std::string_view code;
};

constexpr std::array<TerminalTag, 11> TerminalTags{{
    {"<color=red>", "\033[31m"},
    {"<color=green>", "\033[32m"},
    {"<color=orange>", "\033[33m"},
    {"<color=lime>", "\033[92m"},
    {"<color=yellow>", "\033[93m"},
    {"<color=magenta>", "\033[95m"},
    {"<color=cyan>", "\033[96m"},
    {"<color=white>", "\033[97m"},
    {"</color>", "\033[39m"},
    {"<b>", "\033[1m"},
    {"</b>", "\033[22m"},
}};

/// The colour or bold tag that `text` begins with; an empty one when there is none.
TerminalTag LeadingTag(std::string_view text) {
    if (!text.starts_with('<')) return {};
    for (const TerminalTag& known : TerminalTags) {
        if (text.starts_with(known.tag)) return known;
    }
    // A colour that is not in the table is still removed, but yields no code. Without a closing
    // bracket it is no tag, and its characters are printed as they are.
    if (!text.starts_with("<color=")) return {};
    const auto end = text.find('>');
    return {end == std::string_view::npos ? "" : text.substr(0, end + 1), ""};
}

void WriteToStderr(Level level, std::string_view message) {
    static const bool onTerminal = isatty(STDERR_FILENO) != 0;
    // Indexed by Level, so the order must match the enum.
    constexpr std::array Prefixes{"", "warning: ", "error: "};
    const std::string line = Prefixes.at(static_cast<std::size_t>(level)) + ForTerminal(message, onTerminal) + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

std::mutex sinkMutex;
Sink currentSink;

} // namespace

void SetSink(Sink sink) {
    const std::scoped_lock lock(sinkMutex);
    currentSink = std::move(sink);
}

void Write(Level level, std::string_view message) {
    // The lock is held while the sink runs and is not recursive, so a sink must not log or call
    // SetSink itself.
    const std::scoped_lock lock(sinkMutex);
    if (currentSink) {
        currentSink(level, message);
    } else {
        WriteToStderr(level, message);
    }
}

std::string ForTerminal(std::string_view message, bool useColors) {
    std::string text;
    while (!message.empty()) {
        const auto [tag, code] = LeadingTag(message);
        if (tag.empty()) text += message.front();
        if (useColors) text += code;
        // An empty tag still advances by one, past the character just copied, so the loop ends.
        message.remove_prefix(std::max<std::size_t>(tag.size(), 1));
    }
    return text;
}

std::string DescribeCurrentException() {
    try {
        // Rethrowing recovers the exception's type, and ends the program if none is being handled.
        throw;
    } catch (const std::exception& error) {
        const char* mangled = typeid(error).name();
        // The demangled name is allocated with malloc, hence free; it is null on failure, and the
        // mangled name is used.
        const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                          std::free);
        return fmt::format("{}: {}", name ? name.get() : mangled, error.what());
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace Velloran::Log

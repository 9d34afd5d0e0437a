#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/core.h>

namespace Velloran::Log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level level, std::string_view message)>;

/// Sends the log somewhere other than stderr; an empty sink sends it back there.
void SetSink(Sink sink);

/// Safe on any thread.
void Write(Level level, std::string_view message);

/// A message as stderr shows it: colour and bold tags become terminal codes, or are dropped.
std::string ForTerminal(std::string_view message, bool useColors);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// The type and message of the exception being handled.
std::string DescribeCurrentException();

} // namespace Velloran::Log

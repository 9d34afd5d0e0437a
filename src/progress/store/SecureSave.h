#pragma once

#include <string>
#include <string_view>

namespace Velloran::Fizzlark {

/// Keeps values in the preference store as Base64 of AES-128-CBC, which deters casual editing and no more.
/// A value that is missing or unreadable gives the default. Nothing here commits: that is the caller's `Prefs::Save`.
class SecureSave {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    /// An empty text reads as the default too.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    // Should enciphering fail, the error is logged and the stored value stays as it was.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
};

} // namespace Velloran::Fizzlark

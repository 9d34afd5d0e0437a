#pragma once

#include <string>

// What the stress tests share. docs/testing.md describes them.
namespace Velloran::Stress {

/// A number from the environment, which is how tools/stress asks for a long form.
int Setting(const char* variable, int defaultValue);

/// What to print should the process abort, as it does for a sanitizer's report or a batch that hangs. Empty for
/// nothing.
void SetAbortNote(std::string note);

} // namespace Velloran::Stress

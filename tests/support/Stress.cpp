#include "support/Stress.h"

#include <csignal>
#include <cstdlib>
#include <tuple>

#include <unistd.h>

#include "engine/core/Strings.h"

// Left alone, the sanitizers exit without a signal, and the note would not be printed.
// NOLINTBEGIN(bugprone-reserved-identifier, readability-identifier-naming)
extern "C" const char* __asan_default_options() {
    return "abort_on_error=1";
}

extern "C" const char* __ubsan_default_options() {
    return "abort_on_error=1:print_stacktrace=1";
}
// NOLINTEND(bugprone-reserved-identifier, readability-identifier-naming)

namespace Velloran::Stress {
namespace {

std::string abortNote;

void PrintNote(int signal) {
    std::ignore = write(STDERR_FILENO, abortNote.data(), abortNote.size());
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

int Setting(const char* variable, int defaultValue) {
    const char* text = std::getenv(variable);
    return text ? ParseInt(text).value() : defaultValue;
}

void SetAbortNote(std::string note) {
    abortNote = std::move(note);
    std::signal(SIGABRT, abortNote.empty() ? SIG_DFL : PrintNote);
}

} // namespace Velloran::Stress

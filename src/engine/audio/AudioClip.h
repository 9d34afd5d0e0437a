#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Velloran {

/// A sound, still compressed: decoding is left to the device that plays it.
struct AudioClip {
    /// As it was asked for, such as "Themes/candy_pop".
    std::string path;
    std::string encoded;
    double seconds = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// The same path gives the same clip for the whole run. A missing or damaged sound is logged, once, and gives null.
AudioClipPtr LoadAudioClip(std::string_view path);
/// For a sound that need not be there: a missing one is not logged.
AudioClipPtr FindAudioClip(std::string_view path);

} // namespace Velloran

/*
 * Loads Ogg sounds into shared clips and keeps them by path in the `Audio` service. The reader is
 * opened here only to work out a clip's length.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Audio.h"
#include "engine/audio/OggReader.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace Velloran {
namespace {

constexpr std::string_view Extension = ".ogg";

/// 0 for a damaged sound.
double SecondsOf(std::string_view encoded) {
    if (!IsIntactOgg(encoded)) return 0;
    const OggReader reader(encoded);
    return reader.SampleRate() > 0 ? static_cast<double>(reader.FrameCount()) / reader.SampleRate() : 0;
}

AudioClipPtr ReadClip(std::string_view path) {
    auto encoded = Assets::Read(path, Extension);
    if (!encoded) {
        Log::Error("The sound '{}' is missing.", path);
        return nullptr;
    }
    const double seconds = SecondsOf(*encoded);
    // Zero also covers bytes that pass the page check but give no stream or no frames, so a clip's
    // length is above 0.
    if (seconds == 0) {
        Log::Error("The sound '{}' is damaged.", path);
        return nullptr;
    }
    return std::make_shared<AudioClip>(AudioClip{std::string(path), std::move(*encoded), seconds});
}

} // namespace

AudioClipPtr LoadAudioClip(std::string_view path) {
    auto& clips = Audio::Get().clips;
    if (const auto found = clips.find(path); found != clips.end()) return found->second;
    // A null is stored as well, so a failed path is neither read nor logged again.
    return clips.emplace(path, ReadClip(path)).first->second;
}

AudioClipPtr FindAudioClip(std::string_view path) {
    // Looking first keeps an absent path out of the cache.
    return Assets::Locate(path, Extension) ? LoadAudioClip(path) : nullptr;
}

} // namespace Velloran

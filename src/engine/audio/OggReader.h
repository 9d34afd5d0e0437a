#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

struct stb_vorbis;

namespace Velloran {

/// Whether the bytes are a row of whole Ogg pages, each with the right checksum. The decoder does not look, and a
/// damaged header can crash it.
bool IsIntactOgg(std::string_view encoded);

/// Decodes Ogg Vorbis to interleaved stereo; a mono sound comes out on both sides.
class OggReader {
public:
    static constexpr int Channels = 2;

    /// The file's bytes must outlive the reader. Bytes that are no sound read as one of no length.
    explicit OggReader(std::string_view encoded);

    int SampleRate() const;
    std::size_t FrameCount() const;

    /// Gives the part of `samples` that it filled, which is all of it unless the sound ends.
    std::span<std::int16_t> Read(std::span<std::int16_t> samples);
    void Rewind();

private:
    std::unique_ptr<stb_vorbis, void (*)(stb_vorbis*)> decoder;
};

} // namespace Velloran

/*
 * Checks Ogg pages and decodes Vorbis sound through stb_vorbis. The reader does not run the page
 * check itself, so a caller has to call `IsIntactOgg` first. If the decoder cannot open the bytes,
 * the reader holds null, reports 0 and reads nothing.
 */
#include "engine/audio/OggReader.h"

#define STB_VORBIS_HEADER_ONLY
#include <array>

#include <stb_vorbis.h>

namespace Velloran {
namespace {

// A page is a header that ends in a count of segments, then each segment's size, then the segments.
constexpr std::size_t PageHeaderSize = 27;
constexpr std::size_t ChecksumAt = 22;
constexpr std::size_t ChecksumSize = 4;

// One entry for each byte value, built at compile time, so that a checksum advances a byte at a
// time. Bits leave at the top, the order that Ogg's checksum uses.
constexpr auto ChecksumTable = [] {
    constexpr std::uint32_t Polynomial = 0x04C11DB7;
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
        std::uint32_t sum = byte << 24;
        for (int bit = 0; bit < 8; ++bit) sum = (sum << 1) ^ (sum >> 31 ? Polynomial : 0);
        table[byte] = sum;
    }
    return table;
}();

std::uint32_t ExtendChecksum(std::uint32_t sum, std::string_view bytes) {
    const std::uint32_t* table = ChecksumTable.data();
    for (const unsigned char byte : bytes) sum = (sum << 8) ^ table[(sum >> 24) ^ byte];
    return sum;
}

/// The size that the first page claims to have.
std::size_t PageSize(std::string_view bytes) {
    // More than the bytes at hold, so `IsIntactOgg` refuses the remainder.
    if (bytes.size() < PageHeaderSize) return PageHeaderSize;
    const std::size_t segments = static_cast<unsigned char>(bytes[PageHeaderSize - 1]);
    std::size_t size = PageHeaderSize + segments;
    // Segments of 255 and 10 bytes make a page of 27 + 2 + 255 + 10 = 294. If the list of sizes is
    // itself cut short, the header and segment count already exceed the bytes.
    for (const unsigned char segment : bytes.substr(PageHeaderSize, segments)) size += segment;
    return size;
}

bool HasRightChecksum(std::string_view page) {
    std::uint32_t sum = ExtendChecksum(0, page.substr(0, ChecksumAt));
    // The checksum is defined with its own field as zeros, so four zeros stand in for the stored
    // bytes. The explicit length is needed, as the literal would otherwise end at its first zero.
    sum = ExtendChecksum(sum, {"\0\0\0\0", ChecksumSize});
    sum = ExtendChecksum(sum, page.substr(ChecksumAt + ChecksumSize));
    // The checksum is stored with its lowest byte first.
    for (const unsigned char stored : page.substr(ChecksumAt, ChecksumSize)) {
        if (stored != (sum & 0xFF)) return false;
        sum >>= 8;
    }
    return true;
}

} // namespace

bool IsIntactOgg(std::string_view encoded) {
    while (!encoded.empty()) {
        const std::size_t size = PageSize(encoded);
        // The size is compared first, so that the checksum sees a whole page. A size is at least
        // 27, so each round shortens the rest and the loop ends.
        if (size > encoded.size() || !HasRightChecksum(encoded.substr(0, size))) return false;
        encoded.remove_prefix(size);
    }
    return true;
}

OggReader::OggReader(std::string_view encoded)
    : decoder(stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(encoded.data()),
                                     static_cast<int>(encoded.size()), nullptr, nullptr),
              stb_vorbis_close) {}

int OggReader::SampleRate() const {
    return decoder ? static_cast<int>(stb_vorbis_get_info(decoder.get()).sample_rate) : 0;
}

std::size_t OggReader::FrameCount() const {
    return decoder ? stb_vorbis_stream_length_in_samples(decoder.get()) : 0;
}

std::span<std::int16_t> OggReader::Read(std::span<std::int16_t> samples) {
    if (!decoder) return {};
    // The room is given in samples but the result counts frames: room for 1024 samples takes at
    // most 512 frames.
    const int frames = stb_vorbis_get_samples_short_interleaved(decoder.get(), Channels, samples.data(),
                                                                static_cast<int>(samples.size()));
    return samples.first(static_cast<std::size_t>(frames) * Channels);
}

void OggReader::Rewind() {
    if (decoder) stb_vorbis_seek_start(decoder.get());
}

} // namespace Velloran

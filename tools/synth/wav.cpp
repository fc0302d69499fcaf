/*
 * Packs samples into a WAV file in memory, from the inside out, because each chunk's header states
 * the size of its content.
 */
#include "synth/wav.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace synth {
namespace {

constexpr std::uint16_t kPlainSamples = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBytesPerSample = sizeof(std::int16_t);

template <class Integer>
void AppendLittleEndian(std::string& bytes, Integer value) {
    // The cast keeps only the lowest byte, so 0x0102 gives 02, then 01.
    for (std::size_t i = 0; i < sizeof value; ++i) bytes += static_cast<char>(value >> (8 * i));
}

// The size excludes the eight header bytes. No padding is added, so content must have an even
// length, as two-byte samples ensure.
std::string Chunk(std::string name, const std::string& content) {
    AppendLittleEndian(name, static_cast<std::uint32_t>(content.size()));
    return name + content;
}

}  // namespace

std::string EncodeWav(const Signal& signal) {
    std::string format;
    AppendLittleEndian(format, kPlainSamples);
    AppendLittleEndian(format, kChannels);
    // The explicit type sets how many bytes the field takes.
    AppendLittleEndian<std::uint32_t>(format, engine::kSamplesPerSecond);
    AppendLittleEndian<std::uint32_t>(format, engine::kSamplesPerSecond * kBytesPerSample);
    AppendLittleEndian(format, kBytesPerSample);
    AppendLittleEndian<std::uint16_t>(format, 8 * kBytesPerSample);

    std::string data;
    for (const float sample : signal) {
        // 0.8 becomes 26214; beyond full scale the cast would wrap.
        AppendLittleEndian(
            data, static_cast<std::int16_t>(std::lround(sample * std::numeric_limits<std::int16_t>::max())));
    }
    return Chunk("RIFF", "WAVE" + Chunk("fmt ", format) + Chunk("data", data));
}

}  // namespace synth

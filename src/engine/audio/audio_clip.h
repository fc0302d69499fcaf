#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Of every clip and of the mix, which are mono.
inline constexpr int kSamplesPerSecond = 24000;

/// A decoded sound: cheap to copy, and possibly null.
class AudioClip {
public:
    struct Data {
        std::string path;
        std::vector<std::int16_t> samples;
    };

    AudioClip() = default;
    explicit AudioClip(std::shared_ptr<const Data> data) : data(std::move(data)) {}

    explicit operator bool() const { return data != nullptr; }
    bool operator==(const AudioClip&) const = default;

    /// A null clip has an empty path and no samples.
    const std::string& Path() const { return Contents().path; }
    const std::vector<std::int16_t>& Samples() const { return Contents().samples; }
    /// In seconds.
    float Length() const { return static_cast<float>(Samples().size()) / kSamplesPerSecond; }

private:
    const Data& Contents() const;

    std::shared_ptr<const Data> data;
};

/// `path` is such as "Sounds/click". Null when it is missing or is no sound. Loading it again is cheap.
AudioClip LoadAudioClip(std::string_view path);

}  // namespace engine

#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

/// Names one playing of a clip.
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

/// Adds up the clips that are playing and keeps the sum from clipping. Any thread may call it.
class Mixer {
public:
    /// One more takes the place of the oldest, so a chain of blasts cannot drown or crowd out other sounds.
    static constexpr int kMostVoicesPerClip = 3;

    VoiceId Start(AudioClip clip, float volume);
    /// Fades out over a few milliseconds, as a sudden cut would click.
    void Stop(VoiceId id);

    /// Writes the next stretch of the mix, from -1 to 1.
    void Mix(std::span<float> output);

private:
    struct Voice {
        VoiceId id;
        AudioClip clip;
        float volume;
        std::size_t position = 0;
        /// Where the voice falls silent: the end of the clip, or soon after a stop.
        std::size_t end;
        bool stopping = false;

        void FadeOut();
        void AddTo(std::span<float> output);
    };

    void MakeRoomFor(const AudioClip& clip);
    void Limit(std::span<float> output);

    std::mutex mutex;
    /// Oldest first.
    std::vector<Voice> voices;
    VoiceId lastId = kNoVoice;
    float gain = 1;
};

}  // namespace engine

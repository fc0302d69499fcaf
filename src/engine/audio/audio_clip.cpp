/*
 * Gives every null clip one shared empty record to read from, and hands loading to the Audio
 * service.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio.h"

namespace engine {

const AudioClip::Data& AudioClip::Contents() const {
    static const Data kNothing;
    return data ? *data : kNothing;
}

AudioClip LoadAudioClip(std::string_view path) {
    return Audio::Get().Load(path);
}

}  // namespace engine

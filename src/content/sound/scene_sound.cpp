/*
 * Hangs one child under a scene, holding the music's audio source and the SoundManager, which also
 * receives a builder for one-shot sounds placed in space.
 */
#include "content/sound/scene_sound.h"

#include "services/sound_manager.h"

namespace content {
namespace {

/// The tune stays beneath the effects.
constexpr float kMusicVolume = 0.6f;

}  // namespace

void AddSoundManager(engine::Object& scene) {
    engine::Object& object = scene.AddChild("SoundManager");
    object.Add<engine::AudioSource>().volume = kMusicVolume;
    object.Add<SoundManager>().As3dOneShotPrefab = {
        "OneShotSound", [](engine::Object& sound) { sound.Add<engine::AudioSource>().spatialBlend = 1; }};
}

}  // namespace content

#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"

// The pieces that the match's effects are made of. Sizes are cells and times are seconds.
namespace content {

/// Opaque for most of a particle's life.
engine::Curve<engine::Color> FadingOut(engine::Color color);

/// A short glare, `size` across.
engine::Emitter Glare(engine::Color color, float size);
/// A ring that runs outward over the ground until it is `size` across.
engine::Emitter Shockwave(engine::Color color, float size);
/// Small clouds that roll outward over the ground.
engine::Emitter Dust(engine::Color color, int count);
/// Streaks that spray upward and fall.
engine::Emitter Sparks(engine::Color color, int count);
/// Pieces that tumble through the air and land.
engine::Emitter Debris(engine::Color color, int count);
/// Glints that drift upward from all over a cell.
engine::Emitter Twinkles(engine::Color color, int count);
/// A forked bolt that strikes the ground, with its glare, wave and sparks.
std::vector<engine::Emitter> Lightning(engine::Color color);
/// A golden fountain with rings that climb it, for whoever comes to life.
std::vector<engine::Emitter> Fountain();

engine::Emitter Delayed(float delay, engine::Emitter emitter);
/// Emitters take their object to stand on the ground; this moves them all up or down.
std::vector<engine::Emitter> Raised(float height, std::vector<engine::Emitter> emitters);

/// Plays when the object is shown.
engine::ParticleSystem& AddParticles(engine::Object& object, float duration,
                                     std::vector<engine::Emitter> emitters);
/// `clip` is a name below "Sounds/". It plays when the object is shown.
engine::AudioSource& AddSound(engine::Object& object, std::string_view clip);

}  // namespace content

/*
 * Builds the match's effects and binds them to template paths. A builder receives an empty object
 * and fills it with one particle system, whose emitters come mostly from the shared pieces and are
 * otherwise written out in place. Blast stops there and plays when it is shown. Death and Revive
 * also get a SelfPlayingEffect, which starts them on creation. The other effects go through
 * AddCuedEffect, which holds back both particles and sound until something calls Play() on their
 * ParticleEffect.
 */
#include "content/match/effects.h"

#include <utility>

#include "content/match/emitters.h"
#include "engine/core/template.h"
#include "match/effects/particle_effect.h"

namespace content {
namespace {

using engine::Emitter;
using engine::kWhite;
using engine::Object;
using engine::Rgb;
using Facing = engine::ParticleFacing;
using Look = engine::ParticleLook;

/// How far above the ground the trap marker puts its effects.
constexpr float kMarkerEffectHeight = 1;

/// An effect that is only placed, and so must start and end itself.
class SelfPlayingEffect : public ParticleEffect {
    // Whoever places such an effect has nothing to call: creating the object is enough to start
    // it.
    void OnCreate() override { Play(); }
};

/// An effect that waits for its ParticleEffect::Play().
void AddCuedEffect(Object& object, float duration, std::string_view sound, std::vector<Emitter> emitters) {
    // Particles from AddParticles would start as soon as the object is shown, so the flag is
    // cleared on the system it returns.
    AddParticles(object, duration, std::move(emitters)).playOnShow = false;
    // AddSound switches playOnShow on, so it has to be cleared after the call. Otherwise the sound
    // would run ahead of the cue, apart from its particles.
    AddSound(object, sound).playOnShow = false;
    object.Add<ParticleEffect>();
}

/// One cell of a blast. Hundreds burn at once, so it never covers its cell more than about three times over.
/// Nothing marks the cell's middle, so that neighbours run together into one arm of fire.
void Blast(Object& object) {
    // Fire comes first and smoke takes over. The tile, the three puffs of flame and the tongue
    // start at once and are gone after 0.5 s at the latest. The smoke starts at 0.36 s, before the
    // fire has died, and lives at most 0.62 s, so it ends by 0.98 s, within the duration of 1 s. A
    // longer delay or lifetime for the smoke needs a longer duration too.
    AddParticles(object, 1,
                 {
                     // The picture's soft edge lies on the cell's edge, where the next cell's meets it.
                     {.look = Look::Tile,
                      .facing = Facing::Ground,
                      .burst = 1,
                      .lifetime = 0.5f,
                      .offset = {0, 0.05f, 0},
                      .size = 1.24f,
                      .color = {Rgb(0xFFA51F), Rgb(0xFF7A14), Rgb(0xFF5E13), Rgb(0xF5481A),
                                Rgb(0xE0381A, 0.9f), Rgb(0x50302C, 0)}},
                     {.look = Look::Puff,
                      .delay = 0.36f,
                      .burst = 1,
                      .lifetime = {0.48f, 0.62f},
                      .offset = {0, 0.3f, 0},
                      .box = {0.15f, 0, 0.15f},
                      .gravity = -2.6f,
                      .size = {0.6f, 0.75f},
                      .sizeOverLife = {0.5f, 1, 1, 0.7f},
                      .color = {Rgb(0x7A5E58, 0.9f), Rgb(0xB5ADB0, 0.8f), Rgb(0xF0ECEE, 0)},
                      .angle = {-30, 30},
                      .spin = {-50, 50}},
                     {.look = Look::Puff,
                      .additive = 0.4f,
                      .burst = 3,
                      .lifetime = {0.4f, 0.48f},
                      .offset = {0, 0.16f, 0},
                      .radius = 0.25f,
                      .cone = 90,
                      .gravity = -2.5f,
                      .size = {0.58f, 0.66f},
                      .sizeOverLife = {0.9f, 1, 1, 0.9f, 0.3f},
                      .color = {Rgb(0xFFF0A0), Rgb(0xFFC933), Rgb(0xFF9A1F), Rgb(0xFF7A14), Rgb(0xF0501A)},
                      .angle = {-30, 30},
                      .spin = {-120, 120}},
                     {.look = Look::Flame,
                      .additive = 0.2f,
                      .burst = 1,
                      .lifetime = {0.3f, 0.4f},
                      .offset = {0, 0.35f, 0},
                      .box = {0.25f, 0, 0.25f},
                      .cone = 0,
                      .speed = 1.4f,
                      .size = 0.45f,
                      .sizeOverLife = {0.7f, 1, 0.85f, 0.2f},
                      .color = {kWhite, Rgb(0xFFF6B8), Rgb(0xFFD43B)},
                      .angle = {-14, 14}},
                 });
}

/// One piece of the ghost that floats away from a death. `place` is from its middle, as the camera sees it.
Emitter GhostPiece(Look look, engine::Vec2 place, float size, engine::Color color) {
    // Very nearly of length 1, so that place.y keeps its scale. It leans along z because the
    // camera looks down steeply: the halo's place.y of 0.5 becomes 0.21 in height and about 0.46
    // in depth.
    constexpr engine::Vec3 kScreenUp{0, 0.42f, 0.91f};
    // The pieces share delay, lifetime, speed and gravity, and a cone of 0 sends them straight up
    // without spread, so they rise as one figure. A random range in one of these values would pull
    // the ghost apart. The negative gravity makes it rise faster and faster.
    return {.look = look,
            .delay = 0.15f,
            .burst = 1,
            .lifetime = 1.3f,
            .offset = engine::Vec3{place.x, 0.8f, 0} + kScreenUp * place.y,
            .cone = 0,
            .speed = 1.2f,
            .gravity = -0.8f,
            .size = size,
            .color = FadingOut(color),
            .angle = 180};
}

/// The light goes out: a dark burst, stars that fly off and a little ghost with a halo.
void Death(Object& object) {
    // The emitters are written for an object on the ground, but the marker puts this one a cell
    // above it, so they are all lowered by that cell. The ghost's middle at 0.8 becomes -0.2 here,
    // which is again 0.8 above the ground. The ghost is also the last to vanish, at 0.15 + 1.3 =
    // 1.45 s, just inside the duration of 1.5 s.
    AddParticles(
        object, 1.5f,
        Raised(-kMarkerEffectHeight, {
                                         Shockwave(Rgb(0x4B3A78), 2.4f),
                                         Dust(Rgb(0x5B5470), 9),
                                         Debris(Rgb(0xE8403A), 8),
                                         {.look = Look::Star,
                                          .burst = 6,
                                          .lifetime = 0.8f,
                                          .offset = {0, 0.7f, 0},
                                          .cone = 65,
                                          .speed = 3.2f,
                                          .gravity = 2,
                                          .drag = 2.5f,
                                          .size = 0.36f,
                                          .sizeOverLife = {0.5f, 1, 1, 0},
                                          .color = Rgb(0xFFD43B),
                                          .spin = 360},
                                         GhostPiece(Look::Flame, {0, -0.15f}, 0.95f, Rgb(0xF2F8FF)),
                                         GhostPiece(Look::Disc, {0, 0.08f}, 0.62f, Rgb(0xF2F8FF)),
                                         GhostPiece(Look::Disc, {-0.11f, 0.1f}, 0.12f, Rgb(0x2B2447)),
                                         GhostPiece(Look::Disc, {0.11f, 0.1f}, 0.12f, Rgb(0x2B2447)),
                                         GhostPiece(Look::Ring, {0, 0.5f}, 0.34f, Rgb(0xFFE066)),
                                     }));
    // Nothing cues a death, so this component starts it.
    object.Add<SelfPlayingEffect>();
}

// Like Death, it is placed above the ground by the marker and plays by itself.
void Revive(Object& object) {
    // The fountain's last glints start at 0.2 s and live up to 0.9 s, so they are gone by 1.1 s,
    // within these 1.2 s.
    AddParticles(object, 1.2f, Raised(-kMarkerEffectHeight, Fountain()));
    object.Add<SelfPlayingEffect>();
}

// Has no emitters of its own: it is the shared bolt in yellow, with a sound.
void ThunderEffect(Object& object) {
    // Lowering by 0.3 makes up for an object that stands 0.3 above the ground. If it is placed at
    // another height, this number has to change with it, or the wave and the foot of the bolt
    // leave the ground.
    AddCuedEffect(object, 0.9f, "shot", Raised(-0.3f, Lightning(Rgb(0xFFE94A))));
}

// Green flames start within 0.35 of the middle and rise at a slant, sped up by negative gravity.
// Their size starts and ends at 0, so they grow in and shrink away rather than pop.
void HealEffect(Object& object) {
    // The duration covers the longest-lived flames, which last 1.1 s.
    AddCuedEffect(object, 1.2f, "heal",
                  {
                      Shockwave(Rgb(0x8CF28A), 1.8f),
                      {.look = Look::Flame,
                       .burst = 7,
                       .lifetime = {0.7f, 1.1f},
                       .radius = 0.35f,
                       .cone = {30, 60},
                       .speed = 0.7f,
                       .gravity = -1.5f,
                       .size = 0.3f,
                       .sizeOverLife = {0, 1, 1, 0},
                       .color = Rgb(0x3FBF5A),
                       .angle = {0, 360},
                       .spin = {-160, 160}},
                      Twinkles(Rgb(0xC6FFB8), 9),
                  });
}

// The flames fly out low, 35 to 85 degrees from straight up, and point along their flight. Drag
// brakes them soon, so the burst stays near its cell.
void FireBoom(Object& object) {
    // The dust waits 0.2 s so that the fire is seen before the smoke. It ends by 0.2 + 0.6 = 0.8
    // s.
    AddCuedEffect(object, 1, "blast",
                  {
                      Shockwave(Rgb(0xFF6A13), 2.6f),
                      Delayed(0.2f, Dust(Rgb(0x6B6466), 6)),
                      {.look = Look::Flame,
                       .facing = Facing::Motion,
                       .additive = 0.2f,
                       .burst = 12,
                       .lifetime = {0.4f, 0.55f},
                       .cone = {35, 85},
                       .speed = {3, 4},
                       .drag = 4,
                       .size = {0.45f, 0.7f},
                       .sizeOverLife = {0.6f, 1, 0.2f},
                       .color = {Rgb(0xFFF6B8), Rgb(0xFF9A1F), Rgb(0xE8401A)}},
                      Glare(Rgb(0xFFB02E), 2),
                      Sparks(Rgb(0xFFB02E), 12),
                  });
}

// Put together wholly from shared pieces in shades of violet.
void SpellBurst(Object& object) {
    AddCuedEffect(object, 1.1f, "slash",
                  {
                      Shockwave(Rgb(0xB28CFF), 2.2f),
                      Glare(Rgb(0x8C6BFF), 1.8f),
                      Debris(Rgb(0xD9C9FF), 10),
                      Twinkles(Rgb(0xB28CFF), 8),
                  });
    // AddCuedEffect returns nothing, so the system it added is fetched back from the object, which
    // works only after that call. The flag belongs to the system, so it holds for all four
    // emitters and not just for the debris.
    object.Require<engine::ParticleSystem>().collides = true;
}

/// Hangs on the character that is about to jump.
void Flash(Object& object) {
    // The ring closes in from 2 cells to 0.2 within 0.5 s and follows the character meanwhile. The
    // glare starts at 0.45 s, while the ring is still closing, and the glints at 0.52 s, so the
    // eye is led from one to the next without a gap.
    AddCuedEffect(object, 1.4f, "whoosh",
                  {
                      {.look = Look::Ring,
                       .facing = Facing::Ground,
                       .burst = 1,
                       .lifetime = 0.5f,
                       .offset = {0, 0.06f, 0},
                       .size = 2,
                       .sizeOverLife = {1, 0.7f, 0.1f},
                       .color = Rgb(0x6FE3FF),
                       .follow = true},
                      Delayed(0.45f, Glare(Rgb(0x6FE3FF), 2)),
                      Delayed(0.52f, Twinkles(Rgb(0x6FE3FF), 10)),
                  });
}

}  // namespace

// Has to run before anything asks for one of these paths.
void RegisterEffects() {
    // The names below are part of the lookup path, so renaming one here means changing whoever
    // asks for it.
    const std::string folder = "Prefab/ParticleEffect/";
    engine::RegisterTemplate(folder + "Blast", Blast);
    engine::RegisterTemplate(folder + "Death", Death);
    engine::RegisterTemplate(folder + "Revive", Revive);
    engine::RegisterTemplate(folder + "ThunderEffect", ThunderEffect);
    engine::RegisterTemplate(folder + "HealEffect", HealEffect);
    engine::RegisterTemplate(folder + "FireBoom", FireBoom);
    engine::RegisterTemplate(folder + "SpellBurst", SpellBurst);
    engine::RegisterTemplate(folder + "Flash", Flash);
}

}  // namespace content

/*
 * Builds the effects of the skills, each from one function that gives an object particles and a
 * sound and, for some, a model or a gameplay component. RegisterSkillEffects ties these functions
 * to template names below one folder. SprintTrail, SlowHat and BlossomShield take their length
 * from the character table through SkillSeconds, which looks the effect up by its object's name,
 * so the object has to bear the name in the table by the time its builder runs. CrateDisguise and
 * Barrier sit above the ground and lower their models and particles by kPlacedHeight.
 */
#include "content/match/skill_effects.h"

#include "content/match/emitters.h"
#include "data/global.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "match/grid/tiled_node.h"
#include "match/skills/fly_hat.h"

namespace content {
namespace {

using engine::Emitter;
using engine::Object;
using engine::Rgb;
using engine::Vec3;
using Facing = engine::ParticleFacing;
using Look = engine::ParticleLook;

/// How far above the ground a disguise and a barrier are placed.
constexpr float kPlacedHeight = 0.5f;

/// How long the skill lasts that names `effect` as its effect, so that the table alone sets that.
float SkillSeconds(const Object& effect) {
    // The first character whose skill names the effect decides. If two characters share an effect
    // but not a duration, the later one's duration is not seen here.
    for (const protoPB::PawnCfgData& character : Global::Instance().PawnData.GetPlayerPawnCfg()) {
        // The table counts in milliseconds, so 3500 gives 3.5. The cast comes before the division,
        // so that the fraction is kept.
        if (character.skill().effectprefab() == effect.name)
            return static_cast<float>(character.skill().duration()) / 1000;
    }
    // No skill names this effect. One second still gives the emitters a positive length to run
    // for.
    return 1;
}

/// A model on the ground below `object` that springs up to its size.
Object& AddPoppingModel(Object& object, const std::string& model) {
    Object& mesh = object.AddChild("Model");
    // This puts the child's origin on the ground. Scaling leaves that origin where it is, so the
    // model rises from the ground instead of swelling around the height of its parent.
    mesh.SetLocalPosition({0, -kPlacedHeight, 0});
    mesh.Add<engine::MeshRenderer>(model);
    mesh.Add<engine::Animator>().states = {
        {.name = "pop", .duration = 0.25f, .onUpdate = [](Object& self, float t) {
             // Overshoots to 1.18 and dips to 0.95 before it settles. The last value has to stay
             // 1, since it is the size the model is left with.
             constexpr engine::Curve<float> kSpring{0.3f, 0.9f, 1.18f, 0.95f, 1};
             self.SetLocalScale(Vec3{kSpring.At(t)});
         }}};
    // The animation sets only the scale, so a caller may still turn the returned model, as Barrier
    // does.
    return mesh;
}

void SprintStart(Object& object) {
    AddParticles(object, 0.7f, {Shockwave(Rgb(0xFFD43B), 2), Dust(Rgb(0xFFF6E0), 8)});
    AddSound(object, "whoosh");
}

/// Rides on the runner and leaves dust and stars behind.
void SprintTrail(Object& object) {
    // Only the ring is set to follow the runner. Puffs and stars start 0.25 behind and stay where
    // they were emitted, which makes the trail. The puffs' negative gravity lets them rise, where
    // the positive one in SlowHat makes drops fall.
    AddParticles(object, SkillSeconds(object),
                 {
                     {.look = Look::Ring,
                      .facing = Facing::Ground,
                      .rate = 4,
                      .lifetime = 0.4f,
                      .offset = {0, 0.06f, 0},
                      .size = 1.3f,
                      .sizeOverLife = {0.6f, 1},
                      .color = FadingOut(Rgb(0xFFD43B)),
                      .follow = true},
                     {.look = Look::Puff,
                      .rate = 24,
                      .lifetime = {0.3f, 0.45f},
                      .offset = {0, 0.12f, -0.25f},
                      .box = {0.12f, 0, 0.05f},
                      .gravity = -1.5f,
                      .size = {0.3f, 0.45f},
                      .sizeOverLife = {0.6f, 1, 0.2f},
                      .color = FadingOut(Rgb(0xFFF6E0))},
                     {.look = Look::Star,
                      .rate = 16,
                      .lifetime = 0.45f,
                      .offset = {0, 0.45f, -0.25f},
                      .box = {0.3f, 0.25f, 0.1f},
                      .speed = 0.6f,
                      .size = {0.18f, 0.3f},
                      .sizeOverLife = {1, 1, 0},
                      .color = {Rgb(0xFFE94A), Rgb(0xFF9A1F)},
                      .spin = {-300, 300}},
                 });
    AddSound(object, "addspeed");
}

/// Drips for as long as it weighs its wearer down.
void SlowHat(Object& object) {
    object.Add<engine::MeshRenderer>("Thing/FlyHat");
    object.Add<FlyHat>();
    // The ground rings wait 0.9 s. After that one comes every 0.5 s and lives for 0.8 s, so the
    // last is still fading when the next begins.
    AddParticles(object, SkillSeconds(object),
                 {
                     Shockwave(Rgb(0x9B7BFF), 1.8f),
                     {.look = Look::Disc,
                      .rate = 16,
                      .lifetime = 0.5f,
                      .radius = 0.35f,
                      .cone = 90,
                      .speed = 0.5f,
                      .gravity = 7,
                      .size = {0.12f, 0.2f},
                      .sizeOverLife = {0.5f, 1, 1, 0.4f},
                      .color = {Rgb(0xC9B6FF), Rgb(0x7A55E0)}},
                     {.look = Look::Ring,
                      .facing = Facing::Ground,
                      .delay = 0.9f,
                      .rate = 2,
                      .lifetime = 0.8f,
                      .cone = 180,
                      .speed = 1.3f,
                      .size = 1.2f,
                      .sizeOverLife = {0.6f, 1},
                      .color = FadingOut(Rgb(0x9B7BFF)),
                      .follow = true},
                 });
    AddSound(object, "whoosh");
}

void FlashBolt(Object& object) {
    AddParticles(object, 0.7f, Lightning(Rgb(0x6FD8FF)));
    AddSound(object, "shot");
}

/// Stands in for the hidden character: a bud of light on a flower, which opens when the time is up.
void BlossomShield(Object& object) {
    // Read once and used for three things that must agree: the lifetime of the bud and the flower,
    // the delay of the second burst of petals, and the length of the whole effect.
    const float seconds = SkillSeconds(object);
    // Time left for the second burst. It has to be longer than the petals' lifetime of 0.55 s, or
    // the effect would end before they do.
    constexpr float kOpening = 0.6f;
    // Swells from 0.8 to full size and then breathes between 0.94 and 1. It ends at 1 and not at
    // 0, so that the bud is still whole when the petals burst from it.
    constexpr engine::Curve<float> kHeld{0.8f, 1, 0.94f, 1, 0.94f, 1, 0.94f, 1};
    // Shared by both bursts, which differ only in their count and in when they start.
    const auto petals = [](int count) -> Emitter {
        return {.look = Look::Flame,
                .facing = Facing::Motion,
                .burst = count,
                .lifetime = 0.55f,
                .offset = {0, 0.5f, 0},
                .radius = 0.3f,
                .cone = {60, 90},
                .speed = {2.5f, 3.5f},
                .drag = 4,
                .size = 0.3f,
                .sizeOverLife = {1, 1, 0},
                .color = {Rgb(0xFFD6E6), Rgb(0xFF6FA5)},
                .stretch = 0};
    };
    // For a skill of 3 s the bud and the flower live for 3 s, ten petals fly at once and fourteen
    // more at 3 s, and the effect runs for 3.6 s.
    AddParticles(object, seconds + kOpening,
                 {
                     Shockwave(Rgb(0xFF9CC2), 2.2f),
                     {.look = Look::Disc,
                      .facing = Facing::Ground,
                      .burst = 6,
                      .lifetime = seconds,
                      .offset = {0, 0.08f, 0},
                      .radius = 0.4f,
                      .cone = 90,
                      .size = 0.55f,
                      .sizeOverLife = kHeld,
                      .color = Rgb(0xFF6FA5)},
                     {.look = Look::Disc,
                      .burst = 1,
                      .lifetime = seconds,
                      .offset = {0, 0.5f, 0},
                      .size = 1,
                      .sizeOverLife = kHeld,
                      .color = Rgb(0xFFE3EE, 0.7f)},
                     {.look = Look::Ring,
                      .burst = 1,
                      .lifetime = seconds,
                      .offset = {0, 0.5f, 0},
                      .size = 1.1f,
                      .sizeOverLife = kHeld},
                     {.look = Look::Star,
                      .burst = 1,
                      .lifetime = seconds,
                      .offset = {0, 0.5f, 0},
                      .size = 0.55f,
                      .color = Rgb(0xE8304F),
                      .spin = 200},
                     petals(10),
                     Delayed(seconds, petals(14)),
                 });
    AddSound(object, "skill");
}

// The length of 1.2 s covers the puffs that live longest, 1.15 s. Their size falls to 0.3 of its
// start value as the colour fades, so the cloud thins out instead of vanishing at once.
void SmokePuff(Object& object) {
    AddParticles(object, 1.2f,
                 {
                     Shockwave(Rgb(0x2B2447), 2.4f),
                     Dust(Rgb(0x4A4270), 9),
                     {.look = Look::Puff,
                      .burst = 7,
                      .lifetime = {0.8f, 1.15f},
                      .offset = {0, 0.5f, 0},
                      .radius = 0.22f,
                      .cone = {0, 100},
                      .speed = 1.2f,
                      .gravity = -0.8f,
                      .drag = 3,
                      .size = {0.65f, 0.9f},
                      .sizeOverLife = {0.7f, 1, 1, 0.9f, 0.3f},
                      .color = FadingOut(Rgb(0x6E66A0)),
                      .spin = {-60, 60}},
                     {.look = Look::Spark,
                      .burst = 4,
                      .lifetime = 0.45f,
                      .offset = {0, 0.6f, 0},
                      .cone = 90,
                      .speed = 4,
                      .size = 0.5f,
                      .color = FadingOut(Rgb(0xE6ECF5)),
                      .spin = 1100},
                 });
    AddSound(object, "slash");
}

/// One of this map's own crates, after a golden cloud.
void CrateDisguise(Object& object) {
    // A crate that turned with its wearer would not line up with the real ones.
    Object& steady = object.AddChild("Steady");
    // SetRotation and not SetLocalRotation, which would still turn with the wearer. It is repeated
    // in onUpdate because the wearer keeps turning. This needs a node of its own: the model below
    // has its own Animator, whose states hold the pop.
    steady.Add<engine::Animator>().states = {
        {.name = "steady", .onUpdate = [](Object& self, float) { self.SetRotation(engine::kNoRotation); }}};
    // The name of the running scene picks the model, "Melee/Crate" in "Melee" for example. A map
    // on which this disguise can be worn therefore needs a crate model under its own name.
    AddPoppingModel(steady, engine::ActiveSceneName() + "/Crate");
    // A negative height lowers the emitters, from the raised origin down to the ground where the
    // crate stands.
    AddParticles(object, 1, Raised(-kPlacedHeight, {Dust(Rgb(0xFFE9A8), 10), Twinkles(Rgb(0xFFC933), 8)}));
    AddSound(object, "stealth");
}

// The second shower follows the first by 0.2 s, with fewer and paler sparks, so that the work
// seems to go on for more than one stroke.
void BuildSparks(Object& object) {
    AddParticles(object, 0.8f,
                 {
                     Glare(Rgb(0x9FDCFF), 1.9f),
                     Sparks(Rgb(0xFF7A14), 18),
                     Delayed(0.2f, Sparks(Rgb(0xFFB02E), 14)),
                 });
    AddSound(object, "skill");
}

void Barrier(Object& object) {
    // Makes the barrier a part of the match and not just a show: the node tells what kind of
    // obstacle it is, and the collider gives it a body. Unlike the boxes from AddVolume, this one
    // is not made a trigger.
    object.Add<SkillSpawnNode>().NodeType = protoPB::TNTSkillNode;
    object.Add<engine::BoxCollider>();
    // Unturned, the barrier bars the way along x, and the model faces +z.
    AddPoppingModel(object, "Thing/Barrier").SetLocalRotation(engine::Yaw(90));
    // Lowered by the same 0.5 as the model, so that wave and dust spread at its foot.
    AddParticles(object, 1, Raised(-kPlacedHeight, {Shockwave(Rgb(0xFFB02E), 2), Dust(Rgb(0xE8DCC8), 8)}));
    AddSound(object, "trap");
}

// The orange debris has the colour of Barrier's shockwave, which ties the breaking to the placing.
void BarrierBreak(Object& object) {
    AddParticles(object, 0.8f, {Dust(Rgb(0xCFC8BC), 7), Debris(Rgb(0xFFB02E), 8), Debris(Rgb(0x4A5468), 6)});
    AddSound(object, "trap");
}

}  // namespace

void RegisterSkillEffects() {
    // The character table refers to the effects by these names, so a template renamed here has to
    // be renamed there too.
    const std::string folder = "Prefab/ParticleEffect/Ember/";
    engine::RegisterTemplate(folder + "SprintStart", SprintStart);
    engine::RegisterTemplate(folder + "SprintTrail", SprintTrail);
    engine::RegisterTemplate(folder + "SlowHat", SlowHat);
    engine::RegisterTemplate(folder + "FlashBolt", FlashBolt);
    engine::RegisterTemplate(folder + "BlossomShield", BlossomShield);
    engine::RegisterTemplate(folder + "SmokePuff", SmokePuff);
    engine::RegisterTemplate(folder + "CrateDisguise", CrateDisguise);
    engine::RegisterTemplate(folder + "BuildSparks", BuildSparks);
    engine::RegisterTemplate(folder + "Barrier", Barrier);
    engine::RegisterTemplate(folder + "BarrierBreak", BarrierBreak);
}

}  // namespace content

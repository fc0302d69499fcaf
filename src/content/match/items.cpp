/*
 * Registers builders for what lies on the ground, what a character holds, the trap and the
 * operating range. Pickups share AddItemBody, which gives them a tag, a volume and a model on a
 * child object, and the builder adds the component that says what the pickup is. Props and
 * materials take both their template path and their model path from the enum's name, so the three
 * have to agree. Things in hand get neither tag nor volume, because they are not there to be
 * touched.
 */
#include "content/match/items.h"

#include <cmath>
#include <numbers>

#include "content/match/emitters.h"
#include "content/match/volume.h"
#include "engine/core/template.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "match/characters/op_range_comp.h"
#include "match/effects/hand_prop.h"
#include "match/items/bomb_buff_prop.h"
#include "match/items/prop_material.h"
#include "match/items/prop_trigger.h"
#include "match/items/up_down_prop.h"
#include "match/scene/tag.h"
#include "proto/decode.h"

namespace content {
namespace {

using engine::Object;
using engine::Rgb;
using engine::Vec3;

/// Items are placed by their middle, this far above the ground.
constexpr float kItemMiddle = 0.5f;

/// Returns the model. The volume is narrow enough that passing along the next cell doesn't touch it.
Object& AddItemBody(Object& object, const std::string& model) {
    object.tag = Tag::Prop;
    // In a cell of 1, a width of 0.5 leaves 0.25 free on each side. The height reaches from the
    // ground to one cell up.
    AddVolume(object, {0.5f, 2 * kItemMiddle, 0.5f});
    Object& mesh = object.AddChild("Model");
    // The object's origin is the item's middle, so the model goes down by half a cell to stand on
    // the ground. Being a child, it can move without taking the volume along.
    mesh.SetLocalPosition({0, -kItemMiddle, 0});
    mesh.Add<engine::MeshRenderer>(model);
    return mesh;
}

/// Sways rather than spins, so that the shape is always easy to tell.
void Bob(Object& model, float strokes) {
    // One stroke is one full rise and fall.
    const float phase = strokes * 2 * std::numbers::pi_v<float>;
    // Replaces the position set by AddItemBody, so the drop to the ground has to be repeated here.
    // The model floats between 0.16 - 0.09 = 0.07 and 0.25 above the ground and never sinks into
    // it.
    model.SetLocalPosition({0, 0.16f - kItemMiddle + 0.09f * std::sin(phase), 0});
    // Half the phase makes one sway to both sides last two strokes, 22 degrees each way. `strokes`
    // therefore has to run on past 1: if it started over after each stroke, the sine would never
    // go negative and the model would turn to one side only.
    model.SetLocalRotation(engine::Yaw(180 + 22 * std::sin(phase / 2)));
}

void RegisterBuff(const std::string& name, protoPB::EBombBuff type, engine::Color halo) {
    // Captures by value, because the builder can run long after the arguments are gone.
    engine::RegisterTemplate("Prefab/Ember/BuffProp/" + name, [=](Object& object) {
        constexpr float kStroke = 1.2f;
        object.Add<BombBuffProp>().BuffType = type;
        // The animator sits on the model and not on the item, since Bob moves whatever it is
        // given.
        AddItemBody(object, "Buff/" + name).Add<engine::Animator>().states = {
            {.name = "idle", .duration = kStroke, .onUpdate = Bob}};
        engine::Emitter ripple = Shockwave(halo, 1);
        // The ring now lives exactly as long as the loop, 1.2 s, so a new one starts as the old
        // one ends. Its usual 0.45 s would leave a pause.
        ripple.lifetime = kStroke;
        ripple.sizeOverLife = {0.55f, 0.85f, 1};
        // The emitters expect an object on the ground, and this one is at the item's middle.
        AddParticles(object, kStroke, Raised(-kItemMiddle, {ripple, Twinkles(halo, 1)})).loop = true;
    });
}

// `Kind` must derive from Prop, and it decides how the pickup behaves.
template <class Kind>
void RegisterProp(protoPB::EPropType type) {
    engine::RegisterTemplate("Prefab/Prop/" + EnumName(type), [type](Object& object) {
        Prop& prop = object.Add<Kind>();
        prop.PropType = type;
        prop.TargetType = protoPB::Prop;
        AddItemBody(object, "Prop/" + EnumName(type));
    });
}

void RegisterMaterial(protoPB::EPropMaterial type) {
    engine::RegisterTemplate("Prefab/PropMaterial/" + EnumName(type), [type](Object& object) {
        auto& material = object.Add<PropMaterial>();
        material.Type = type;
        material.TargetType = protoPB::TargetMaterial;
        AddItemBody(object, "Material/" + EnumName(type));
    });
}

void SwordInHand(Object& object) {
    // Only looks are needed here, so the mesh goes on the object itself, without AddItemBody.
    object.Add<engine::MeshRenderer>("Prop/Sword").castsShadow = false;
    AddSound(object, "slash").playOnShow = false;
    auto& sword = object.Add<HandPropSword>();
    sword.PropType = protoPB::Sword;
    sword.trail = object.Add<engine::Trail>();
}

void GunInHand(Object& object) {
    object.Add<engine::MeshRenderer>("Prop/SmallGun").castsShadow = false;
    // Flash and sound belong to a child 0.35 ahead, so that they come from the barrel.
    Object& muzzle = object.AddChild("Muzzle");
    muzzle.SetLocalPosition({0, 0, 0.35f});
    AddParticles(muzzle, 0.3f, {Glare(Rgb(0xFFD43B), 0.8f), Sparks(Rgb(0xFFB02E), 5)}).playOnShow = false;
    AddSound(muzzle, "shot").playOnShow = false;
    auto& gun = object.Add<HandPropGun>();
    gun.PropType = protoPB::SmallGun;
    // Has to be filled before the next line reaches through it.
    gun.particleEffect = muzzle.Add<ParticleEffect>();
    gun.particleEffect->_dontDestroy = true;
}

void FireTrap(Object& object) {
    object.tag = Tag::Trigger;
    object.Add<engine::MeshRenderer>("Thing/Trap");
    object.Add<PropTrigger>().Type = protoPB::FuYellowFire;
    // Low, because the trap lies flat on the ground.
    AddVolume(object, {0.7f, 0.4f, 0.7f});
}

void OperateRange(Object& object) {
    object.Add<OpRangeComp>();
    object.Add<engine::RigidBody>();
    AddVolume(object, Vec3{1});
}

}  // namespace

void RegisterItems() {
    RegisterBuff("Speed", protoPB::BBSpeed, Rgb(0xFFE94A));
    RegisterBuff("Power", protoPB::BBPower, Rgb(0xFF6A4A));
    RegisterBuff("MaxCount", protoPB::BBMaxCount, Rgb(0x5AB8FF));

    RegisterProp<Gold>(protoPB::Gold);
    for (const auto charm : {protoPB::FuYellowThunder, protoPB::FuYellowFire})
        RegisterProp<UpDownProp>(charm);
    for (const auto type :
         {protoPB::Shoes, protoPB::ZhiXueCao, protoPB::Sword, protoPB::SmallGun, protoPB::Medkit}) {
        RegisterProp<PropStatic>(type);
    }
    // Starts after the empty value and includes EPropMaterial_MAX, which protobuf defines as the
    // largest value in use. A new material is thus registered without a change here, provided that
    // the numbers have no gaps and that its model exists.
    for (int type = protoPB::MaterialNone + 1; type <= protoPB::EPropMaterial_MAX; ++type) {
        RegisterMaterial(static_cast<protoPB::EPropMaterial>(type));
    }

    engine::RegisterTemplate("Prefab/Prop/PropInHand/Sword", SwordInHand);
    engine::RegisterTemplate("Prefab/Prop/PropInHand/SmallGun", GunInHand);
    engine::RegisterTemplate("Prefab/Prop/PropTrigger/prop_trigger_fu_yellow_fire", FireTrap);
    engine::RegisterTemplate("Prefab/Role/OperateRangeComp", OperateRange);
}

}  // namespace content

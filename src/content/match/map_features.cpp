#include "content/match/map_features.h"

#include "content/match/volume.h"
#include "engine/render/mesh_renderer.h"
#include "match/effects/spline_decorator.h"
#include "match/scene/tag.h"
#include "match/triggers/door_wall.h"
#include "match/triggers/mission_trigger.h"
#include "match/triggers/stealth_trigger.h"
#include "match/triggers/trigger.h"

namespace content {
namespace {

using engine::Object;
using engine::Vec3;

Object& AddThing(Object& parent, const std::string& thing, Vec3 position = Vec3{0}) {
    Object& model = parent.AddChild(thing);
    model.SetLocalPosition(position);
    model.Add<engine::MeshRenderer>("Thing/" + thing);
    return model;
}

void AddZone(Object& object, float width, float depth) {
    object.tag = Tag::Trigger;
    AddVolume(object, {width, 1, depth}).center = {0, 0.5f, 0};
}

void Bush(Object& object) {
    AddThing(object, "Bush");
    AddZone(object, 0.8f, 0.8f);
    object.Add<StealthTrigger>();
}

/// Unturned, it spans the cell along x.
void Door(Object& object) {
    AddThing(object, "DoorFrame");
    // Deep enough to be open before a character at full speed reaches the leaf.
    AddZone(object, 0.5f, 1.2f);
    auto& door = object.Add<DoorWall>();
    door.door = AddThing(object, "Door", {-0.44f, 0, 0});
    door.doorTransform = object;
    // With its front on this side, the leaf swings away from whoever comes.
    door.frontFlag = object.AddChild("Front");
    door.frontFlag->SetLocalPosition(-engine::kForward);
}

void Plate(Object& object) {
    AddZone(object, 0.6f, 0.6f);
    auto& trigger = object.Add<Trigger>();
    trigger.TargetType = protoPB::Trigger;
    trigger.moveableObj = AddThing(object, "Plate");
}

void MissionZone(Object& object) {
    AddThing(object, "MissionZone");
    // Takes in the cells around it, so that the banner outlasts the first steps.
    AddZone(object, 2.6f, 2.6f);
    object.Add<MissionTrigger>().missionName = "Controls";
}

void ChainLink(Object& link) {
    // The chain tips "default" over its x axis, which therefore has to run along the link.
    Object& pivot = link.AddChild("default");
    pivot.SetLocalRotation(engine::Yaw(90));
    Object& model = AddThing(pivot, "ChainLink");
    model.SetLocalRotation(engine::Yaw(-90));
    model.Require<engine::MeshRenderer>().castsShadow = false;
}

void AddSwag(Object& parent, Vec3 from, Vec3 to) {
    constexpr Vec3 kSag{0, -0.5f, -0.1f};
    auto& chain = parent.AddChild("Chain").Add<SplineDecoratorChain>();
    chain.spline.points = {from, engine::Lerp(from, to, 1 / 3.f) + kSag,
                           engine::Lerp(from, to, 2 / 3.f) + kSag, to};
    chain.frequency = 16;
    chain.lookForward = true;
    chain.items = {{"Link", ChainLink}};
}

}  // namespace

void AddMapFeatures(const Arena& arena) {
    for (const Arena::Cell cell : arena.Marked('b')) Bush(arena.AddAt(cell, "bush"));
    for (const Arena::Cell cell : arena.Marked('p')) Plate(arena.AddAt(cell, "trigger"));
    for (const Arena::Cell cell : arena.Marked('m')) MissionZone(arena.AddAt(cell, "mission"));
    for (const Arena::Cell cell : arena.Marked('d')) {
        Object& door = arena.AddAt(cell, "door");
        const bool wallBeside = arena.MarkAt({cell.x + 1, cell.y}) == '#';
        door.SetLocalRotation(engine::Yaw(wallBeside ? 0 : 90));
        Door(door);
    }
}

void AddChains(const Arena& arena) {
    constexpr int kSpan = 3;
    constexpr float kHeight = 0.8f;
    // Where the scenery has its posts.
    constexpr float kOutside = 0.5f;
    for (const float z : {-kOutside, static_cast<float>(arena.Height()) + kOutside}) {
        for (int x = 0; x + kSpan <= arena.Width(); x += kSpan) {
            const Vec3 from{x, kHeight, z};
            AddSwag(arena.Root(), from, from + engine::kRight * float{kSpan});
        }
    }
}

}  // namespace content

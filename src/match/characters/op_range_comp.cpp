/*
 * Lists the operable targets inside a box ahead of the character, kept up to date by the trigger
 * events, and hands them out in turn through one running index.
 */
#include "match/characters/op_range_comp.h"

#include "engine/physics/collider.h"
#include "match/characters/role.h"

void OpRangeComp::InitOpRangeComp(Role& newRole, float length) {
    role = newRole;
    opDistance = length;
    const engine::Vec3 size = role->GetRoleSize();
    const engine::Vec3 scale = role->Self().Scale();
    const float middle = role->Self().Require<engine::BoxCollider>().WorldBounds().Center().y;
    Self().Require<engine::BoxCollider>().Reshape(engine::Vec3{size.x, size.y, opDistance} / scale.x);
    Self().SetLocalPosition({0, middle / scale.y, opDistance / 2 / scale.z});
}

engine::Object* OpRangeComp::GetNearestObj() {
    // This can leave the list shorter than the index, so the wrap must come after it. With three
    // entries, index 3 goes back to 0.
    std::erase_if(targetsInCollider, [](const auto& object) { return !object; });
    if (targetsInCollider.empty()) return nullptr;
    if (curInRangeIndex >= targetsInCollider.size()) curInRangeIndex = 0;
    return targetsInCollider[curInRangeIndex++].Get();
}

void OpRangeComp::OnTriggerEnter(engine::Object& other) {
    const Target* target = other.Get<Target>();
    if (target && target->IsCanOperate()) targetsInCollider.emplace_back(other);
}

void OpRangeComp::OnTriggerExit(engine::Object& other) {
    if (std::erase(targetsInCollider, engine::Ref(other)) == 0) return;
    curInRangeIndex = 0;
    // Only an object that was listed gets this far, so it had a Target when it entered.
    other.Require<Target>().CancelTarget();
}

/*
 * Puts the server's props and materials on the map and keeps them by number. Both spawn methods
 * look up a template by type, let Place set a copy on the ground, and then fill in number and
 * count. A type without a template or a message without a usable position is logged and adds
 * nothing.
 */
#include "match/scene/map_prop_comp.h"

#include "data/global.h"
#include "data/lookup.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "match/items/prop.h"
#include "match/items/prop_material.h"
#include "match/scene/tools.h"
#include "proto/decode.h"

namespace {

/// A copy that stands on the ground at the message's position, or null when it has no usable one.
template <class Message>
engine::Object* Place(const engine::Template& prefab, const Message& message) {
    // Reading the position before the check does no harm, as protobuf gives a default message for
    // an unset field. A NaN or infinite coordinate is refused like a missing one.
    const engine::Vec3 ground = Common::Tools::ToVector3(message.position());
    if (!message.has_position() || !engine::IsFinite(ground)) {
        engine::LogError("{} has no Position", message.GetTypeName());
        return nullptr;
    }
    engine::Object& object = prefab.Instantiate();
    // Measured on the copy, since the height depends on the template. A box 2 high on ground at 0
    // puts the object at 1, half its height up.
    const float height = object.Require<engine::BoxCollider>().WorldBounds().Size().y;
    object.SetPosition(ground + engine::kUp * (height / 2));
    return &object;
}

}  // namespace

void MapPropComp::SpawnProp(const protoPB::MapProp& mapProp) {
    const protoPB::EPropType type = mapProp.prop().proptype();
    const engine::Template prefab = Global::Instance().GetPropPrefab(type);
    if (!prefab) return engine::LogError("prop prefab is null:{}", EnumName(type));

    if (engine::Object* object = Place(prefab, mapProp)) {
        Prop& prop = object->Require<Prop>();
        prop.TargetID = mapProp.propid();
        prop.Count = mapProp.prop().count();
        // Must be set before the prop's Start, where UpDownProp decides whether to leap.
        prop.FallFromRole();
        AddProp(prop.TargetID, *object);
    }
}

void MapPropComp::SpawnMaterial(const protoPB::MapMaterial& mapMaterial) {
    const protoPB::EPropMaterial type = mapMaterial.material().type();
    const engine::Template prefab = Global::Instance().PropMaterialData.GetPrefab(type);
    if (!prefab) return engine::LogError("cant find material prefab:{}", EnumName(type));

    if (engine::Object* object = Place(prefab, mapMaterial)) {
        PropMaterial& material = object->Require<PropMaterial>();
        material.TargetID = mapMaterial.materialid();
        material.Count = mapMaterial.material().count();
        AddProp(material.TargetID, *object);
    }
}

// Destroys the object and forgets its number. The result tells whether there was an entry, so it
// is true even if the object itself had already gone.
bool MapPropComp::RemoveProp(int id) {
    if (engine::Object* object = GetProp(id)) object->Destroy();
    return propDic.erase(id) > 0;
}

engine::Object* MapPropComp::GetProp(int id) const {
    return EntryOrEmpty(propDic, id).Get();
}

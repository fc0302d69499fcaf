#pragma once

#include <map>

#include "engine/core/object.h"
#include "proto/protoPB.pb.h"

/// The props and crafting materials that the server has put on the map. They share one space of ids.
class MapPropComp {
public:
    /// A missing template or position is logged, and nothing is placed.
    void SpawnProp(const protoPB::MapProp& mapProp);
    void SpawnMaterial(const protoPB::MapMaterial& mapMaterial);

    /// An id that is already there keeps its first object.
    void AddProp(int id, engine::Object& object) { propDic.try_emplace(id, object); }
    /// Destroys the object. False when the id is not there.
    bool RemoveProp(int id);
    engine::Object* GetProp(int id) const;

private:
    std::map<int, engine::Ref<engine::Object>> propDic;
};

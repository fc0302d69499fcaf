#pragma once

#include "engine/core/template.h"

/// The templates that every match needs. The first of these components outlives all scenes.
class GlobalPrefabs : public engine::Component {
public:
    /// Empty before the first scene.
    static engine::Ref<GlobalPrefabs> Instance() { return instance; }

    /// The marker on a trapped character's cell.
    engine::Template RedCross;
    engine::Template Hat;

private:
    void OnCreate() override;

    static inline engine::Ref<GlobalPrefabs> instance;
};

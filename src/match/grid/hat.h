#pragma once

#include "engine/core/object.h"

class HatManager;

class Hat : public engine::Component {
public:
    engine::Ref<engine::Object> defaultMesh;

    Hat& Init(HatManager& mng, int cell) {
        hatMng = &mng;
        gID = cell;
        return *this;
    }

    /// The cell of the stack that the hat started on.
    int GID() const { return gID; }

private:
    int gID = 0;
    HatManager* hatMng = nullptr;
};

/// Marks a team's base.
class HatArea : public engine::Component {};

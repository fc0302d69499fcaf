#pragma once

#include "engine/render/mesh_renderer.h"

/// On a character: tells the teams apart, and the local player from everyone else.
class PlayerMarks : public engine::Component {
public:
    /// The hidden child of the label that points out the local player.
    static constexpr const char* kPointerName = "You";

    /// At the feet. It takes the team's colour, as do the tinted pieces of the character's model.
    engine::Ref<engine::MeshRenderer> ring;

private:
    void Start() override;
};

#pragma once

#include <string_view>

#include "engine/core/layer.h"

/// The object tags that contact tests compare with.
struct Tag {
    static constexpr std::string_view Prop = "Prop";
    static constexpr std::string_view Role = "Role";
    static constexpr std::string_view Trigger = "Trigger";
};

/// Characters, which never block one another.
inline engine::Layer ActorLayer() {
    static const engine::Layer layer = engine::LayerNamed("ActorLayer");
    return layer;
}

/// Bombs: the one kind of obstacle that a character can rightly be standing in.
inline engine::Layer BombLayer() {
    static const engine::Layer layer = engine::LayerNamed("BombLayer");
    return layer;
}

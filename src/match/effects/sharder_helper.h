/*
 * Enabling emission and choosing its colour are separate steps, and neither call does the other.
 */
#pragma once

#include "engine/render/material.h"

/// Makes a material glow.
class SharderHelper {
public:
    static void EnableEmission(engine::Material& m) { m.EnableKeyword("_EMISSION"); }
    static void SetEmission(engine::Material& m, engine::Color c) { m.SetColor("_EmissionColor", c); }
};

/*
 * Builds the logo from separate pictures and poses them purely from `t`, with no state between
 * calls, so any moment can be shown in any order. Logo creates the pieces and leaves them in their
 * final pose. PoseLogo finds them again by name, so the names must match in both, and each letter
 * in kTiles may appear only once.
 */
#include "content/start/logo.h"

#include <array>
#include <cmath>

namespace content {
namespace {

constexpr Vec2 kBombCenter{-235, 0};
constexpr Vec2 kTileSize{120, 128};
/// When the bomb goes off, as a share of the entrance.
constexpr float kBlastAt = 0.45f;

struct Tile {
    const char* letter;
    Vec2 center;
    /// Degrees.
    float tilt;
    bool thrown;
    /// When it starts to move.
    float start;
};

constexpr auto kTiles = std::to_array<Tile>({
    {"t", {-40, 68}, 4, false, 0},
    {"i", {76, 72}, -3, false, 0.06f},
    {"l", {192, 67}, 2, false, 0.12f},
    {"e", {308, 71}, -4, false, 0.18f},
    {"b", {-34, -62}, -5, true, kBlastAt + 0.09f},
    {"a", {82, -58}, 4, true, kBlastAt + 0.06f},
    {"n", {198, -64}, -3, true, kBlastAt + 0.03f},
    {"g", {314, -59}, 6, true, kBlastAt},
});

/// From 0 at `start` to 1 at `start + length`.
float Phase(float t, float start, float length) {
    return engine::Clamp01((t - start) / length);
}

/// Rises from 0, passes 1 by a tenth and settles back on it.
float Overshoot(float t) {
    const float rest = t - 1;
    // At t = 0, rest is -1 and the sum is 1 + (-2.7 + 1.7) = 0. The peak of about 1.1 comes near t
    // = 0.58.
    return 1 + rest * rest * (2.7f * rest + 1.7f);
}

void Pose(engine::Object& piece, Vec2 center, float scale, float angle) {
    piece.Require<ui::Rect>().SetAnchoredPosition(center);
    piece.SetLocalScale({scale, scale, 1});
    piece.Require<ui::Image>().angle = angle;
}

void PoseTile(engine::Object& piece, const Tile& tile, float t) {
    // The last dropped tile settles at 0.18 + 0.24 = 0.42, before the blast, and the last thrown
    // one at 0.54 + 0.36 = 0.9, before the end.
    const float way = Overshoot(Phase(t, tile.start, tile.thrown ? 0.36f : 0.24f));
    const Vec2 from = tile.thrown ? kBombCenter : tile.center + Vec2{0, 180};
    const float spin = tile.thrown ? 200 : 0;
    Pose(piece, glm::mix(from, tile.center, way), way, tile.tilt + spin * (1 - way));
}

void PoseBomb(engine::Object& bomb, float t) {
    // Climbs from 0 at 0.15 to 1 at the blast, then falls back to 0 by 0.53.
    const float strain = Phase(t, 0.15f, kBlastAt - 0.15f) - Phase(t, kBlastAt, 0.08f);
    const float shiver = 9 * strain * std::sin(t * 70);
    Pose(bomb, kBombCenter, Overshoot(Phase(t, 0, 0.2f)) + 0.22f * strain, shiver);
}

}  // namespace

engine::Object& Logo(Parent parent, Vec2 offset, float scale) {
    engine::Object& logo = Group(parent, "Logo", At(kCenter, offset, {760, 320}));
    logo.SetLocalScale({scale, scale, 1});
    Icon(logo, "Blast", Centered({340, 340}), "logo/blast");
    Icon(logo, "Bomb", Centered({250, 250}), "logo/bomb");
    for (const Tile& tile : kTiles)
        Icon(logo, tile.letter, Centered(kTileSize), std::string("logo/") + tile.letter);
    PoseLogo(logo, 1);
    return logo;
}

void PoseLogo(const engine::Object& logo, float t) {
    const float blast = Overshoot(Phase(t, kBlastAt, 0.2f));
    Pose(*logo.Find("Blast"), kBombCenter, blast, 40 * (1 - blast));
    PoseBomb(*logo.Find("Bomb"), t);
    for (const Tile& tile : kTiles) PoseTile(*logo.Find(tile.letter), tile, t);
}

}  // namespace content

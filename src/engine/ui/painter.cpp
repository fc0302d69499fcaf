#include "engine/ui/painter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/ui/early_poster.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "engine/ui/quad_batch.h"
#include "engine/ui/raster_cache.h"
#include "engine/ui/text.h"

namespace engine::ui {
namespace {

/// How much bold thickens a stroke on each side, as a share of the text size.
constexpr float kBoldSpread = 0.018f;
/// How far an outline hangs below its letters, as a share of its width, so that it also reads as a shadow.
constexpr float kOutlineDrop = 0.5f;
/// In device pixels.
constexpr float kSmallestText = 3;
constexpr float kLargestText = 512;
/// Enough to empty the atlas and then grow it to its limit.
constexpr int kMostRounds = 5;

/// Where and how one widget is drawn, in device pixels.
struct Spot {
    Box box;
    /// Before rounding.
    Vec2 exactSize;
    /// Device pixels for each unit of the widget's own measures.
    float scale;
    /// How much larger than shown its sprites and glyphs are rasterised.
    float surplus;
    QuadBatch::Pen pen;

    QuadBatch::Pen PenFor(const Raster& raster) const {
        QuadBatch::Pen made = pen;
        made.texture = raster.texture;
        made.filtered = raster.stretched || surplus != 1;
        return made;
    }
};

/// The size is rounded apart from the place, so that it does not flicker as a widget moves.
Box Snapped(const Box& box) {
    const Vec2 min = glm::floor(box.min + 0.5f);
    return {min, min + glm::floor(box.Size() + 0.5f)};
}

/// The local scale to rasterise for. What pops up or pulses must not need new rasters on the way, so there
/// are few: half, whole (which also serves a slight overshoot), and quarter steps beyond.
float RasterZoom(float zoom) {
    if (zoom <= 0.5f) return 0.5f;
    return zoom <= 1.25f ? 1 : std::ceil(zoom * 4) / 4;
}

Spot SpotOf(const Interface::Placed& placed, Color color) {
    const float scale = ScreenScale();
    const auto toDevice = [scale](const Box& box) { return Snapped({box.min * scale, box.max * scale}); };
    const Shading& shading = placed.shading;
    const float zoom = std::min(placed.frame.scale.x, placed.frame.scale.y);
    return {toDevice(placed.frame.onScreen.Moved(shading.shift)),
            placed.frame.onScreen.Size() * scale,
            scale * zoom,
            RasterZoom(zoom) / zoom,
            {.clip = toDevice(placed.clip),
             .color = Color(Vec3(color) * shading.brightness, Clamp01(color.a)),
             .saturation = shading.saturation}};
}

/// A fan over the unit square: its centre, then its edge anticlockwise from twelve o'clock.
std::vector<Vec2> Slice(float share) {
    const auto edgeAt = [](float degrees) {
        const Vec2 ray(-std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees)));
        return 0.5f + ray * (0.5f / std::max(std::abs(ray.x), std::abs(ray.y)));
    };
    const float end = 360 * Clamp01(share);
    std::vector<Vec2> points{Vec2(0.5f), edgeAt(0)};
    for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        if (corner < end) points.push_back(edgeAt(corner));
    }
    points.push_back(edgeAt(end));
    return points;
}

}  // namespace

class Painter::Tools {
public:
    explicit Tools(EarlyPoster& backdrop) {
        if (backdrop.sprite) cache.AddPoster(backdrop.sprite, backdrop.size, backdrop.bitmap.get());
    }

    void WarmUp() {
        if (std::exchange(warm, true)) return;
        batch.Clear();
        const Box pixel{Vec2(0), Vec2(1)};
        const Raster solid = cache.Solid();
        QuadBatch::Pen invisible{.texture = solid.texture, .clip = pixel, .color = Color(0)};
        for (const auto& [saturation, filtered] : {std::pair{0.0f, false}, {1.0f, true}}) {
            invisible.saturation = saturation;
            invisible.filtered = filtered;
            batch.AddQuad(invisible, pixel, solid.uv);
        }
        batch.Draw(DevicePixels());
    }

    bool Prepare() {
        // A new scene has much to rasterise anyway. Room made now spares it an overflow in mid-play.
        const bool newScene = std::exchange(scene, SceneRoot()).Get() != &SceneRoot();
        if (newScene && cache.MostlyFull()) cache.MakeRoom(false);
        Gather();
        const bool overflowed = cache.Overflowed();
        // A full atlas mostly holds what earlier screens showed. It grows only if this frame alone fills it.
        for (int round = 0; cache.Overflowed() && round < kMostRounds; ++round) {
            cache.MakeRoom(round > 0);
            Gather();
        }
        if (newScene) cache.DropUnusedPosters();
        cache.EndFrame();
        return newScene || overflowed || batch.Changed();
    }

    void Draw() { batch.Draw(DevicePixels()); }

private:
    void Gather() {
        batch.Clear();
        for (const Interface::Placed& placed : Interface::Get().Widgets()) {
            if (placed.frame.onScreen.Within(placed.clip).Empty()) continue;
            if (const auto* image = dynamic_cast<const Image*>(placed.widget.Get())) {
                if (image->color.a > 0 && image->fillAmount > 0)
                    AddImage(*image, SpotOf(placed, image->color));
            } else if (const auto* text = dynamic_cast<const Text*>(placed.widget.Get())) {
                if (text->color.a > 0) AddText(*text, placed);
            }
        }
    }

    void AddImage(const Image& image, Spot spot) {
        const Sprite& sprite = image.sprite;
        if (!sprite) return AddWhole(image, spot, cache.Solid());
        if (sprite->border > 0) return AddNineSlices(sprite, spot);

        const Vec2 ratios = spot.exactSize / sprite->size;
        const bool cover = image.fit == Image::Fit::Cover;
        const float ratio = cover ? std::max(ratios.x, ratios.y) : std::min(ratios.x, ratios.y);
        const Vec2 size = sprite->size * ratio;
        const Raster raster = cache.Picture(sprite, glm::round(size * spot.surplus), 0);
        if (cover) spot.pen.clip = spot.pen.clip.Within(spot.box);
        spot.box = Snapped(Box::Around(spot.box.Center(), raster.size / spot.surplus));
        AddWhole(image, spot, raster);
    }

    void AddWhole(const Image& image, const Spot& spot, const Raster& raster) {
        QuadBatch::Pen pen = spot.PenFor(raster);
        pen.opaque = raster.opaque;
        pen.filtered = pen.filtered || image.angle != 0;
        if (image.fillAmount >= 1 && image.angle == 0) return batch.AddQuad(pen, spot.box, raster.uv);

        const Vec2 right(std::cos(glm::radians(image.angle)), std::sin(glm::radians(image.angle)));
        const Vec2 up(-right.y, right.x);
        std::vector<QuadBatch::Corner> fan;
        for (const Vec2 point : Slice(image.fillAmount)) {
            const Vec2 arm = (point - 0.5f) * spot.box.Size();
            fan.push_back({spot.box.Center() + right * arm.x + up * arm.y, raster.uv.At(point)});
        }
        batch.AddFan(pen, fan);
    }

    void AddNineSlices(const Sprite& sprite, const Spot& spot) {
        // In a rectangle too small for two rims the corners shrink, which makes a pill.
        const Vec2 half = glm::floor(spot.box.Size() * 0.5f);
        const float rim = std::min({std::round(sprite->border * spot.scale), half.x, half.y});
        const Raster raster =
            cache.Picture(sprite, glm::round(sprite->size * (rim / sprite->border)), static_cast<int>(rim));
        if (!raster.texture) return;

        const Box& box = spot.box;
        const Vec2 share = rim / raster.size;
        const std::array edges{box.min, box.min + rim, box.max - rim, box.max};
        const std::array uvs{raster.uv.min, raster.uv.At(share), raster.uv.At(1.0f - share), raster.uv.max};
        const auto cell = [](const std::array<Vec2, 4>& lines, std::size_t x, std::size_t y) {
            return Box{{lines[x].x, lines[y].y}, {lines[x + 1].x, lines[y + 1].y}};
        };
        QuadBatch::Pen pen = spot.PenFor(raster);
        pen.filtered = false;
        for (std::size_t slice = 0; slice < 9; ++slice) {
            const std::size_t x = slice % 3;
            const std::size_t y = slice / 3;
            pen.opaque = raster.opaque && x == 1 && y == 1;
            batch.AddQuad(pen, cell(edges, x, y), cell(uvs, x, y));
        }
    }

    void AddText(const Text& text, const Interface::Placed& placed) {
        const TextLayout& layout = text.Layout(placed.frame.size);
        const Spot spot = SpotOf(placed, text.color);
        const float weight = text.bold ? layout.size * spot.scale * kBoldSpread : 0;
        if (text.outlineWidth > 0) {
            const float width = text.outlineWidth * spot.scale * layout.size / text.format.size;
            // Outlines overlap each other and show through the letters, so they must fade sooner.
            const float alpha = text.outlineColor.a * text.color.a * text.color.a;
            Spot outline = SpotOf(placed, WithAlpha(text.outlineColor, alpha));
            outline.box.min.y -= std::round(width * kOutlineDrop);
            AddLetters(layout, outline, weight + width);
        }
        AddLetters(layout, spot, weight);
    }

    void AddLetters(const TextLayout& layout, const Spot& spot, float spread) {
        const float pixelSize = std::round(layout.size * spot.scale * spot.surplus);
        if (!(pixelSize >= kSmallestText && pixelSize <= kLargestText)) return;
        for (const TextLayout::Letter& letter : layout.letters) {
            const Raster glyph = cache.Glyph(letter.code, static_cast<int>(pixelSize), spread * spot.surplus);
            const Vec2 topLeft =
                spot.box.min + glm::round(letter.pen * spot.scale) + glyph.corner / spot.surplus;
            const Vec2 size = glyph.size / spot.surplus;
            const Vec2 min(topLeft.x, topLeft.y - size.y);
            batch.AddQuad(spot.PenFor(glyph), {min, min + size}, glyph.uv);
        }
    }

    bool warm = false;
    Ref<Object> scene;
    RasterCache cache;
    QuadBatch batch;
};

Painter::Painter(EarlyPoster& backdrop) : tools(std::make_unique<Tools>(backdrop)) {}
Painter::~Painter() = default;

void Painter::WarmUp() {
    tools->WarmUp();
}

bool Painter::Prepare() {
    return tools->Prepare();
}

void Painter::Draw() {
    tools->Draw();
}

}  // namespace engine::ui

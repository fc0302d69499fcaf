/*
 * Makes a Sprite from an SVG resource: cuts the root tag out of the text, searches it for width,
 * height and border, and stores these with the whole text and its hash. A missing or sizeless
 * picture gives a null sprite.
 */
#include "engine/ui/sprite.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/io/resources.h"

namespace engine::ui {
namespace {

/// 0 when `tag` has no such attribute.
float NumberIn(std::string_view tag, const std::string& attribute) {
    // The leading space keeps "width" from matching inside "stroke-width".
    const std::string start = " " + attribute + "=\"";
    float number = 0;
    if (const auto at = tag.find(start); at != std::string_view::npos) {
        std::from_chars(tag.data() + at + start.size(), tag.data() + tag.size(), number);
    }
    return number;
}

std::string_view RootTag(std::string_view svg) {
    const auto start = svg.find("<svg");
    return start == std::string_view::npos ? "" : svg.substr(start, svg.find('>', start) - start);
}

}  // namespace

Sprite LoadSprite(std::string_view path) {
    const auto svg = Resources::Get().Read(ResourceKind::Sprite, path);
    if (!svg) return {};
    const std::string_view root = RootTag(*svg);
    const Vec2 size{NumberIn(root, "width"), NumberIn(root, "height")};
    // Negated as a whole so that a NaN, which from_chars can read, is refused too.
    if (!(size.x > 0 && size.y > 0)) {
        LogError("sprite {} is not an SVG picture with a width and a height", path);
        return {};
    }
    return Sprite(std::make_shared<const Sprite::Source>(Sprite::Source{
        std::string(path), *svg, size, NumberIn(root, "data-border"), std::hash<std::string>{}(*svg)}));
}

}  // namespace engine::ui

#pragma once

#include <string_view>

#include "engine/math/color.h"

namespace engine {

/// How one renderer colours its model.
class Material {
public:
    /// Multiplies the shapes that the model marks `tint`: a team's colour, say. Alpha is not used.
    Color tint = kWhite;

    /// The one keyword is "_EMISSION". Any other is ignored.
    void EnableKeyword(std::string_view keyword) { emits = emits || keyword == "_EMISSION"; }
    /// The one property is "_EmissionColor". Any other is ignored.
    void SetColor(std::string_view property, Color color) {
        if (property == "_EmissionColor") emission = color;
    }

    /// What is added to the whole model after lighting: black until the keyword is on.
    Color Emission() const { return emits ? emission : kBlack; }

private:
    static constexpr Color kBlack{0, 0, 0, 1};

    bool emits = false;
    Color emission = kBlack;
};

}  // namespace engine

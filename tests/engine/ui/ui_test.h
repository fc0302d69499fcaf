#pragma once

#include <gmock/gmock.h>

#include "engine/ui/button.h"
#include "support/engine_rig.h"

namespace engine::ui {

inline void PrintTo(const Box& box, std::ostream* out) {
    *out << box.min.x << ',' << box.min.y << " to " << box.max.x << ',' << box.max.y;
}

/// A 1280x720 screen with one canvas, and a record of what its controls were told.
class UiTest : public testing::Test, public EngineRig {
protected:
    /// `box` is measured from the parent's lower left.
    static Object& AddRect(Object& parent, std::string name, const Box& box) {
        Object& object = parent.AddChild(std::move(name));
        object.Add<Rect>(Anchoring{.anchorMax = Vec2(0), .offsetMin = box.min, .offsetMax = box.max});
        return object;
    }

    static Object& AddCanvas(int sortingOrder) {
        return SceneRoot().AddChild("Canvas").Add<Canvas>(sortingOrder).Self();
    }

    Button& AddButton(Object& parent, const std::string& name, const Box& box = {{100, 100}, {200, 200}}) {
        auto& button = AddRect(parent, name, box).Add<Button>();
        button.onClick.Add([this, name] { heard.push_back(name); });
        return button;
    }

    std::vector<std::string> TakeHeard() { return std::exchange(heard, {}); }

    Object& canvas = AddCanvas(0);
    std::vector<std::string> heard;
};

}  // namespace engine::ui

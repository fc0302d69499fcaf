#include "engine/input/input.h"

#include <algorithm>

namespace engine {

void Input::Post(InputEvent event) {
    posted.push_back(std::move(event));
}

void Input::BeginFrame() {
    events.swap(posted);
    posted.clear();
}

bool Input::KeyPressed(Key key) const {
    return !textCaret && std::ranges::any_of(events, [key](const InputEvent& event) {
        const auto* press = std::get_if<KeyEvent>(&event);
        return press && press->key == key && press->down && !press->repeat;
    });
}

}  // namespace engine

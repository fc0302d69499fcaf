#pragma once

#include <span>
#include <vector>

#include "engine/core/component.h"

namespace engine {

/// Base of a component of kind T that the Renderer finds without walking the scene.
template <class T>
class Drawable : public Component {
public:
    ~Drawable() override { Unlist(); }

    /// In no particular order. Showing or hiding one invalidates the span.
    static std::span<T* const> AllShown() { return list; }

protected:
    void OnShow() override {
        index = list.size();
        list.push_back(static_cast<T*>(this));
    }
    void OnHide() override { Unlist(); }

private:
    static constexpr std::size_t kUnlisted = ~std::size_t{0};

    void Unlist() {
        if (index == kUnlisted) return;
        if (index + 1 < list.size()) {
            list[index] = list.back();
            list[index]->Drawable::index = index;
        }
        list.pop_back();
        index = kUnlisted;
    }

    static inline std::vector<T*> list;
    std::size_t index = kUnlisted;
};

}  // namespace engine

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

/// Fills an empty object with children and components. No callback runs until it has returned.
using Builder = std::function<void(Object&)>;

/// A recipe for objects: cheap to copy, and possibly null. Instantiating a null one throws.
class Template {
public:
    Template() = default;
    /// Each copy is given `name`.
    Template(std::string name, Builder build);

    explicit operator bool() const { return recipe != nullptr; }

    /// A copy at the top level of the active scene, placed as the template says.
    Object& Instantiate() const;
    /// A copy under `parent`, with the template's placement as its local one. Builders may call this too.
    Object& Instantiate(Object& parent) const;
    /// A copy at the top level of the active scene, already in place when its first callback runs.
    Object& Instantiate(Vec3 position, Quat rotation = kNoRotation) const;

    /// A copy outside any scene, to read components and settings from. It runs no callback.
    std::unique_ptr<const Object> Inspect() const;

private:
    struct Recipe {
        std::string name;
        Builder build;
    };

    const Recipe& RequireRecipe() const;
    Object& BuildUnder(Object& parent, const Builder& adjust) const;

    std::shared_ptr<const Recipe> recipe;
};

/// Copies are named after the last piece of `path`. Registering a path twice throws.
void RegisterTemplate(const std::string& path, Builder build);
/// Null when nothing is registered at `path`.
Template LoadTemplate(std::string_view path);
/// Every template whose path starts with `folder`, in the order of their paths.
std::vector<Template> LoadTemplates(std::string_view folder);

}  // namespace engine

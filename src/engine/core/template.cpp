#include "engine/core/template.h"

#include <stdexcept>

#include "engine/core/world.h"

namespace engine {

Template::Template(std::string name, Builder build)
    : recipe(std::make_shared<const Recipe>(Recipe{std::move(name), std::move(build)})) {}

Object& Template::Instantiate() const {
    return Instantiate(*World::Get().active.root);
}

Object& Template::Instantiate(Object& parent) const {
    return BuildUnder(parent, [](Object&) {});
}

Object& Template::Instantiate(Vec3 position, Quat rotation) const {
    return BuildUnder(*World::Get().active.root, [&](Object& copy) {
        copy.SetPosition(position);
        copy.SetRotation(rotation);
    });
}

std::unique_ptr<const Object> Template::Inspect() const {
    auto copy = std::make_unique<Object>(RequireRecipe().name);
    recipe->build(*copy);
    return copy;
}

const Template::Recipe& Template::RequireRecipe() const {
    if (!recipe) throw std::invalid_argument("cannot instantiate a missing template");
    return *recipe;
}

Object& Template::BuildUnder(Object& parent, const Builder& adjust) const {
    const auto& [name, build] = RequireRecipe();
    Object& copy = parent.AddDormantChild(name, build);
    adjust(copy);
    copy.Wake();
    return copy;
}

void RegisterTemplate(const std::string& path, Builder build) {
    const std::string name = path.substr(path.rfind('/') + 1);
    if (!World::Get().templates.emplace(path, Template(name, std::move(build))).second) {
        throw std::invalid_argument("two templates at " + path);
    }
}

Template LoadTemplate(std::string_view path) {
    const auto& templates = World::Get().templates;
    const auto found = templates.find(path);
    return found == templates.end() ? Template() : found->second;
}

std::vector<Template> LoadTemplates(std::string_view folder) {
    std::vector<Template> inFolder;
    for (const auto& [path, found] : World::Get().templates) {
        if (path.starts_with(folder)) inFolder.push_back(found);
    }
    return inFolder;
}

}  // namespace engine

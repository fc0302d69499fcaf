#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Shapes in jointed parts, with the clips that move them. docs/models.md describes the text that it is made
/// from. Only drawing looks inside (model_data.h).
struct Model;

/// Gives the text of the model of that name, if there is one.
using ModelSource = std::function<std::optional<std::string>(const std::string& name)>;

/// Builds the model `name`, which may use others. A fault throws std::runtime_error naming file and line.
std::shared_ptr<const Model> ParseModel(const std::string& name, const ModelSource& source);

/// The resource "Models/<name>.model", read once. A missing or faulty one is logged once and is null.
std::shared_ptr<const Model> LoadModel(const std::string& name);

}  // namespace engine

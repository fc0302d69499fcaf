#include "engine/io/json.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

/// Printing a value recurses, so a hostile depth would overflow the stack.
constexpr int kDeepestNesting = 64;

}  // namespace

std::optional<JsonObject> JsonObject::Parse(std::string_view text) {
    bool tooDeep = false;
    const auto watchDepth = [&](int depth, json::parse_event_t, json&) {
        tooDeep = tooDeep || depth > kDeepestNesting;
        return !tooDeep;
    };
    const json parsed = json::parse(text, watchDepth, /*allow_exceptions=*/false);
    if (tooDeep || !parsed.is_object()) return std::nullopt;

    JsonObject object;
    for (const auto& [key, value] : parsed.items()) {
        Member& member = object.members[key];
        member.json = value.dump();
        if (!value.is_null()) member.text = value.is_string() ? value.get<std::string>() : member.json;
    }
    return object;
}

std::string JsonObject::Text(std::string_view key) const {
    const auto found = members.find(key);
    return found == members.end() ? "" : found->second.text;
}

std::string JsonObject::JsonText(std::string_view key) const {
    const auto found = members.find(key);
    return found == members.end() ? "" : found->second.json;
}

}  // namespace engine

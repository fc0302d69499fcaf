#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The members of one JSON object, read as text.
class JsonObject {
public:
    /// None unless `text` is one JSON object in UTF-8, nested no deeper than a sane peer would.
    static std::optional<JsonObject> Parse(std::string_view text);

    /// A string's content, or the JSON text of any other value. Empty for null and for a missing key.
    std::string Text(std::string_view key) const;
    /// The value as JSON, so a string comes in its quotation marks. Empty for a missing key.
    std::string JsonText(std::string_view key) const;

private:
    struct Member {
        std::string text;
        std::string json;
    };

    std::map<std::string, Member, std::less<>> members;
};

}  // namespace engine

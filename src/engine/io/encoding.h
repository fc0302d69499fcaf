#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Standard, padded Base64; white space is skipped. None when `text` does not decode.
std::optional<std::string> DecodeBase64(std::string_view text);

/// How many UTF-16 code units the UTF-8 `text` takes. A broken sequence counts as one.
std::size_t Utf16Length(std::string_view text);

}  // namespace engine

#include "engine/io/encoding.h"

#include <iterator>

#include <sodium/utils.h>
#include <utf8/checked.h>

namespace engine {

std::optional<std::string> DecodeBase64(std::string_view text) {
    if (text.empty()) return "";

    std::string bytes(text.size(), '\0');
    std::size_t size = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), " \t\r\n", &size, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

std::size_t Utf16Length(std::string_view text) {
    std::string valid;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    std::u16string units;
    utf8::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
    return units.size();
}

}  // namespace engine

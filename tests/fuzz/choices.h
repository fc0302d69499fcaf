#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

namespace fuzz {

/// Reads an input as a row of decisions; past its end each is the first on offer. Make one decision per
/// statement: compilers order a call's arguments differently, and a kept input must replay under all.
class Choices {
public:
    explicit Choices(std::string_view input) : rest(input) {}

    bool Done() const { return rest.empty(); }

    /// From 0 to `count` - 1, for a count of up to 256.
    int Below(std::size_t count) {
        const std::string byte = Bytes(1);
        return byte.empty() ? 0 : static_cast<int>(static_cast<std::uint8_t>(byte[0]) % count);
    }
    bool OneIn(int count) { return Below(count) == count - 1; }

    template <class List>
    const auto& Among(const List& options) {
        return *std::next(std::begin(options), Below(std::size(options)));
    }
    template <class Option>
    Option Among(std::initializer_list<Option> options) {
        return options.begin()[Below(options.size())];
    }

    /// Fewer at the end of the input.
    std::string Bytes(std::size_t count) {
        const std::string_view taken = rest.substr(0, count);
        rest.remove_prefix(taken.size());
        return std::string(taken);
    }

private:
    std::string_view rest;
};

inline bool Tracing() {
    static const bool on = std::getenv("TILEBANG_FUZZ_TRACE") != nullptr;
    return on;
}

inline void Trace(const std::string& step) {
    if (Tracing()) std::fputs((step + "\n").c_str(), stderr);
}

}  // namespace fuzz

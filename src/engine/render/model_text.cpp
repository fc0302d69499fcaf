/*
 * Splits a model's text into a tree of statements and reads the words of each one. SplitStatements
 * keeps a stack of open blocks and moves each finished statement into the block around it. Words
 * then steps through one statement; its readers look at a word before taking it, so a complaint
 * can quote the word at fault. Every complaint ends in FailAt, which throws.
 */
#include "engine/render/model_text.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include <fmt/core.h>

namespace engine {
namespace {

constexpr std::size_t kDeepestBlock = 32;
constexpr float kLargestNumber = 1e5f;

[[noreturn]] void FailAt(const std::string& file, int line, std::string_view complaint) {
    throw std::runtime_error(fmt::format("{}:{}: {}", file, line, complaint));
}

std::vector<std::string> SplitWords(const std::string& line) {
    // Without a comment `find` gives npos, and substr then keeps the whole line.
    std::istringstream stream(line.substr(0, line.find("//")));
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

}  // namespace

std::vector<Statement> SplitStatements(const std::string& file, std::string_view text) {
    // The statements whose blocks are open, under one that stands for the file.
    std::vector<Statement> open(1);
    open[0].block.emplace();
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before blank lines are skipped, so that complaints name the true line.
        Statement statement{++number, SplitWords(line)};
        if (statement.words.empty()) continue;
        if (statement.words.back() == "{") {
            // One entry stands for the file, so 32 nested blocks pass and the 33rd fails.
            if (open.size() > kDeepestBlock) FailAt(file, number, "blocks are nested too deeply");
            statement.words.pop_back();
            statement.block.emplace();
            open.push_back(std::move(statement));
            continue;
        }
        if (statement.words == std::vector<std::string>{"}"}) {
            if (open.size() == 1) FailAt(file, number, "this '}' closes nothing");
            // The closed statement keeps the line of its '{'. It must leave the stack before the
            // push below, which then puts it into its parent's block.
            statement = std::move(open.back());
            open.pop_back();
        }
        open.back().block->push_back(std::move(statement));
    }
    if (open.size() > 1) FailAt(file, open.back().line, "this '{' is never closed");
    return std::move(*open[0].block);
}

bool Words::Accept(std::string_view word) {
    if (!More() || statement.words[next] != word) return false;
    ++next;
    return true;
}

const std::string& Words::Word(std::string_view what) {
    if (!More()) Expected(what);
    return statement.words[next++];
}

void Words::End() const {
    if (More()) Fail(fmt::format("unexpected '{}'", statement.words[next]));
}

std::optional<float> Words::PeekNumber() const {
    if (!More()) return std::nullopt;
    const std::string& word = statement.words[next];
    float value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    const bool whole = error == std::errc() && end == word.data() + word.size();
    // The whole word must be a number, so "2x" is none. The limit also shuts out "inf" and "nan",
    // which from_chars accepts.
    return whole && std::abs(value) <= kLargestNumber ? std::optional(value) : std::nullopt;
}

float Words::Number() {
    const std::optional<float> value = PeekNumber();
    if (!value) Expected("a number");
    ++next;
    return *value;
}

float Words::Positive() {
    // A word that is no number counts as 0 and so gets the same complaint.
    if (PeekNumber().value_or(0) <= 0) Expected("a number above 0");
    return Number();
}

float Words::Between(float min, float max) {
    const std::optional<float> value = PeekNumber();
    if (!value || *value < min || *value > max) Expected(fmt::format("a number from {} to {}", min, max));
    return Number();
}

int Words::Integer(int min, int max) {
    // A word that is no number passes as 0 here, and Between then rejects it with the range. "2.5"
    // fails at once.
    if (glm::fract(PeekNumber().value_or(0)) != 0) Expected("a whole number");
    return static_cast<int>(Between(static_cast<float>(min), static_cast<float>(max)));
}

Vec3 Words::Vector() {
    // Braces guarantee that x, y and z are read in this order, which a call in parentheses would
    // not.
    return {Number(), Number(), Number()};
}

std::span<const Statement> Words::Block() const {
    // Leftover words are reported before a missing brace. The span refers to the statement, which
    // must outlive it.
    End();
    if (!statement.block) Expected("'{'");
    return *statement.block;
}

void Words::Expected(std::string_view what) const {
    Fail(More() ? fmt::format("expected {}, not '{}'", what, statement.words[next])
                : fmt::format("expected {} before the end of the line", what));
}

void Words::Fail(std::string_view complaint) const {
    FailAt(file, statement.line, complaint);
}

}  // namespace engine

#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

/// One line of a model file, with the lines between its braces.
struct Statement {
    int line = 0;
    std::vector<std::string> words;
    std::optional<std::vector<Statement>> block;
};

/// `file` only serves the error for unpaired braces.
std::vector<Statement> SplitStatements(const std::string& file, std::string_view text);

/// Takes the words of a statement from left to right. Every complaint throws, naming file and line.
class Words {
public:
    Words(const std::string& file, const Statement& statement) : file(file), statement(statement) {}

    bool More() const { return next < statement.words.size(); }
    /// Takes the next word if it is `word`.
    bool Accept(std::string_view word);
    /// `what` names the expected word in the complaint.
    const std::string& Word(std::string_view what);
    /// Complains about any word that is left.
    void End() const;

    template <class T, std::size_t N>
    T Choice(std::string_view what, const std::pair<std::string_view, T> (&choices)[N]) {
        for (const auto& [word, value] : choices) {
            if (Accept(word)) return value;
        }
        Expected(what);
    }

    bool AtNumber() const { return PeekNumber().has_value(); }
    float Number();
    float Positive();
    float Between(float min, float max);
    int Integer(int min, int max);
    Vec3 Vector();

    /// Complains unless the statement has a block.
    std::span<const Statement> Block() const;

    [[noreturn]] void Expected(std::string_view what) const;
    [[noreturn]] void Fail(std::string_view complaint) const;

    const std::string& file;

private:
    std::optional<float> PeekNumber() const;

    const Statement& statement;
    std::size_t next = 0;
};

}  // namespace engine

/*
 * Prints measured figures as aligned rows on standard output and remembers whether the checked
 * ones kept to their limits. Check() compares and records, Note() only prints, and AllHold() gives
 * the verdict so far.
 */
#pragma once

#include <string_view>

#include <fmt/core.h>

namespace bench {

/// Prints each row as it comes.
class Table {
public:
    Table() { Print("figure", "measured", "target", "holds", "detail"); }

    void Check(std::string_view figure, double value, double limit, std::string_view unit,
               std::string_view detail = {}) {
        // A value equal to the limit holds; a NaN does not, since its comparison is false.
        const bool holds = value <= limit;
        // One miss is final: later rows that hold cannot turn it back.
        allHold = allHold && holds;
        Print(figure, Amount(value, unit), "<= " + Amount(limit, unit), holds ? "yes" : "NO", detail);
    }

    /// A figure without a target.
    static void Note(std::string_view figure, double value, std::string_view unit,
                     std::string_view detail = {}) {
        Print(figure, Amount(value, unit), "", "", detail);
    }

    bool AllHold() const { return allHold; }

private:
    static std::string Amount(double value, std::string_view unit) {
        // Three significant digits below 100, whole numbers from there on: 0.01234 becomes 0.0123,
        // and 1234.6 becomes 1235.
        return value < 100 ? fmt::format("{:.3g}{}", value, unit) : fmt::format("{:.0f}{}", value, unit);
    }

    static void Print(std::string_view figure, std::string_view measured, std::string_view target,
                      std::string_view holds, std::string_view detail) {
        fmt::print("{:<50} {:>10}  {:<11} {:<5}  {}\n", figure, measured, target, holds, detail);
        // Shows the row at once, even when the output is a pipe or a file.
        std::fflush(stdout);
    }

    bool allHold = true;
};

}  // namespace bench

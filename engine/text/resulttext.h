#pragma once

#include <string_view>

namespace korvel {

// A term as the answer prints it: the formula as typed, the annotation typed
// after it ("↑", "(aq)", or ""), and whether it is an electron written as a
// loss ("-e^-"), which takes "-" instead of "+" before it.
struct PrintedTerm {
    const char* text;
    const char* suffix;
    bool loss;
};

// Writes the balanced equation into `out`: each term after its coefficient
// when that is 2 or more, "+" (or "-") between the terms of a side, and the
// reaction sign as typed before the first product. Returns 0, or -1 when it
// does not fit `capacity` with its terminator.
int WriteBalancedText(char* out, int capacity, const PrintedTerm* terms, int termCount, int reactants, const char* sign,
                      const std::string_view* coefficients);

// Writes `typed`, the equation as typed, into `out` with each coefficient of
// 2 or more put directly before its formula, which starts at byte termAt[t]
// of `typed`; blanks before the first formula and after the end are dropped.
// Returns 0, or -1 when it does not fit `capacity` with its terminator.
int WriteTypedWithCoefficients(char* out, int capacity, std::string_view typed, const int* termAt, int termCount,
                               const std::string_view* coefficients);

}   // namespace korvel

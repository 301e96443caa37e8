#pragma once

#include <string_view>

namespace korvel {

// Writes the balanced equation into `out`: the terms as typed, each after its
// coefficient when that is 2 or more, "+" between the terms of a side and "="
// before the first product. Returns 0, or -1 when it does not fit `capacity`
// with its terminator.
int WriteBalancedText(char* out, int capacity, const char* const* termTexts, int termCount, int reactants,
                      const std::string_view* coefficients);

}  // namespace korvel

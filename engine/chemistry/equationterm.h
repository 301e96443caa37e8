#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace korvel {

// One term of a balanced equation, as the analysis units take it.
struct EquationTerm {
    std::string_view text;          // as typed, without its coefficient: "KMnO4", "Fe^3+", "CuSO4·5H2O"
    bool product = false;           // on the right-hand side
    std::int64_t coefficient = 1;   // at least 1
    std::int32_t charge = 0;
    bool loss = false;   // an electron written as a loss on the left ("Zn-2e^-"): a product all the same
};

using EquationTerms = std::span<const EquationTerm>;

}   // namespace korvel

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chemistry/equationterm.h"
#include "chemistry/formulareader.h"

namespace korvel {

// Relative formula mass in tenths (KMnO4: 1580, HCl: 365), with the atomic
// masses textbooks use; none when an element has no such mass or the sum
// leaves 64 bits. The electron counts as 0.
std::optional<std::int64_t> FormulaMassTenths(const Formula& formula);

// A mass in tenths as textbooks write it: "158", "36.5".
std::string MassText(std::int64_t tenths);

// The mass meaning of a balanced equation: coefficient times relative formula
// mass for every term, and the same as whole numbers in lowest terms.
struct MassRatio {
    std::vector<std::int64_t> tenths;   // 2H2+O2=2H2O: 40, 320, 360
    std::vector<std::int64_t> lowest;   // 1, 8, 9
};

// None when a term's mass is unknown or a product leaves 64 bits.
std::optional<MassRatio> EquationMassRatio(EquationTerms terms);

// "4 : 32 : 36 = 1 : 8 : 9"; the second half only when it differs.
std::string MassRatioText(const MassRatio& ratio);

}   // namespace korvel

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

// A ratio of the coefficients of two terms that decides between several
// balances, written "A:B=p:q" (NaClO:NaClO3=1:3): the terms by their
// formulas as typed, the parts whole numbers from 1 to 9999.
struct GivenRatio {
    std::string first;
    std::string second;
    std::int64_t firstPart = 0;
    std::int64_t secondPart = 0;
};

// The ratio written in `text` (full-width colons read as ASCII ones);
// nothing when it is not of that form.
std::optional<GivenRatio> ReadGivenRatio(std::string_view text);

}   // namespace korvel

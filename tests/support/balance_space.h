#pragma once

#include <cstdint>
#include <vector>

#include "solve/exactbalance.h"

// The balances of an equation, worked out in exact rational arithmetic apart
// from the engine: the vectors x with sum of x[t] * counts[t] over the
// reactants equal to that over the products, for every element.
struct BalanceSpace {
    int freedom = 0;   // their dimension
    // When freedom is 1: the balance with no common factor whose first
    // non-zero entry is positive; every balance is a multiple of it.
    std::vector<CExactBalance::Integer> only;

    // Whether the balance is unique up to a factor and all its entries positive.
    bool UniquePositive() const;
};

// counts[term][element], every row as long as the first.
BalanceSpace FindBalanceSpace(const std::vector<std::vector<std::int64_t>>& counts, int reactants);

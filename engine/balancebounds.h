#pragma once

#include <cstdint>
#include <vector>

#include "searchstate.h"

// Bounds on where a balance can lie, for the fast counter's skipping. Each
// bound is an integer combination of the element rows (left minus right) that
// is 0 on a set of terms; a balance makes every combination 0. Given a range
// for some terms and fixed values for the rest, a combination whose range
// stays away from 0, or whose fixed part is not a multiple of what the ranged
// terms can add, proves that no candidate there balances. The combinations
// that vanish on rank-1 terms are the ones that decide whether the ranges can
// meet the balances at all; past a cap only a part of them is kept, which
// only weakens the bounds.
class CBalanceBounds {
public:
    __extension__ using Wide = __int128;

    // `weight[t][e]`: atoms of element e in term t, negative for products.
    CBalanceBounds(const std::int64_t (&weight)[korvel::kMaxTerms][korvel::kMaxElements], int terms, int elements);

    // Starts a new question: every term fixed at `values`.
    void Fix(const std::int64_t* values);
    // Term t takes any multiple of `step` from `low` to `high` instead of its
    // fixed value.
    void Vary(int t, std::int64_t low, std::int64_t high, std::int64_t step);
    // False when no vector within the current ranges balances.
    bool MayBalance() const;
    // For term `lead`, still fixed, the values at which some vector within
    // the ranges of the others may balance: [from, to]; false when there are none.
    bool LeadRange(int lead, Wide& from, Wide& to) const;

private:
    void Add(const Wide* row);

    int m_terms;
    std::vector<std::int64_t> m_rows;   // combinations, m_terms entries each
    std::vector<Wide> m_fixed;          // per combination: the fixed terms' sum
    std::vector<Wide> m_low;            // and the least and most the ranged terms add
    std::vector<Wide> m_high;
    std::vector<Wide> m_grain;          // all they add is a multiple of this; 0 for nothing
    std::vector<std::int64_t> m_values;
};

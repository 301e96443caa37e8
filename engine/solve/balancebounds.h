#pragma once

#include <cstdint>
#include <vector>

#include "core/arithmetic.h"
#include "core/equationlimits.h"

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
    using Wide = korvel::Wide;

    // `weight[t][e]`: atoms of element e in term t, negative for products;
    // no term ever takes a value above `largest`.
    CBalanceBounds(const std::int64_t (&weight)[korvel::kMaxTerms][korvel::kMaxElements], int terms, int elements,
                   std::int64_t largest);

    // Starts a new question: every term fixed at `values`.
    void Fix(const std::int64_t* values);
    // Term t takes any multiple of `step` from `low` to `high` instead of its
    // fixed value.
    void Vary(int t, std::int64_t low, std::int64_t high, std::int64_t step);
    // False when no vector within the current ranges balances.
    bool MayBalance() const;
    // For term `lead`, still fixed, the values at which some vector within
    // the ranges of the others may balance: [from, to]; false when there are none.
    bool LeadRange(int lead, std::int64_t& from, std::int64_t& to) const;
    // The first of `from`, `from` + step, ... up to `to` (from LeadRange) at
    // which each combination can still reach a multiple of its grain; the
    // values passed over cannot balance. -1 when none up to `to` can.
    std::int64_t NextLeadValue(int lead, std::int64_t from, std::int64_t to, std::int64_t step) const;

private:
    void Add(const Wide* row);
    const std::int64_t* Grains() const;

    // The grains of one set of ranged terms.
    struct GrainSet {
        std::uint32_t varied;
        std::vector<std::int64_t> grain;
    };

    int m_terms;
    // Combinations whose entries stay within this keep every sum of entry
    // times value within 64 bits.
    std::int64_t m_maxEntry;
    std::vector<std::int64_t> m_rows;      // combinations, m_terms entries each
    std::vector<std::uint64_t> m_hashes;   // one per combination, to find repeats quickly
    std::vector<std::int64_t> m_fixed;     // per combination: the fixed terms' sum
    std::vector<std::int64_t> m_low;       // and the least and most the ranged terms add
    std::vector<std::int64_t> m_high;
    std::vector<std::int64_t> m_columns;   // the combinations again, term by term
    std::vector<std::int64_t> m_base;      // per combination: the sum over all terms at m_values
    std::vector<std::int64_t> m_values;
    std::int64_t m_steps[korvel::kMaxTerms] = {};
    // All the ranged terms add is a multiple of a grain per combination (0
    // for nothing). The counter asks about few sets of terms again and again,
    // so each set's grains are worked out once.
    std::uint32_t m_varied = 0;
    mutable std::vector<GrainSet> m_grains;
};

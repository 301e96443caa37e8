/*
 * Finds the balances as the null space of the element matrix, by Gauss-Jordan elimination on exact
 * fractions, so no rounding can blur a zero. Columns left without a pivot give the freedom. Only
 * when there is exactly one is a vector read off the reduced rows and scaled to whole numbers.
 */
#include "balance_space.h"

#include <algorithm>
#include <cstddef>
#include <utility>

using Integer = CExactBalance::Integer;
using Rational = CExactBalance::Rational;

bool BalanceSpace::UniquePositive() const
{
    // The freedom test is needed: otherwise the list is empty, and all_of is true for an empty
    // list.
    return freedom == 1 && std::all_of(only.begin(), only.end(), [](const Integer& x) { return x > 0; });
}

BalanceSpace FindBalanceSpace(const std::vector<std::vector<std::int64_t>>& counts, int reactants)
{
    const std::size_t terms = counts.size();
    const std::size_t elements = terms == 0 ? 0 : counts[0].size();

    // One row per element, products counted negative, brought to reduced echelon form.
    std::vector<std::vector<Rational>> rows(elements, std::vector<Rational>(terms));
    for (std::size_t e = 0; e < elements; ++e)
        for (std::size_t t = 0; t < terms; ++t) {
            const Rational count(counts[t][e]);
            rows[e][t] = static_cast<int>(t) < reactants ? count : Rational(-count);
        }
    std::vector<std::size_t> pivotColumn;
    std::vector<bool> isPivot(terms, false);
    for (std::size_t column = 0; column < terms && pivotColumn.size() < rows.size(); ++column) {
        const std::size_t rank = pivotColumn.size();
        std::size_t pick = rank;
        while (pick < rows.size() && rows[pick][column] == 0)
            ++pick;
        // No remaining row has this term, so the column stays free and the same row waits for the
        // next column.
        if (pick == rows.size())
            continue;
        std::swap(rows[rank], rows[pick]);
        // Copied, because the loop overwrites this entry with 1 while it is still the divisor.
        const Rational lead = rows[rank][column];
        for (Rational& value : rows[rank])
            value /= lead;
        // Rows above are cleared too, so each pivot term ends up depending on free terms alone.
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (r == rank || rows[r][column] == 0)
                continue;
            const Rational factor = rows[r][column];
            for (std::size_t c = 0; c < terms; ++c)
                rows[r][c] -= factor * rows[rank][c];
        }
        // Entry r is the pivot column of row r; the read-off below relies on this.
        pivotColumn.push_back(column);
        isPivot[column] = true;
    }

    BalanceSpace space;
    space.freedom = static_cast<int>(terms - pivotColumn.size());
    if (space.freedom != 1)
        return space;

    const std::size_t free = static_cast<std::size_t>(std::find(isPivot.begin(), isPivot.end(), false) - isPivot.begin());
    std::vector<Rational> balance(terms);
    // For H2+O2=H2O the rows reduce to (1, 0, -1) and (0, 1, -1/2). Setting H2O to 1 gives (1,
    // 1/2, 1), which scales to 2, 1, 2.
    balance[free] = 1;
    for (std::size_t r = 0; r < pivotColumn.size(); ++r)
        balance[pivotColumn[r]] = -rows[r][free];

    Integer denominators = 1;
    for (const Rational& x : balance)
        denominators = lcm(denominators, denominator(x));
    // Zero is the neutral start for gcd. The free entry is not zero, so the division below never
    // meets a zero.
    Integer common = 0;
    for (const Rational& x : balance) {
        space.only.push_back(numerator(x) * (denominators / denominator(x)));
        common = gcd(common, space.only.back());
    }
    const auto firstNonZero = std::find_if(space.only.begin(), space.only.end(), [](const Integer& x) { return x != 0; });
    // A negative divisor flips every sign, which makes the first non-zero entry positive.
    if (firstNonZero != space.only.end() && *firstNonZero < 0)
        common = -common;
    for (Integer& x : space.only)
        x /= common;
    return space;
}

#include "balance_space.h"

#include <algorithm>
#include <cstddef>
#include <utility>

bool BalanceSpace::UniquePositive() const
{
    return freedom == 1 && std::all_of(only.begin(), only.end(), [](const mpz_class& x) { return x > 0; });
}

BalanceSpace FindBalanceSpace(const std::vector<std::vector<std::int64_t>>& counts, int reactants)
{
    const std::size_t terms = counts.size();
    const std::size_t elements = terms == 0 ? 0 : counts[0].size();

    // One row per element, products counted negative, brought to reduced echelon form.
    std::vector<std::vector<mpq_class>> rows(elements, std::vector<mpq_class>(terms));
    for (std::size_t e = 0; e < elements; ++e)
        for (std::size_t t = 0; t < terms; ++t) {
            const mpq_class count(static_cast<long>(counts[t][e]));
            rows[e][t] = static_cast<int>(t) < reactants ? count : mpq_class(-count);
        }
    std::vector<std::size_t> pivotColumn;
    std::vector<bool> isPivot(terms, false);
    for (std::size_t column = 0; column < terms && pivotColumn.size() < rows.size(); ++column) {
        const std::size_t rank = pivotColumn.size();
        std::size_t pick = rank;
        while (pick < rows.size() && rows[pick][column] == 0)
            ++pick;
        if (pick == rows.size())
            continue;
        std::swap(rows[rank], rows[pick]);
        const mpq_class lead = rows[rank][column];
        for (mpq_class& value : rows[rank])
            value /= lead;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (r == rank || rows[r][column] == 0)
                continue;
            const mpq_class factor = rows[r][column];
            for (std::size_t c = 0; c < terms; ++c)
                rows[r][c] -= factor * rows[rank][c];
        }
        pivotColumn.push_back(column);
        isPivot[column] = true;
    }

    BalanceSpace space;
    space.freedom = static_cast<int>(terms - pivotColumn.size());
    if (space.freedom != 1)
        return space;

    const std::size_t free = static_cast<std::size_t>(std::find(isPivot.begin(), isPivot.end(), false) - isPivot.begin());
    std::vector<mpq_class> balance(terms);
    balance[free] = 1;
    for (std::size_t r = 0; r < pivotColumn.size(); ++r)
        balance[pivotColumn[r]] = -rows[r][free];

    mpz_class denominators = 1;
    for (const mpq_class& x : balance)
        denominators = lcm(denominators, mpz_class(x.get_den()));
    mpz_class common = 0;
    for (const mpq_class& x : balance) {
        space.only.push_back(mpz_class(x.get_num() * (denominators / x.get_den())));
        common = gcd(common, space.only.back());
    }
    const auto firstNonZero = std::find_if(space.only.begin(), space.only.end(), [](const mpz_class& x) { return x != 0; });
    if (firstNonZero != space.only.end() && *firstNonZero < 0)
        common = -common;
    for (mpz_class& x : space.only)
        x /= common;
    return space;
}

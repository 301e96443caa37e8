#include "balance/textbookbalance.h"

#include <algorithm>
#include <bit>
#include <functional>

#include "balance/balancingsubsets.h"
#include "chemistry/atomsbystate.h"

namespace korvel {

namespace {

// The states that occur on both sides. An element with atoms whose state is
// undecided anywhere gives none: its spectators cannot be told.
std::vector<StateAtoms> SpectatorRows(int reactants, std::span<const std::string_view> formulas,
                                      std::span<const std::int32_t> charges)
{
    AtomsByState tally = CountAtomsByState(formulas, charges, reactants);
    std::erase_if(tally.states,
                  [&tally](const StateAtoms& row) { return !row.OnBothSides() || tally.Undecided(row.element); });
    return std::move(tally.states);
}

// The augmented matrices of one equation: its own columns, then the rows of
// the spectators in a set. Each starts in the arithmetic the one before
// needed: they share the equation's counts, so a narrower start would most
// likely overflow again (the answer is the same either way).
class Augmented {
public:
    Augmented(const CountMatrix& matrix, int reactants, int termCount, int columnCount, const std::vector<StateAtoms>& rows)
        : m_reactants(reactants), m_terms(termCount), m_columns(columnCount), m_rows(rows)
    {
        for (int t = 0; t < termCount; ++t)
            std::copy(matrix[t], matrix[t] + columnCount, m_matrix[t]);
    }

    CBalancingSubsets::Solved Solve(unsigned set)
    {
        int column = m_columns;
        for (std::size_t r = 0; r < m_rows.size(); ++r)
            if (set >> r & 1U) {
                for (int t = 0; t < m_terms; ++t)
                    m_matrix[t][column] = static_cast<std::int32_t>(m_rows[r].atoms[t]);
                ++column;
            }
        CExactBalance exact(m_matrix, m_reactants, m_terms, column);
        CBalancingSubsets::Solved solved;
        solved.balanced = exact.Solve(m_from);
        solved.freedom = exact.Freedom();
        m_from = exact.FinishedIn();
        if (solved.balanced)
            solved.coefficients = exact.Coefficients();
        return solved;
    }

private:
    int m_reactants;
    int m_terms;
    int m_columns;
    const std::vector<StateAtoms>& m_rows;
    CountMatrix m_matrix;
    CExactBalance::Width m_from = CExactBalance::Width::Words;
};

// The answer from the sets of the largest size that balance: the one balance
// they all give, when each leaves exactly one.
TextbookBalance Decide(int count, int keep, const std::function<const CBalancingSubsets::Solved*(unsigned)>& balancing)
{
    TextbookBalance answer;
    if (keep == 0)
        return answer;
    const std::vector<CExactBalance::Integer>* found = nullptr;
    for (unsigned set = 0; set < (1U << count); ++set) {
        if (std::popcount(set) != keep)
            continue;
        const CBalancingSubsets::Solved* solved = balancing(set);
        if (!solved)
            continue;
        if (solved->freedom != 1 || (found && *found != solved->coefficients))
            return answer;   // several
        found = &solved->coefficients;
    }
    answer.outcome = TextbookBalance::Outcome::Unique;
    answer.coefficients = *found;
    return answer;
}

// Every set of every size from the largest down, until a size holds one
// that balances: the reference for the search in turns.
TextbookBalance TryEverySet(Augmented& augmented, int count)
{
    std::vector<CBalancingSubsets::Solved> solved(std::size_t{1} << count);
    for (int keep = count; keep > 0; --keep) {
        bool balanced = false;
        for (unsigned set = 0; set < (1U << count); ++set)
            if (std::popcount(set) == keep) {
                solved[set] = augmented.Solve(set);
                balanced = balanced || solved[set].balanced;
            }
        if (balanced)
            return Decide(count, keep, [&](unsigned set) { return solved[set].balanced ? &solved[set] : nullptr; });
    }
    return Decide(count, 0, nullptr);
}

}   // namespace

TextbookBalance FindTextbookBalance(const CountMatrix& matrix, int reactants, int termCount, int columnCount, int freedom,
                                    std::span<const std::string_view> formulas, std::span<const std::int32_t> charges,
                                    TextbookSets sets)
{
    std::vector<StateAtoms> rows = SpectatorRows(reactants, formulas.first(static_cast<std::size_t>(termCount)), charges);
    // The matrix has room for this many spectator columns.
    const int room = kMaxElements - columnCount;
    if (static_cast<int>(rows.size()) > room)
        rows.resize(static_cast<std::size_t>(std::max(room, 0)));
    constexpr int kMostRows = 12;   // 4,096 sets at most
    if (rows.empty() || static_cast<int>(rows.size()) > kMostRows)
        return {};
    if (sets == TextbookSets::EverySet) {
        Augmented augmented(matrix, reactants, termCount, columnCount, rows);
        return TryEverySet(augmented, static_cast<int>(rows.size()));
    }

    // A state that holds all of its element's atoms keeps them in every
    // balance: its row is the element's own, kept in every set that
    // balances, so the sets need not be tried with and without it.
    std::erase_if(rows, [&](const StateAtoms& row) {
        for (int e = 0; e < columnCount; ++e) {
            bool same = true;
            for (int t = 0; t < termCount && same; ++t)
                same = static_cast<std::int32_t>(row.atoms[t]) == matrix[t][e];
            if (same)
                return true;
        }
        return false;
    });
    if (rows.empty())
        return {};
    // Keep as many spectators as a positive balance allows: the sets of the
    // largest size that still balance decide. Each row lowers the freedom
    // by one at most, so only sets of freedom - 1 rows or more can leave one
    // balance; where none of them balances, several remain.
    Augmented augmented(matrix, reactants, termCount, columnCount, rows);
    const int count = static_cast<int>(rows.size());
    const int least = std::max(freedom - 1, 1);
    if (count < least)
        return {};
    CBalancingSubsets subsets(count, [&](unsigned set) { return augmented.Solve(set); });
    // Nor can fewer rows leave fewer balances than all of them together.
    if (subsets.Outcome((1U << count) - 1).freedom >= 2)
        return {};
    const int keep = subsets.LargestSize(least);
    return Decide(count, keep, [&](unsigned set) { return subsets.Balancing(set); });
}

}   // namespace korvel

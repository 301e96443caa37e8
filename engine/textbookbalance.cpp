#include "textbookbalance.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "balancingsubsets.h"
#include "formulareader.h"
#include "oxidationstates.h"

namespace korvel {

namespace {

// One element in one oxidation state, and its atoms in each term.
struct StateRow {
    char symbol[4];
    Fraction state;
    std::int32_t atoms[kMaxTerms];
    bool inReactants;
    bool inProducts;
};

// The rows of the states that occur on both sides. An element with atoms
// whose state is undecided anywhere gives none: its spectators cannot be told.
std::vector<StateRow> SpectatorRows(int reactants, int termCount, std::span<const std::string_view> formulas,
                                    std::span<const std::int32_t> charges)
{
    std::vector<StateRow> rows;
    std::vector<std::string> undecided;
    for (int t = 0; t < termCount; ++t) {
        const Formula formula = ReadFormula(formulas[static_cast<std::size_t>(t)]);
        for (const SiteState& site : OxidationStates(formula, charges[static_cast<std::size_t>(t)])) {
            if (!site.decided) {
                undecided.emplace_back(site.symbol);
                continue;
            }
            auto row = std::find_if(rows.begin(), rows.end(), [&](const StateRow& r) {
                return std::strcmp(r.symbol, site.symbol) == 0 && r.state == site.state;
            });
            if (row == rows.end()) {
                StateRow added{};
                std::memcpy(added.symbol, site.symbol, sizeof added.symbol);
                added.state = site.state;
                rows.push_back(added);
                row = rows.end() - 1;
            }
            row->atoms[t] += static_cast<std::int32_t>(site.atoms);
            (t < reactants ? row->inReactants : row->inProducts) = true;
        }
    }
    std::erase_if(rows, [&](const StateRow& row) {
        return !row.inReactants || !row.inProducts
            || std::find(undecided.begin(), undecided.end(), row.symbol) != undecided.end();
    });
    return rows;
}

}  // namespace

TextbookBalance FindTextbookBalance(const CountMatrix& matrix, int reactants, int termCount, int columnCount,
                                    std::span<const std::string_view> formulas, std::span<const std::int32_t> charges)
{
    TextbookBalance answer;
    std::vector<StateRow> rows = SpectatorRows(reactants, termCount, formulas, charges);
    // The matrix has room for this many spectator columns.
    const int room = kMaxElements - columnCount;
    if (static_cast<int>(rows.size()) > room)
        rows.resize(static_cast<std::size_t>(std::max(room, 0)));
    constexpr int kMostRows = 12;   // 4,096 sets at most
    if (rows.empty() || static_cast<int>(rows.size()) > kMostRows)
        return answer;

    CountMatrix augmented;
    for (int t = 0; t < termCount; ++t)
        std::copy(matrix[t], matrix[t] + columnCount, augmented[t]);
    const int count = static_cast<int>(rows.size());
    // Each augmented matrix starts in the arithmetic the one before needed:
    // they share the equation's counts, so a narrower start would most
    // likely overflow again (the answer is the same either way).
    CExactBalance::Width from = CExactBalance::Width::Words;
    const auto solve = [&](unsigned set) {
        int column = columnCount;
        for (int r = 0; r < count; ++r)
            if (set >> r & 1U) {
                for (int t = 0; t < termCount; ++t)
                    augmented[t][column] = rows[static_cast<std::size_t>(r)].atoms[t];
                ++column;
            }
        CExactBalance exact(augmented, reactants, termCount, column);
        CBalancingSubsets::Solved solved;
        solved.balanced = exact.Solve(from);
        from = exact.FinishedIn();
        if (solved.balanced) {
            solved.freedom = exact.Freedom();
            solved.coefficients = exact.Coefficients();
        }
        return solved;
    };
    // Keep as many spectators as a positive balance allows: the sets of the
    // largest size that still balance decide.
    CBalancingSubsets sets(count, solve);
    const int keep = sets.LargestSize();
    answer.dropped = count - keep;
    if (keep == 0)
        return answer;
    const std::vector<CExactBalance::Integer>* found = nullptr;
    for (unsigned set = 0; set < (1U << count); ++set) {
        if (std::popcount(set) != keep)
            continue;
        const CBalancingSubsets::Solved* solved = sets.Balancing(set);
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

}  // namespace korvel

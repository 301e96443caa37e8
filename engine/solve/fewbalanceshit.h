#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/arithmetic.h"
#include "solve/searchstate.h"

// The counting search's first hit found from the balances rather than the
// candidates, where few balances lie within the values of the first sweeps:
// everyday equations whose atoms allow two or three independent balances,
// whose first hit the counters reach only after tens of thousands of
// candidates, and unique balances beyond the first sweep. Sweep by sweep, a
// sub-search whose values keep an element row (or a reduced one) away from
// 0 holds no balance and is counted whole; in the others every balance
// within the sweep's values is listed (the element rows solved once for the
// terms left free, or the multiples of the unique balance), and each one's
// place in the counting order is worked out in closed form. The lowest place
// is the hit. It gives the counters' outcome, candidate count, sweep,
// sub-search and hit, or nothing where the listing would grow past a small
// amount of work, and the counters then search as before.
class CFewBalancesHit {
public:
    explicit CFewBalancesHit(korvel::SearchState& search);

    // The outcome, with the state's candidates, sweep, sub-search and values
    // set as the counters set them; nothing where it cannot tell cheaply,
    // the candidates then untouched (the counters lay out each sub-search
    // afresh).
    std::optional<korvel::SearchOutcome> Count(std::int64_t budget);

private:
    using Wide = korvel::Wide;

    // One sub-search's passes, as the counters walk them: each free term's
    // first pass from its step, its restart pass, and the candidates of the
    // inner terms that start after it.
    struct Layout {
        std::int64_t reset[korvel::kMaxTerms];
        std::int64_t firstLength[korvel::kMaxTerms];
        std::int64_t resetLength[korvel::kMaxTerms];
        Wide fresh[korvel::kMaxTerms + 1];     // the candidates from term t on, from the first passes
        Wide restart[korvel::kMaxTerms + 1];   // the same from the restart passes
        bool open;                             // whether the rows allow a balance in it
    };

    bool Spend(std::int64_t steps);
    bool Eliminate();
    void Lay(int sweep, int sub, Layout& layout) const;
    bool MayBalance(const Layout& layout, int& tested) const;
    bool Enumerate(int sweep);
    bool EnumerateFrom(int level, std::int64_t* x);
    void Weigh(const std::int64_t* x);
    std::optional<Wide> Rank(const Layout& layout, const std::int64_t* x) const;

    korvel::SearchState& m_search;
    int m_source[korvel::kMaxTerms];   // a linked product's last reactant; -1 for a free term
    Wide m_cap = 0;                    // counts above this are all alike: past the budget

    // Where the exact balance told the search its unique balance (or that
    // none fits), the balances are its multiples; else the element rows in
    // reduced form: row r fixes term m_pivot[r] by
    // m_gain[r] * x[pivot] + sum of m_row[r][t] * x[t] over the parameters = 0.
    // The tables are filled as far as the equation uses them: clearing them
    // whole would cost more than a short search.
    bool m_multiples = false;
    int m_rows = 0;
    int m_pivot[korvel::kMaxElements];
    Wide m_gain[korvel::kMaxElements];
    Wide m_row[korvel::kMaxElements][korvel::kMaxTerms];
    int m_parameters = 0;
    int m_parameter[korvel::kMaxTerms];
    // The rows a sub-search's values must let reach 0: the element rows
    // (products negative), then the reduced ones where they fit 64 bits.
    int m_tests = 0;
    std::int64_t m_test[2 * korvel::kMaxElements][korvel::kMaxTerms];

    // The sweep being listed: each term's largest value, its sub-searches'
    // layouts and the candidates before each of them.
    std::int64_t m_most[korvel::kMaxTerms];
    std::int64_t m_least[korvel::kMaxTerms];
    std::vector<Layout> m_layouts;
    std::vector<Wide> m_before;
    int m_sweep = 0;
    std::int64_t m_work = 0;

    // The lowest place found so far, and its balance and sub-search.
    bool m_found = false;
    Wide m_place = 0;
    int m_sub = -1;
    std::int64_t m_hit[korvel::kMaxTerms];
};

#include "solve/fastcounter.h"

#include <algorithm>

#include "core/arithmetic.h"

using namespace korvel;

namespace {

// Passes of at most this many combinations of short inner wheels are solved
// one closed form per combination.
constexpr std::int64_t kMaxCombinations = 4096;

// The bounds pay for building only in long searches; before this many
// candidates the closed forms alone are quicker.
constexpr std::int64_t kBoundsAfter = 4096;

// What UnbalanceableBlock returns when it has found the first hit.
constexpr int kHit = -2;

std::uint64_t Bit(int e) { return std::uint64_t{1} << e; }

}   // namespace

CFastCounter::CFastCounter(SearchState& search)
    : m_search(search), m_value(search.value), m_step(search.step), m_upper(search.upper), m_linked(search.linked)
{
    const int reactants = m_search.reactants;
    const int terms = m_search.terms;
    std::uint64_t holds[kMaxTerms] = {};
    for (int t = 0; t < std::min(terms + 1, kMaxTerms); ++t) {
        m_holdsCount[t] = 0;
        m_touchedFrom[t] = 0;
        m_lastSource[t] = 0;
        m_reset[t] = 0;
        m_resetLast[t] = 0;
        m_planned[t] = false;
    }
    std::fill(m_difference, m_difference + std::min(m_search.elements + 1, kMaxElements), 0);
    for (int t = 0; t < terms; ++t) {
        m_lastSource[t] = m_linked[t] ? m_search.LastSource(t) : -1;
        for (int e = 0; e < m_search.elements; ++e) {
            const std::int64_t count = m_search.matrix[t][e];
            m_weight[t][e] = t < reactants ? count : -count;
            if (count != 0) {
                m_holds[t][m_holdsCount[t]++] = e;
                holds[t] |= Bit(e);
            }
        }
    }
    // What the terms from t on can change: their own elements, and those of
    // the linked products that a reactant from t on re-derives.
    for (int t = 0; t < terms; ++t) {
        for (int j = t; j < terms; ++j)
            if (!m_linked[j])
                m_touchedFrom[t] |= holds[j];
        for (int j = reactants; j < terms; ++j)
            if (m_linked[j] && m_lastSource[j] >= t)
                m_touchedFrom[t] |= holds[j];
    }
}

SearchOutcome CFastCounter::Count(std::int64_t budget)
{
    const int terms = m_search.terms;
    int emptyThrough = -1;   // the sweeps up to this one hold no hit
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        // Where the exact balance told the search its unique balance,
        // MayHoldHit settles each sub-search at once; the bounds would only
        // cost their building.
        if (sweep > emptyThrough && m_search.known == SearchState::Known::Nothing)
            emptyThrough = EmptySweepsFrom(sweep);
        if (sweep <= emptyThrough)
            ++m_search.exactSweeps;
        const int subSearches = sweep == 0 ? 1 : terms;
        for (int sub = 0; sub < subSearches; ++sub) {
            m_search.StartSubSearch(sweep, sub);
            for (int t = 0; t < terms; ++t)
                if (!m_linked[t]) {
                    m_reset[t] = m_search.ResetValue(t);
                    m_resetLast[t] = LastFrom(t, m_reset[t]);
                }
            if (sweep <= emptyThrough || !MayHoldHit()) {
                if (!Spend(BlockCandidates(0, Remaining(budget)), budget))
                    return Outcome::BudgetSpent;
                continue;
            }
            ComputeDifferences();
            std::fill(std::begin(m_frozen), std::end(m_frozen), false);
            int wheel = InnermostWheel();
            int advanced = -1;   // the term the last carry advanced
            for (;;) {
                int c = wheel;   // where the carry starts
                const int block = UnbalanceableBlock(wheel, budget);
                End end = End::Passed;
                if (block == kHit) {
                    if (!Spend(m_hitCandidates, budget))
                        return Outcome::BudgetSpent;
                    for (int t = 0; t < terms; ++t)
                        SetValue(t, m_hit[t]);
                    end = End::Hit;
                } else if (block >= 0) {
                    if (!Spend(BlockCandidates(block, Remaining(budget)), budget))
                        return Outcome::BudgetSpent;
                    RestartFrom(block);
                    c = block - 1;
                } else if (advanced >= 0 && advanced < wheel && ShortCombinations(advanced) <= kMaxCombinations
                           && PassLength(advanced, m_value[advanced]) >= PassLength(wheel, m_search.ResetValue(wheel))) {
                    end = SolvePass(advanced, budget);
                    if (end == End::Passed)
                        RestartFrom(advanced);
                    c = advanced - 1;
                } else {
                    end = RunWheel(wheel, budget);
                }
                if (end == End::Hit)
                    // A closed form that does not verify would be a fault of
                    // this counter: give up rather than answer wrongly.
                    return m_search.Found(sweep, sub) ? Outcome::Found : Outcome::Overflow;
                if (end == End::BudgetSpent)
                    return Outcome::BudgetSpent;

                c = Carry(c, -1);
                // The advanced term skips the values at which the terms
                // inside it cannot balance, and the rest of its pass when
                // none is left.
                Jump jump = Jump::PassEmpty;
                while (c >= 0 && jump == Jump::PassEmpty) {
                    Advance(c);
                    jump = JumpLead(c, budget);
                    if (jump == Jump::BudgetSpent)
                        return Outcome::BudgetSpent;
                    if (jump == Jump::PassEmpty) {
                        if (!Spend(BlockCandidates(c, Remaining(budget)), budget))
                            return Outcome::BudgetSpent;
                        RestartFrom(c);
                        c = Carry(c - 1, -1);
                    }
                }
                if (c < 0)
                    break;
                advanced = c;
                if (m_frozen[wheel])
                    wheel = InnermostWheel();
            }
        }
    }
    return Outcome::Exhausted;
}

std::int64_t CFastCounter::Remaining(std::int64_t budget) const { return budget - m_search.candidates; }

// Counts candidates passed over; false, with the budget spent, when they
// exceed what is left of it.
bool CFastCounter::Spend(std::int64_t count, std::int64_t budget)
{
    if (count > Remaining(budget)) {
        m_search.candidates = budget;
        return false;
    }
    m_search.candidates += count;
    return true;
}

std::int64_t CFastCounter::PassLength(int t, std::int64_t from) const { return m_search.PassLength(t, from); }

std::int64_t CFastCounter::LastOfPass(int t) const { return LastFrom(t, m_value[t]); }

std::int64_t CFastCounter::LastFrom(int t, std::int64_t from) const { return m_search.LastFrom(t, from); }

// ---- Whole blocks that hold no hit ------------------------------------------

// Whether some multiple of the unique balance lies in this sub-search's
// ranges; a hit can only be such a multiple. A free term takes every
// multiple of its step up to the first one at or above its upper bound.
bool CFastCounter::MayHoldHit() const
{
    using Known = SearchState::Known;
    if (m_search.known == Known::Nothing)
        return true;
    if (m_search.known == Known::NoHitFits)
        return false;
    std::int64_t most = kMaxValue;
    for (int t = 0; t < m_search.terms; ++t)
        if (!m_linked[t]) {
            const std::int64_t largest = t < m_search.reactants && m_step[t] >= m_upper[t]
                                             ? m_step[t]
                                             : (m_upper[t] + m_step[t] - 1) / m_step[t] * m_step[t];
            most = std::min(most, largest / m_search.unique[t]);
        }
    for (std::int64_t factor = 1; factor <= most; ++factor) {
        bool fits = true;
        for (int t = 0; t < m_search.terms && fits; ++t)
            fits = m_linked[t] || factor * m_search.unique[t] % m_step[t] == 0;
        if (fits)
            return true;
    }
    return false;
}

// The last sweep from `sweep` on up to which no sub-search holds a hit, or
// sweep - 1. Every free term stays within its values up to the sweep's
// upper bound; so where no balance lies within those values, the sweeps up
// to it hold no hit. Asked only in a long search, and only until such
// values hold a balance: from there on, the values of every later sweep do too.
int CFastCounter::EmptySweepsFrom(int sweep)
{
    using Answer = CBlockHit::Answer;
    if (m_sweepsHoldBalance || !Bounds())
        return sweep - 1;
    // This sweep's values first: where they hold a balance, or cannot tell
    // cheaply, the larger ones of the later sweeps will not tell either.
    const auto top = [](int last) { return std::int64_t{kSweepWidth} * (last + 1); };
    m_sweepsHoldBalance = true;
    if (m_exact->BalanceUpTo(top(sweep)) != Answer::None)
        return sweep - 1;
    if (m_exact->BalanceUpTo(top(kSweeps - 1)) == Answer::None)
        return kSweeps - 1;
    // Then ever more sweeps, twice as many each time, as a question about
    // larger values costs more; and between the last two, by halves. The
    // first question that cannot tell ends the asking.
    int empty = sweep;
    int holds = kSweeps - 1;
    for (int more = 1; empty + more < holds; more *= 2) {
        const Answer answer = m_exact->BalanceUpTo(top(empty + more));
        if (answer == Answer::Undecided)
            return empty;
        if (answer == Answer::Found) {
            holds = empty + more;
            break;
        }
        empty += more;
    }
    while (holds - empty > 1) {
        const int middle = empty + (holds - empty) / 2;
        const Answer answer = m_exact->BalanceUpTo(top(middle));
        if (answer == Answer::Undecided)
            break;
        if (answer == Answer::None)
            empty = middle;
        else
            holds = middle;
    }
    return empty;
}

// The candidates from the current vector until every free term from `first`
// on has passed its upper bound: each term finishes its current pass, and
// every inner pass after the first starts from the restart values. Saturates
// just above `limit`.
std::int64_t CFastCounter::BlockCandidates(int first, std::int64_t limit) const
{
    BlockTally tally{Wide{limit} + 1};
    for (int t = m_search.terms - 1; t >= first; --t)
        if (!m_linked[t])
            Tally(t, tally);
    return static_cast<std::int64_t>(tally.current);
}

void CFastCounter::Tally(int t, BlockTally& tally) const
{
    tally.current = std::min(tally.cap, tally.current + Wide{PassLength(t, m_value[t]) - 1} * tally.later);
    tally.later = std::min(tally.cap, Wide{PassLength(t, m_search.ResetValue(t))} * tally.later);
}

// The lowest free term from which on no candidate can balance: some element
// that none of those terms (nor the products they re-derive) holds is
// unbalanced now, or the bounds rule out every vector in their ranges, or,
// once the bounds are built, the exact search finds no hit in the groups
// they leave open. -1 when there is none; kHit when the exact search found
// the first hit (m_hit, m_hitCandidates).
int CFastCounter::UnbalanceableBlock(int wheel, std::int64_t budget)
{
    if (m_unbalanced == 0)
        return -1;
    if (CBalanceBounds* bounds = Bounds())
        return BoundedBlock(wheel, budget, *bounds);
    // Before the bounds only the elements tell: the groups after the first
    // term that touches every unbalanced element hold no hit.
    int first = -1;
    for (int t = std::min(wheel, m_search.terms - 1); t >= 0; --t) {
        if (m_linked[t])
            continue;
        if ((m_unbalanced & ~m_touchedFrom[t]) == 0)
            break;
        first = t;
    }
    return first;
}

// UnbalanceableBlock once the bounds are built (a long search): apart, so
// that the everyday search's code stays small.
int CFastCounter::BoundedBlock(int wheel, std::int64_t budget, CBalanceBounds& bounds)
{
    bounds.Fix(m_value);
    int first = -1;
    // Once the bounds allow a balance from some term on, they allow one from
    // every lower term too (the ranges only widen); the groups from there
    // down are then first asked about in one question, and, where it rules
    // them all out, settled without asking each.
    bool allowed = false;
    bool noneLeft = false;
    BlockTally tally{Wide{Remaining(budget)} + 1};
    for (int t = m_search.terms - 1; t >= 0; --t) {
        if (m_linked[t])
            continue;
        // The candidates of the groups after t, which come before group t.
        const std::int64_t earlier = static_cast<std::int64_t>(tally.current);
        Tally(t, tally);
        if (!allowed)
            VaryTerm(t);
        if (t > wheel)
            continue;
        if (allowed || ((m_unbalanced & ~m_touchedFrom[t]) == 0 && bounds.MayBalance())) {
            // The groups after t hold no hit; group t may.
            if (earlier > Remaining(budget))
                break;   // the budget ends before group t
            if (!allowed) {
                allowed = true;
                // Where the covering question keeps failing it costs a
                // question per block for nothing: it is asked no more once it
                // has failed three times more than twice as often as it held.
                if (m_coverFailures < 3 + 2 * m_coverSuccesses) {
                    noneLeft = m_exact->NoneFrom(0);   // term 0, a reactant, is free
                    ++(noneLeft ? m_coverSuccesses : m_coverFailures);
                }
            }
            if (noneLeft) {
                ++m_search.exactGroups;
                first = t;
                continue;
            }
            std::int64_t before = 0;
            const CBlockHit::Answer answer = m_exact->FirstInGroup(t, Remaining(budget) - earlier, m_hit, before);
            if (answer == CBlockHit::Answer::Undecided)
                break;
            ++m_search.exactGroups;
            if (answer == CBlockHit::Answer::Found) {
                m_hitCandidates = static_cast<std::int64_t>(
                    std::min(Wide{Remaining(budget)} + 1, Wide{earlier} + before + 1));
                m_search.exactHit = true;
                return kHit;
            }
        }
        first = t;
    }
    return first;
}

// Null until the search is long enough for the bounds to pay.
CBalanceBounds* CFastCounter::Bounds()
{
    if (!m_bounds && m_search.candidates >= kBoundsAfter)
        BuildBounds();
    return m_bounds.get();
}

// The bounds, and the exact block search over what they leave open.
void CFastCounter::BuildBounds()
{
    // A free term stays within its step plus the sweeps' width; a linked
    // product within what its reactants' largest values derive.
    const std::int64_t freeMost = std::int64_t{kSweeps} * kSweepWidth;
    std::int64_t largest = 0;
    for (int t = 0; t < m_search.terms; ++t)
        largest = std::max(largest, m_step[t] + freeMost);
    for (int i = 0; i < m_search.reactants; ++i)
        for (int j = m_search.reactants; j < m_search.terms; ++j)
            if (m_search.rebuild[i][j].reactantFactor != 0)
                largest = std::max(largest, m_search.rebuild[i][j].Derived(m_step[i] + freeMost));
    m_bounds = std::make_unique<CBalanceBounds>(m_weight, m_search.terms, m_search.elements, largest);
    m_exact = std::make_unique<CBlockHit>(m_search);
}

// Lets free term t, and the products derived from it, range over every value
// they can take until it finishes its pass: from its current or its restart
// value to the last of its pass.
void CFastCounter::VaryTerm(int t)
{
    const std::int64_t value = m_value[t];
    const std::int64_t low = std::min(value, m_reset[t]);
    const std::int64_t high = value == m_reset[t] ? m_resetLast[t] : std::max(LastFrom(t, value), m_resetLast[t]);
    m_bounds->Vary(t, low, high, m_step[t]);
    for (int j = m_search.reactants; j < m_search.terms && t < m_search.reactants; ++j)
        if (m_linked[j] && m_lastSource[j] == t) {
            const Ratio& entry = m_search.rebuild[t][j];
            m_bounds->Vary(j, std::min(m_value[j], entry.Derived(low)), std::max(m_value[j], entry.Derived(high)),
                           m_step[j]);
        }
}

// The lead term has just advanced and the terms inside it restarted. Moves
// it on to the first value of its pass at which the bounds allow a balance,
// counting the candidates passed over; PassEmpty when there is none left.
CFastCounter::Jump CFastCounter::JumpLead(int lead, std::int64_t budget)
{
    CBalanceBounds* bounds = Bounds();
    if (m_unbalanced == 0 || !bounds)
        return Jump::Inside;
    bounds->Fix(m_value);
    for (int t = m_search.terms - 1; t > lead; --t)
        if (!m_linked[t])
            VaryTerm(t);
    const std::int64_t value = m_value[lead];
    const std::int64_t last = LastFrom(lead, value);
    for (int j = m_search.reactants; j < m_search.terms && lead < m_search.reactants; ++j)
        if (m_linked[j] && m_lastSource[j] == lead) {
            const Ratio& entry = m_search.rebuild[lead][j];
            bounds->Vary(j, std::min(m_value[j], entry.Derived(value)), std::max(m_value[j], entry.Derived(last)),
                         m_step[j]);
        }
    std::int64_t from = 0;
    std::int64_t to = 0;
    if (!bounds->LeadRange(lead, from, to) || value > to)
        return Jump::PassEmpty;
    const std::int64_t step = m_step[lead];
    const std::int64_t inRange = value >= from ? value : value + (from - value + step - 1) / step * step;
    const std::int64_t next = inRange > to ? -1 : bounds->NextLeadValue(lead, inRange, to, step);
    if (next < 0 || next > last || next > to)
        return Jump::PassEmpty;
    if (next == value)
        return Jump::Inside;
    const std::int64_t passed = (next - value) / step;
    const Wide count = std::min(Wide{Remaining(budget)} + 1, Wide{passed} * BlockCandidates(lead + 1, Remaining(budget)));
    if (!Spend(static_cast<std::int64_t>(count), budget))
        return Jump::BudgetSpent;
    SetValue(lead, next);
    if (lead < m_search.reactants)
        Derive(lead);
    return Jump::Inside;
}

// The combinations the free terms above `wheel` go through in one of its
// steps, each from its restart value; past kMaxCombinations it stops counting.
std::int64_t CFastCounter::ShortCombinations(int wheel) const
{
    std::int64_t combinations = 1;
    for (int t = wheel + 1; t < m_search.terms && combinations <= kMaxCombinations; ++t)
        if (!m_linked[t])
            combinations *= PassLength(t, m_search.ResetValue(t));
    return combinations;
}

// The highest free term that can still move in this sub-search. A reactant
// whose step reaches its upper bound never moves: it starts and restarts at
// its step; one that restarts at or above its bound is frozen from then on.
int CFastCounter::InnermostWheel() const
{
    for (int t = m_search.terms - 1; t >= 0; --t)
        if (!m_linked[t] && !m_frozen[t] && !(t < m_search.reactants && m_step[t] >= m_upper[t]))
            return t;
    return -1;
}

// ---- The vector and its differences -----------------------------------------

void CFastCounter::ComputeDifferences()
{
    m_unbalanced = 0;
    for (int e = 0; e < m_search.elements; ++e) {
        m_difference[e] = 0;
        for (int t = 0; t < m_search.terms; ++t)
            m_difference[e] += m_weight[t][e] * m_value[t];
        if (m_difference[e] != 0)
            m_unbalanced |= Bit(e);
    }
}

void CFastCounter::SetValue(int t, std::int64_t value)
{
    const std::int64_t change = value - m_value[t];
    if (change == 0)
        return;
    for (int k = 0; k < m_holdsCount[t]; ++k) {
        const int e = m_holds[t][k];
        m_difference[e] += m_weight[t][e] * change;
        if (m_difference[e] != 0)
            m_unbalanced |= Bit(e);
        else
            m_unbalanced &= ~Bit(e);
    }
    m_value[t] = value;
}

// A free term restarts after its pass; restarting at or above its upper
// bound, it never moves again in this sub-search.
void CFastCounter::Restart(int t)
{
    const std::int64_t value = m_search.ResetValue(t);
    SetValue(t, value);
    m_frozen[t] = value >= m_upper[t];
}

void CFastCounter::RestartFrom(int first)
{
    for (int t = m_search.terms - 1; t >= first; --t)
        if (!m_linked[t])
            Restart(t);
}

// The carry from `from` down to above `stop`: terms that finished their pass
// restart; gives the first term that can advance, or `stop` when none can.
int CFastCounter::Carry(int from, int stop)
{
    int t = from;
    while (t > stop && (m_linked[t] || m_value[t] >= m_upper[t])) {
        if (!m_linked[t])
            Restart(t);
        --t;
    }
    return t;
}

// One step of a free term, and the products it re-derives.
void CFastCounter::Advance(int t)
{
    SetValue(t, m_value[t] + m_step[t]);
    if (t < m_search.reactants)
        Derive(t);
}

void CFastCounter::Derive(int fromReactant)
{
    for (int i = fromReactant; i < m_search.reactants; ++i)
        for (int j = m_search.reactants; j < m_search.terms; ++j) {
            const Ratio& entry = m_search.rebuild[i][j];
            if (entry.reactantFactor != 0)
                SetValue(j, entry.Derived(m_value[i]));
        }
}

// The vector after the wheel has advanced to `value`: the products it
// re-derives follow it.
void CFastCounter::SetPassState(int wheel, std::int64_t value)
{
    const WheelPlan& plan = Plan(wheel);
    SetValue(wheel, value);
    for (int j = m_search.reactants; j < m_search.terms; ++j) {
        const int i = plan.source[j];
        if (i >= 0)
            SetValue(j, m_search.rebuild[i][j].Derived(m_value[i]));
    }
}

// ---- Closed forms -------------------------------------------------------------

const CFastCounter::WheelPlan& CFastCounter::Plan(int wheel)
{
    WheelPlan& plan = m_plans[wheel];
    if (m_planned[wheel])
        return plan;
    m_planned[wheel] = true;
    plan.derives = false;
    plan.common = 0;
    plan.pivot = -1;
    plan.touchedCount = 0;
    plan.touchedMask = 0;
    const int reactants = m_search.reactants;
    const int terms = m_search.terms;
    for (int j = 0; j < terms; ++j)
        plan.source[j] = -1;
    for (int i = wheel; i < reactants; ++i)
        for (int j = reactants; j < terms; ++j)
            if (m_search.rebuild[i][j].reactantFactor != 0) {
                plan.source[j] = i;
                plan.derives = true;
            }
    std::int64_t common = 1;
    for (int j = reactants; j < terms && common > 0; ++j)
        if (plan.source[j] == wheel)
            common = Lcm(common, m_search.rebuild[wheel][j].reactantFactor);
    // Beyond kMaxValue no value the wheel reaches is a multiple of X.
    if (common < 1 || common >= kMaxValue)
        return plan;
    plan.common = common;
    for (int e = 0; e < m_search.elements; ++e) {
        bool touched = m_weight[wheel][e] != 0;
        for (int j = reactants; j < terms && !touched; ++j)
            touched = plan.source[j] >= 0 && m_weight[j][e] != 0;
        if (touched) {
            plan.touched[plan.touchedCount++] = e;
            plan.touchedMask |= Bit(e);
        }
        Wide slope = Wide{m_weight[wheel][e]} * common;
        for (int j = reactants; j < terms; ++j)
            if (plan.source[j] == wheel) {
                const Ratio& entry = m_search.rebuild[wheel][j];
                slope += Wide{m_weight[j][e]} * entry.productFactor * (common / entry.reactantFactor);
            }
        plan.slope[e] = slope;
        if (plan.pivot < 0 && slope != 0)
            plan.pivot = e;
    }
    return plan;
}

// One run of the innermost wheel: its first candidate is the vector as it
// stands; then the wheel advances to the end of its pass.
CFastCounter::End CFastCounter::RunWheel(int wheel, std::int64_t budget)
{
    if (!Spend(1, budget))
        return End::BudgetSpent;
    if (AllBalanced())
        return End::Hit;
    if (wheel < 0 || m_value[wheel] >= m_upper[wheel])
        return End::Passed;
    const std::int64_t start = m_value[wheel];
    std::int64_t hit = 0;
    const bool found = FindHit(wheel, false, hit);
    const std::int64_t last = LastOfPass(wheel);
    if (!Spend(((found ? hit : last) - start) / m_step[wheel], budget))
        return End::BudgetSpent;
    SetPassState(wheel, found ? hit : last);
    return found ? End::Hit : End::Passed;
}

// The pass of `wheel`, just advanced, with every combination of the short
// wheels above it restarted inside each of its steps: each combination is one
// closed form in the wheel's value, and the first hit in counting order wins.
CFastCounter::End CFastCounter::SolvePass(int wheel, std::int64_t budget)
{
    const int terms = m_search.terms;
    const std::int64_t start = m_value[wheel];
    const std::int64_t combinations = ShortCombinations(wheel);
    const std::int64_t count = PassLength(wheel, start) * combinations;
    std::int64_t best = count;   // the index of the first hit
    std::int64_t bestValues[kMaxTerms] = {};
    for (std::int64_t combination = 0;; ++combination) {
        std::int64_t hit = 0;
        if (FindHit(wheel, true, hit)) {
            const std::int64_t index = (hit - start) / m_step[wheel] * combinations + combination;
            if (index < best) {
                best = index;
                std::copy(std::begin(m_value), std::end(m_value), bestValues);
                bestValues[wheel] = hit;
            }
            if (hit == start)
                break;   // no later combination comes before this one
        }
        // The next combination, as the carry inside one step of the wheel makes it.
        const int t = Carry(terms - 1, wheel);
        if (t == wheel)
            break;
        Advance(t);
    }
    if (best == count)
        return Spend(count, budget) ? End::Passed : End::BudgetSpent;
    if (!Spend(best + 1, budget))
        return End::BudgetSpent;
    for (int t = wheel; t < terms; ++t)
        if (!m_linked[t])
            SetValue(t, bestValues[t]);
    if (wheel < m_search.reactants)
        Derive(wheel);
    return End::Hit;
}

// The first value of the wheel's pass, after the current one or from it on
// (`includeStart`), at which the vector balances, the products the wheel
// feeds re-derived as floor(value / x) * y. A product's linking element
// balances only where x divides the value, so a hit lies on multiples of X,
// the common multiple of those x; there every difference is linear in
// u = value / X.
bool CFastCounter::FindHit(int wheel, bool includeStart, std::int64_t& hit)
{
    const WheelPlan& plan = Plan(wheel);
    const std::int64_t common = plan.common;
    const std::int64_t start = m_value[wheel];
    const std::int64_t step = m_step[wheel];
    const std::int64_t last = LastOfPass(wheel);
    if (m_search.elements <= 0 || common == 0 || common > last)
        return false;
    // An element the pass does not touch keeps its difference: one that is
    // not 0 rules out every hit.
    if ((m_unbalanced & ~plan.touchedMask) != 0)
        return false;

    // Each touched difference without the wheel and the products it moves;
    // values stay below kMaxValue, so these fit 64 bits.
    std::int64_t base[kMaxElements];
    for (int k = 0; k < plan.touchedCount; ++k) {
        const int e = plan.touched[k];
        base[e] = m_difference[e] - m_weight[wheel][e] * start;
    }
    if (plan.derives) {
        for (int j = m_search.reactants; j < m_search.terms; ++j) {
            const int i = plan.source[j];
            if (i < 0)
                continue;
            const Ratio& entry = m_search.rebuild[i][j];
            const std::int64_t fixedValue = i == wheel ? 0 : entry.Derived(m_value[i]);
            for (int k = 0; k < m_holdsCount[j]; ++k) {
                const int e = m_holds[j][k];
                base[e] += m_weight[j][e] * (fixedValue - m_value[j]);
            }
        }
    }

    std::int64_t u = 0;
    const bool fixed = plan.pivot >= 0;
    if (fixed) {
        // One element fixes u; the others must agree.
        const Wide slope = plan.slope[plan.pivot];
        const std::int64_t b = base[plan.pivot];
        if ((slope > 0 ? slope : -slope) > (b > 0 ? Wide{b} : -Wide{b}))
            return false;
        const std::int64_t divisor = static_cast<std::int64_t>(slope);
        u = -b / divisor;
        if (u < 1 || u * divisor != -b || u > last / common)
            return false;
    }
    for (int k = 0; k < plan.touchedCount; ++k) {
        const int e = plan.touched[k];
        if (Wide{base[e]} + Wide{u} * plan.slope[e] != 0)
            return false;
    }
    if (!fixed) {
        // Every multiple of X balances: take the first one the pass reaches,
        // solving u * X = start (mod step).
        const std::int64_t divisor = GcdOfPositives(common, step);
        if (start % divisor != 0)
            return false;
        const std::int64_t modulus = step / divisor;
        const Wide residue = Wide{start / divisor % modulus} * ModularInverse(common / divisor % modulus, modulus) % modulus;
        const Wide first = includeStart ? (start + common - 1) / common : start / common + 1;
        u = static_cast<std::int64_t>(first + ((residue - first) % modulus + modulus) % modulus);
        if (u > last / common)
            return false;
    }
    const std::int64_t value = u * common;
    if (value < start || (value == start && !includeStart) || value > last || (step != 1 && (value - start) % step != 0))
        return false;
    hit = value;
    return true;
}

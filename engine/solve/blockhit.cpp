#include "solve/blockhit.h"

#include <algorithm>
#include <vector>

using namespace korvel;

namespace {

// Boxes of finished searches, kept for the thread's next ones: a box and
// the eliminations it keeps are large, and fresh memory costs page faults
// that each long search would otherwise pay again.
constexpr std::size_t kMaxSpareBoxes = kMaxTerms;
thread_local std::vector<std::unique_ptr<CLatticeBox>> t_spareBoxes;

thread_local CBlockHit::Fault t_fault = CBlockHit::Fault::None;

// A covering question pays only where its lattice has few dimensions: with
// more free terms than this beyond the element rows (each lowers the
// dimension by one at most), reducing its basis and setting up its search
// cost more than the groups it could settle.
constexpr int kMaxCoverDimensions = 6;

}   // namespace

CBlockHit::CBlockHit(const SearchState& search) : m_search(search)
{
    const int terms = search.terms;
    for (int t = 0; t < terms; ++t) {
        m_lastSource[t] = search.linked[t] ? search.LastSource(t) : -1;
        for (int e = 0; e < search.elements; ++e)
            m_weight[t][e] = t < search.reactants ? search.matrix[t][e] : -std::int64_t{search.matrix[t][e]};
    }
    for (int t = 0; t < terms; ++t) {
        if (search.linked[t])
            continue;
        std::int64_t unit = search.step[t];
        for (int j = 0; j < terms && unit > 0; ++j)
            if (m_lastSource[j] == t)
                unit = Lcm(unit, search.rebuild[t][j].reactantFactor);
        // Past kMaxValue no value the term reaches is a multiple of the unit.
        m_unit[t] = unit >= kMaxValue ? 0 : std::max<std::int64_t>(unit, 0);
        for (int e = 0; e < search.elements && m_unit[t] > 0; ++e) {
            Wide change = Wide{m_weight[t][e]} * unit;
            for (int j = 0; j < terms; ++j)
                if (m_lastSource[j] == t) {
                    const Ratio& ratio = search.rebuild[t][j];
                    change += Wide{m_weight[j][e]} * Wide{unit / ratio.reactantFactor} * ratio.productFactor;
                }
            m_column[t][e] = change;
        }
    }
}

CBlockHit::~CBlockHit()
{
    for (std::unique_ptr<CLatticeBox>& box : m_box)
        if (box && t_spareBoxes.size() < kMaxSpareBoxes)
            t_spareBoxes.push_back(std::move(box));
}

void CBlockHit::Break(Fault fault) { t_fault = fault; }

CBlockHit::Answer CBlockHit::FirstInGroup(int lead, std::int64_t limit, std::int64_t* hit, std::int64_t& before)
{
    const SearchState& search = m_search;
    const std::int64_t* value = search.value;
    if (limit <= 0 || search.linked[lead] || search.PassLength(lead, value[lead]) == 1)
        return Answer::None;
    int unknowns[kMaxTerms] = {};
    std::int64_t restart[kMaxTerms];
    int n = 0;
    CLatticeBox& box = Box(lead, unknowns, n);
    // Each value of the lead comes with this many candidates of the terms after it.
    Wide inner = 1;
    for (int k = n - 1; k >= 1; --k) {
        restart[unknowns[k]] = search.ResetValue(unknowns[k]);
        inner = std::min(Wide{limit}, inner * search.PassLength(unknowns[k], restart[unknowns[k]]));
    }
    restart[lead] = value[lead] + search.step[lead];
    const std::int64_t reachable = restart[lead] + static_cast<std::int64_t>((limit - 1) / inner) * search.step[lead];
    for (int k = 0; k < n; ++k) {
        const int t = unknowns[k];
        const std::int64_t last = t == lead ? std::min(search.LastFrom(t, value[t]), reachable)
                                            : search.LastFrom(t, restart[t]);
        const std::int64_t shrink = t == lead && t_fault == Fault::ShrinkBox ? m_unit[t] : 0;
        if (!BoundInUnits(box, k, t, restart[t], last - shrink))
            return Answer::None;
    }
    std::int64_t solution[kMaxTerms];
    const CLatticeBox::Answer first = box.FindFirst(solution);
    if (first != CLatticeBox::Answer::Found)
        return first == CLatticeBox::Answer::None ? Answer::None : Answer::Undecided;
    if (t_fault == Fault::SkipHit)
        return Answer::None;
    for (int k = 0; k < n && t_fault == Fault::Reverse; ++k)
        solution[k] = -solution[k];

    std::copy(value, value + search.terms, hit);
    for (int k = 0; k < n; ++k)
        hit[unknowns[k]] = solution[k] * m_unit[unknowns[k]];
    for (int j = 0; j < search.terms; ++j)
        if (search.linked[j] && m_lastSource[j] >= lead)
            hit[j] = search.rebuild[m_lastSource[j]][j].Derived(hit[m_lastSource[j]]);
    // Its place: the lead's values counted from the first after the current
    // one, then each later free term's from its restart value.
    const Wide cap = Wide{limit} + 1;
    Wide index = (hit[lead] - restart[lead]) / search.step[lead];
    for (int k = 1; k < n; ++k) {
        const int t = unknowns[k];
        index = std::min(cap, index * search.PassLength(t, restart[t]) + (hit[t] - restart[t]) / search.step[t]);
    }
    before = static_cast<std::int64_t>(index) - (t_fault == Fault::Miscount ? 1 : 0);
    return Answer::Found;
}

bool CBlockHit::Coverable(int lead) const
{
    int n = 0;
    for (int t = lead; t < m_search.terms; ++t)
        n += m_search.linked[t] ? 0 : 1;
    return n - m_search.elements <= kMaxCoverDimensions;
}

bool CBlockHit::NoneFrom(int lead)
{
    if (!Coverable(lead))
        return false;
    const SearchState& search = m_search;
    int unknowns[kMaxTerms] = {};
    int n = 0;
    CLatticeBox& box = Box(lead, unknowns, n);
    for (int k = 0; k < n; ++k) {
        const int t = unknowns[k];
        std::int64_t from = search.value[t];
        std::int64_t last = search.LastFrom(t, from);
        if (t != lead && t_fault != Fault::NarrowCover) {
            const std::int64_t reset = search.ResetValue(t);
            from = std::min(from, reset);
            last = std::max(last, search.LastFrom(t, reset));
        }
        if (!BoundInUnits(box, k, t, from, last))
            return true;
    }
    return QuickAny(box) == Answer::None;
}

CBlockHit::Answer CBlockHit::BalanceUpTo(std::int64_t top)
{
    if (!Coverable(0))
        return Answer::Undecided;
    const SearchState& search = m_search;
    int unknowns[kMaxTerms] = {};
    int n = 0;
    CLatticeBox& box = Box(0, unknowns, n);
    for (int k = 0; k < n; ++k) {
        const int t = unknowns[k];
        const std::int64_t step = search.step[t];
        const std::int64_t last = std::max(step, (top + step - 1) / step * step) - (t_fault == Fault::LowCeiling ? step : 0);
        if (!BoundInUnits(box, k, t, 1, last))
            return Answer::None;
    }
    return QuickAny(box);
}

// Unknown k of the box takes the multiples of term t's unit from `from` to
// `last`, counted in units (mirrored under the Reverse fault); false when
// there are none.
bool CBlockHit::BoundInUnits(CLatticeBox& box, int k, int t, std::int64_t from, std::int64_t last) const
{
    const std::int64_t unit = m_unit[t];
    if (unit == 0)
        return false;
    const std::int64_t low = (from + unit - 1) / unit;
    const std::int64_t high = last / unit;
    if (low > high)
        return false;
    if (t_fault == Fault::Reverse)
        box.SetBounds(k, -high, -low);
    else
        box.SetBounds(k, low, high);
    return true;
}

// Whether the box holds some solution, for a question that covers many
// groups at once and may well save nothing: its box can have many more
// dimensions than a group's, so it gives up as Undecided after a few
// hundred nodes rather than the group questions' million.
CBlockHit::Answer CBlockHit::QuickAny(CLatticeBox& box)
{
    constexpr std::int64_t kNodes = 512;
    box.Use(CLatticeBox::Searches::LatticeOnly);
    box.LimitNodes(kNodes);
    std::int64_t solution[kMaxTerms];
    const CLatticeBox::Answer answer = box.FindAny(solution);
    box.Use(CLatticeBox::Searches::Both);
    box.LimitNodes(CLatticeBox::kMaxNodes);
    return answer == CLatticeBox::Answer::None    ? Answer::None
           : answer == CLatticeBox::Answer::Found ? Answer::Found
                                                  : Answer::Undecided;
}

// The free terms from the lead on are the unknowns, each counted in its
// unit; the terms the groups leave as they are (those before the lead, and
// the linked products of reactants before it) make the targets.
CLatticeBox& CBlockHit::Box(int lead, int* unknowns, int& n)
{
    const SearchState& search = m_search;
    n = 0;
    for (int t = lead; t < search.terms; ++t)
        if (!search.linked[t])
            unknowns[n++] = t;
    std::unique_ptr<CLatticeBox>& box = m_box[lead];
    if (!box) {
        if (t_spareBoxes.empty()) {
            box = std::make_unique<CLatticeBox>();
        } else {
            box = std::move(t_spareBoxes.back());
            t_spareBoxes.pop_back();
        }
        box->Reset(search.elements, n);
        for (int k = 0; k < n; ++k)
            for (int e = 0; e < search.elements; ++e)
                box->SetCoefficient(e, k, t_fault == Fault::Reverse ? -m_column[unknowns[k]][e] : m_column[unknowns[k]][e]);
    }
    Wide fixed[kMaxElements] = {};
    for (int t = 0; t < search.terms; ++t) {
        if (!(search.linked[t] ? m_lastSource[t] < lead : t < lead))
            continue;
        for (int e = 0; e < search.elements; ++e)
            fixed[e] += Wide{m_weight[t][e]} * search.value[t];
    }
    for (int e = 0; e < search.elements; ++e)
        box->SetTarget(e, -fixed[e]);
    return *box;
}

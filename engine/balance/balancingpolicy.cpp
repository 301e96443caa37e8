/*
 * Decides which coefficients answer an equation and keeps them as decimal text. Balanceable solves
 * the exact balance once and stores its result; Inform passes that on to the counting search, so
 * it helps Balance only if Balanceable ran before. Balance tries the search for uncharged
 * equations and falls back on the stored exact result, while AnswerWith takes coefficients chosen
 * elsewhere. Both write through Write and WriteLarge.
 */
#include "balance/balancingpolicy.h"

#include <charconv>
#include <utility>

#include "balance/textbookbalance.h"
#include "core/arithmetic.h"
#include "solve/exactbalance.h"

using namespace korvel;

// The matrix is held by reference, so it must outlive this object and stay unchanged between the
// calls.
CBalancingPolicy::CBalancingPolicy(const CountMatrix& matrix, int reactants, int termCount, int elementCount, bool charged)
    : m_matrix(matrix), m_reactants(reactants), m_terms(termCount), m_elements(elementCount), m_charged(charged)
{
}

bool CBalancingPolicy::Balanceable()
{
    if (!m_solved) {
        CExactBalance exact(m_matrix, m_reactants, m_terms, m_elements);
        m_balanceable = exact.Solve();
        m_solved = true;
        m_freedom = exact.Freedom();
        for (int t = 0; t < m_terms && m_balanceable; ++t)
            if (!exact.Coefficient(t, m_exactWords[t])) {
                if (!m_exactDigits)
                    m_exactDigits = std::make_unique<std::string[]>(kMaxTerms);
                // Only coefficients too large for 64 bits get digits here; the empty strings of
                // the others tell Balance to use m_exactWords.
                m_exactDigits[t] = exact.CoefficientText(t);
                m_exactInWords = false;
            }
    }
    return m_balanceable;
}

void CBalancingPolicy::Inform(CCoefficientSearch& search) const
{
    // As the static Inform does with the exact balance itself.
    if (m_solved && m_balanceable && m_freedom == 1)
        search.SetUniqueBalance(m_exactInWords ? m_exactWords : nullptr);
}

void CBalancingPolicy::Inform(const CExactBalance& exact, int termCount, CCoefficientSearch& search)
{
    // With more than one independent balance, a hit need not be a multiple of this one, so the
    // search is told nothing.
    if (exact.Freedom() != 1)
        return;
    std::int64_t balance[kMaxTerms] = {};
    for (int t = 0; t < termCount; ++t)
        if (!exact.Coefficient(t, balance[t])) {
            // One coefficient too large is enough: null says that the unique balance does not fit,
            // which differs from not calling at all.
            search.SetUniqueBalance(nullptr);
            return;
        }
    search.SetUniqueBalance(balance);
}

void CBalancingPolicy::Write(int t, std::int64_t value)
{
    // A 64-bit number takes at most 20 characters with its sign, so the 24 bytes suffice and the
    // conversion cannot fail.
    const auto end = std::to_chars(m_written[t], m_written[t] + sizeof m_written[t], value).ptr;
    m_digits[t] = std::string_view(m_written[t], static_cast<std::size_t>(end - m_written[t]));
}

void CBalancingPolicy::WriteLarge(int t, std::string digits)
{
    if (!m_large)
        m_large = std::make_unique<std::string[]>(kMaxTerms);
    m_large[t] = std::move(digits);
    // The view must be taken from the stored string, not from `digits`, which ends with this call.
    // It holds until m_large[t] is written again.
    m_digits[t] = m_large[t];
}

bool CBalancingPolicy::Balance(std::int64_t budget)
{
    if (!m_charged) {
        CCoefficientSearch search(m_matrix, m_reactants, m_terms, m_elements);
        Inform(search);
        const auto outcome = search.Run(budget);
        m_stats.candidates = search.Candidates();
        if (outcome == CCoefficientSearch::Outcome::Found) {
            m_stats.sweep = search.Sweep();
            m_stats.subSearch = search.SubSearch();
            m_stats.source = ResultSource::Search;
            // The hit is written in lowest terms.
            std::int64_t divisor = search.Coefficients()[0];
            // A hit of 2, 4, 2 has the divisor 2 and is written as 1, 2, 1.
            for (int t = 1; t < m_terms; ++t)
                divisor = GcdOfPositives(divisor, search.Coefficients()[t]);
            for (int t = 0; t < m_terms; ++t)
                Write(t, search.Coefficients()[t] / divisor);
            return true;
        }
    }
    // The search ran out of sweeps, budget or 64-bit room, or did not run.
    if (!Balanceable())
        return false;
    // The candidates of a search that failed stay in the statistics; sweep and subSearch keep
    // their -1.
    m_stats.source = ResultSource::Exact;
    for (int t = 0; t < m_terms; ++t) {
        if (m_exactDigits && !m_exactDigits[t].empty())
            WriteLarge(t, m_exactDigits[t]);
        else
            Write(t, m_exactWords[t]);
    }
    return true;
}

void CBalancingPolicy::AnswerWith(const TextbookBalance& chosen, ResultSource source)
{
    // Drops the figures of any earlier search, which did not produce this answer.
    m_stats = {};
    m_stats.source = source;
    for (int t = 0; t < m_terms; ++t) {
        const CExactBalance::Integer& coefficient = chosen.coefficients[static_cast<std::size_t>(t)];
        std::int64_t value = 0;
        if (CExactBalance::Fits(coefficient, value))
            Write(t, value);
        else
            WriteLarge(t, CExactBalance::Text(coefficient));
    }
}

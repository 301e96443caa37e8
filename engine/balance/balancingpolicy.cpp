#include "balance/balancingpolicy.h"

#include <charconv>

#include "core/arithmetic.h"

using namespace korvel;

CBalancingPolicy::CBalancingPolicy(const CountMatrix& matrix, int reactants, int termCount, int elementCount, bool charged)
    : m_matrix(matrix),
      m_exact(matrix, reactants, termCount, elementCount),
      m_reactants(reactants),
      m_terms(termCount),
      m_elements(elementCount),
      m_charged(charged)
{
}

bool CBalancingPolicy::Balanceable()
{
    if (!m_solved) {
        m_balanceable = m_exact.Solve();
        m_solved = true;
    }
    return m_balanceable;
}

void CBalancingPolicy::Inform(CCoefficientSearch& search) const
{
    if (m_solved && m_balanceable)
        Inform(m_exact, m_terms, search);
}

void CBalancingPolicy::Inform(const CExactBalance& exact, int termCount, CCoefficientSearch& search)
{
    if (exact.Freedom() != 1)
        return;
    std::int64_t balance[kMaxTerms] = {};
    for (int t = 0; t < termCount; ++t)
        if (!exact.Coefficient(t, balance[t])) {
            search.SetUniqueBalance(nullptr);
            return;
        }
    search.SetUniqueBalance(balance);
}

void CBalancingPolicy::Write(int t, std::int64_t value)
{
    const auto end = std::to_chars(m_written[t], m_written[t] + sizeof m_written[t], value).ptr;
    m_digits[t] = std::string_view(m_written[t], static_cast<std::size_t>(end - m_written[t]));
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
    m_stats.source = ResultSource::Exact;
    for (int t = 0; t < m_terms; ++t) {
        std::int64_t value = 0;
        if (m_exact.Coefficient(t, value)) {
            Write(t, value);
        } else {
            if (!m_large)
                m_large = std::make_unique<std::string[]>(kMaxTerms);
            m_large[t] = m_exact.CoefficientText(t);
            m_digits[t] = m_large[t];
        }
    }
    return true;
}

void CBalancingPolicy::AnswerWith(const std::vector<CExactBalance::Integer>& coefficients, ResultSource source)
{
    m_stats = {};
    m_stats.source = source;
    for (int t = 0; t < m_terms; ++t) {
        std::int64_t value = 0;
        if (CExactBalance::Fits(coefficients[static_cast<std::size_t>(t)], value)) {
            Write(t, value);
        } else {
            if (!m_large)
                m_large = std::make_unique<std::string[]>(kMaxTerms);
            m_large[t] = CExactBalance::Text(coefficients[static_cast<std::size_t>(t)]);
            m_digits[t] = m_large[t];
        }
    }
}

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "solve/coefficientsearch.h"
#include "core/countmatrix.h"
#include "core/equationlimits.h"

// Declared only: their headers bring in Boost.Multiprecision, which every
// file that includes chemequation.h would otherwise parse.
class CExactBalance;

namespace korvel {

// Where the coefficients of a balanced equation came from: the counting
// search, the exact balance, the textbook's choice among several balances
// by the oxidation states that keep their atoms, or the balance a given
// ratio of two terms leaves.
enum class ResultSource { None, Search, Exact, Redox, Ratio };

// What the counting search did: the candidates it tried (each IsBalanced
// call) and, for a hit, the sweep and sub-search it was found in.
struct SearchStats {
    std::int64_t candidates = 0;
    int sweep = -1;
    int subSearch = -1;
    ResultSource source = ResultSource::None;
};

struct TextbookBalance;

}   // namespace korvel

// Which coefficients answer an equation. The exact balance decides whether
// any positive whole numbers balance it and is solved once; a unique balance
// it finds tells the counting search where its hits can lie. The answer is
// the counting search's first hit, in lowest terms; where the search finds
// none within its sweeps and budget, or does not run (charged equations:
// it is made for atom counts, which are never negative), the exact balance.
class CBalancingPolicy {
public:
    CBalancingPolicy(const korvel::CountMatrix& matrix, int reactants, int termCount, int elementCount, bool charged);
    CBalancingPolicy(const CBalancingPolicy&) = delete;
    CBalancingPolicy& operator=(const CBalancingPolicy&) = delete;

    // Whether positive whole numbers balance every column; solves the exact
    // balance on the first call only.
    bool Balanceable();
    // Tells `search` what the exact balance knows: its unique balance, or
    // that no unique balance fits 64 bits. Nothing where the balances are
    // not unique, or before Balanceable.
    void Inform(CCoefficientSearch& search) const;
    static void Inform(const CExactBalance& exact, int termCount, CCoefficientSearch& search);

    // Finds the answer; false when there is none (only for an equation that
    // is not Balanceable).
    bool Balance(std::int64_t budget = korvel::kSearchBudget);
    // Answers with the coefficients of `chosen` (positive, in lowest terms),
    // chosen elsewhere among the balances, instead of searching.
    void AnswerWith(const korvel::TextbookBalance& chosen, korvel::ResultSource source);
    // The coefficient of term t in decimal, after a Balance that found one.
    std::string_view CoefficientText(int t) const { return m_digits[t]; }
    const std::string_view* CoefficientTexts() const { return m_digits; }
    const korvel::SearchStats& Stats() const { return m_stats; }
    // The dimension of the balances, after Balanceable (0 before).
    int Freedom() const { return m_freedom; }

private:
    void Write(int t, std::int64_t value);
    void WriteLarge(int t, std::string digits);

    const korvel::CountMatrix& m_matrix;
    int m_reactants;
    int m_terms;
    int m_elements;
    bool m_charged;
    bool m_solved = false;
    bool m_balanceable = false;
    // What the exact balance found, kept by Balanceable: the dimension of the
    // balances and, for a balance, its coefficients: in 64 bits, or (where
    // one does not fit) as digits in m_exactDigits, made only then.
    int m_freedom = 0;
    bool m_exactInWords = true;
    std::int64_t m_exactWords[korvel::kMaxTerms] = {};
    std::unique_ptr<std::string[]> m_exactDigits;
    korvel::SearchStats m_stats;
    // The answer as text: 64-bit coefficients in m_written, larger ones in
    // strings of their own (made only then: twenty strings cost more than a
    // short equation's search); m_digits points at whichever holds them.
    char m_written[korvel::kMaxTerms][24];
    std::unique_ptr<std::string[]> m_large;
    std::string_view m_digits[korvel::kMaxTerms];
};

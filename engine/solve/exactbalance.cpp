#include "solve/exactbalance.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "core/bigarithmetic.h"
#include "solve/rationalbalance.h"

namespace {

using namespace korvel;
using Big = CExactBalance::Integer;

// Sums and products of two values: twice the width for 64-bit values, the
// same width (checked) for 128-bit ones and big integers.
template <typename Int>
struct SumOf {
    using Type = Wide;
};

template <>
struct SumOf<Big> {
    using Type = Big;
};

template <>
struct SumOf<Fixed> {
    using Type = Fixed;
};

// A positive 128-bit value as a big integer.
CExactBalance::Integer ToInteger(Wide value)
{
    const auto bits = static_cast<WideBits>(value);
    CExactBalance::Integer out = static_cast<std::uint64_t>(bits >> 64);
    out <<= 64;
    out += static_cast<std::uint64_t>(bits);
    return out;
}

CExactBalance::Integer ToInteger(const Fixed& value) { return CExactBalance::Integer(value); }

const CExactBalance::Integer& ToInteger(const Big& value) { return value; }

// The exact balance in machine integers, 64 or 128 bits wide. The
// elimination is fraction-free (every row stays the reduced row echelon form
// times one common positive multiplier d) and the simplex pivots on whole
// numbers (the tableau times the absolute determinant of its basis), so every
// division is exact and the steps, ties and answer are those of the rational
// code. Overflow means start again in the next wider arithmetic.
template <typename Int>
class WordBalance {
public:
    enum class Result { None, Found, Overflow };

    WordBalance(const std::int32_t (&counts)[korvel::kMaxTerms][korvel::kMaxElements], int reactants, int terms,
                int elements)
        : m_terms(terms), m_elements(elements)
    {
        for (int e = 0; e < elements; ++e)
            for (int t = 0; t < terms; ++t)
                m_rows[e][t] = static_cast<Int>(t < reactants ? counts[t][e] : -static_cast<Word>(counts[t][e]));
    }

    using Sum = typename SumOf<Int>::Type;

    Result Solve(int& freedom, Int* coefficients)
    {
        if (!Reduce())
            return Result::Overflow;
        freedom = m_terms - m_rank;
        if (freedom == 0)
            return Result::None;
        return freedom == 1 ? Unique(coefficients) : Vertex(coefficients);
    }

private:
    static constexpr int kColumns = 2 * korvel::kMaxTerms + 1;

    // Fraction-free Gauss-Jordan elimination. Rows are picked as the rational
    // code picks them (the same entries are zero); a pivot row is negated to
    // keep the multiplier positive, which leaves the reduced form unchanged.
    bool Reduce()
    {
        Int previous = 1;
        m_rank = 0;
        for (int column = 0; column < m_terms && m_rank < m_elements; ++column) {
            int pick = m_rank;
            while (pick < m_elements && m_rows[pick][column] == 0)
                ++pick;
            if (pick == m_elements)
                continue;
            if (pick != m_rank)
                std::swap(m_rows[pick], m_rows[m_rank]);
            Int* lead = m_rows[m_rank];
            if (lead[column] < 0)
                for (int c = 0; c < m_terms; ++c)
                    if (!Negate(lead[c]))
                        return false;
            const Int p = lead[column];
            for (int r = 0; r < m_elements; ++r) {
                const Int f = m_rows[r][column];
                if (r == m_rank || (f == 0 && p == previous))
                    continue;
                for (int c = 0; c < m_terms; ++c)
                    if (!Cross(p, m_rows[r][c], f, lead[c], previous, m_rows[r][c]))
                        return false;
            }
            m_pivots[m_rank++] = column;
            previous = p;
        }
        m_multiplier = previous;
        return true;
    }

    Result Unique(Int* coefficients)
    {
        bool isPivot[korvel::kMaxTerms] = {};
        for (int r = 0; r < m_rank; ++r)
            isPivot[m_pivots[r]] = true;
        const int free = static_cast<int>(std::find(isPivot, isPivot + m_terms, false) - isPivot);
        Int vector[korvel::kMaxTerms];
        vector[free] = m_multiplier;
        for (int r = 0; r < m_rank; ++r) {
            vector[m_pivots[r]] = m_rows[r][free];
            if (!Negate(vector[m_pivots[r]]))
                return Result::Overflow;
        }
        if (!std::all_of(vector, vector + m_terms, [](Int v) { return v > 0; }))
            return Result::None;
        Primitive(vector, coefficients);
        return Result::Found;
    }

    // The simplex of PositiveVertex on x = 1 + y, with every value times m_d;
    // apart from Solve, as only equations with several balances reach it.
    [[gnu::noinline]] Result Vertex(Int* coefficients)
    {
        const int rows = m_rank;
        m_columns = m_terms + rows;
        m_d = m_multiplier;
        for (int r = 0; r < rows; ++r) {
            Sum rhs = 0;
            for (int t = 0; t < m_terms; ++t)
                if (!Subtract(rhs, m_rows[r][t]))
                    return Result::Overflow;
            const bool negative = rhs < 0;
            for (int c = 0; c <= m_columns; ++c)
                m_tableau[r][c] = 0;
            for (int t = 0; t < m_terms; ++t) {
                m_tableau[r][t] = m_rows[r][t];
                if (negative && !Negate(m_tableau[r][t]))
                    return Result::Overflow;
            }
            m_tableau[r][m_terms + r] = m_d;
            if ((negative && !Negate(rhs)) || !Narrow(rhs, m_tableau[r][m_columns]))
                return Result::Overflow;
            m_basis[r] = m_terms + r;
        }

        // Phase one: minimise the sum of the artificials.
        for (int c = 0; c <= m_columns; ++c) {
            Sum sum = 0;
            if (c < m_terms || c == m_columns)
                for (int r = 0; r < rows; ++r)
                    if (!Subtract(sum, m_tableau[r][c]))
                        return Result::Overflow;
            if (!Narrow(sum, m_cost[c]))
                return Result::Overflow;
        }
        if (!Optimise(m_columns))
            return Result::Overflow;
        if (m_cost[m_columns] != 0)
            return Result::None;

        // Phase two: the balance of coefficients at least 1 of smallest sum.
        for (int r = 0; r < rows; ++r)
            if (m_basis[r] >= m_terms)
                for (int c = 0; c < m_terms; ++c)
                    if (m_tableau[r][c] != 0) {
                        if (!Pivot(r, c))
                            return Result::Overflow;
                        break;
                    }
        for (int c = 0; c <= m_columns; ++c)
            m_cost[c] = c < m_terms ? m_d : 0;
        for (int r = 0; r < rows; ++r) {
            const Int factor = m_cost[m_basis[r]];
            if (factor != 0)
                for (int c = 0; c <= m_columns; ++c)
                    if (!Cross(m_d, m_cost[c], factor, m_tableau[r][c], m_d, m_cost[c]))
                        return Result::Overflow;
        }
        if (!Optimise(m_terms))
            return Result::Overflow;

        Int positive[korvel::kMaxTerms];
        std::fill(positive, positive + m_terms, m_d);
        for (int r = 0; r < rows; ++r) {
            Sum sum = 0;
            if (m_basis[r] < m_terms && (!Add(m_d, m_tableau[r][m_columns], sum) || !Narrow(sum, positive[m_basis[r]])))
                return Result::Overflow;
        }
        Primitive(positive, coefficients);
        return Result::Found;
    }

    // Bland's rule over the first `allowed` columns; ratios compared crosswise.
    bool Optimise(int allowed)
    {
        for (;;) {
            int entering = allowed;
            for (int c = 0; c < allowed && entering == allowed; ++c)
                if (m_cost[c] < 0)
                    entering = c;
            if (entering == allowed)
                return true;
            int leaving = m_rank;
            for (int r = 0; r < m_rank; ++r) {
                if (m_tableau[r][entering] <= 0)
                    continue;
                if (leaving == m_rank) {
                    leaving = r;
                    continue;
                }
                Sum here = 0;
                Sum best = 0;
                if (!Product(m_tableau[r][m_columns], m_tableau[leaving][entering], here)
                    || !Product(m_tableau[leaving][m_columns], m_tableau[r][entering], best))
                    return false;
                if (here < best || (here == best && m_basis[r] < m_basis[leaving]))
                    leaving = r;
            }
            if (leaving == m_rank)
                return true;   // unbounded: cannot happen with costs bounded below
            if (!Pivot(leaving, entering))
                return false;
        }
    }

    // Integer pivoting: the new basis determinant is |p|, and every other row
    // (the costs too) becomes (|p| * row - sign(p) * row[entering] * pivot row) / d.
    bool Pivot(int leaving, int entering)
    {
        Int p = m_tableau[leaving][entering];
        const bool negative = p < 0;
        if (negative && !Negate(p))
            return false;
        const Int* lead = m_tableau[leaving];
        auto eliminate = [&](Int* row) {
            Int f = row[entering];
            if (negative && !Negate(f))
                return false;
            if (f == 0 && p == m_d)
                return true;
            for (int c = 0; c <= m_columns; ++c)
                if (!Cross(p, row[c], f, lead[c], m_d, row[c]))
                    return false;
            return true;
        };
        for (int r = 0; r < m_rank; ++r)
            if (r != leaving && !eliminate(m_tableau[r]))
                return false;
        if (!eliminate(m_cost))
            return false;
        if (negative)
            for (int c = 0; c <= m_columns; ++c)
                if (!Negate(m_tableau[leaving][c]))
                    return false;
        m_d = p;
        m_basis[leaving] = entering;
        return true;
    }

    // Divides a positive vector by the common factor of its entries.
    void Primitive(const Int* vector, Int* out) const
    {
        Int divisor = 0;
        for (int t = 0; t < m_terms; ++t)
            divisor = Gcd(divisor, vector[t]);
        for (int t = 0; t < m_terms; ++t)
            out[t] = vector[t] / divisor;
    }

    int m_terms;
    int m_elements;
    int m_rank = 0;
    Int m_multiplier = 1;   // rows are the reduced form times this
    Int m_rows[korvel::kMaxElements][korvel::kMaxTerms];
    int m_pivots[korvel::kMaxTerms] = {};
    // Simplex: tableau and costs times m_d, the basis determinant.
    int m_columns = 0;
    Int m_d = 1;
    Int m_tableau[korvel::kMaxTerms][kColumns];
    Int m_cost[kColumns];
    int m_basis[korvel::kMaxTerms] = {};
};

// One solve in the arithmetic Int: whether a positive balance exists (its
// coefficients appended to `coefficients`), or nothing when Int overflows.
template <typename Int>
std::optional<bool> SolveIn(const std::int32_t (&counts)[korvel::kMaxTerms][korvel::kMaxElements], int reactants, int terms,
                            int elements, int& freedom, std::vector<CExactBalance::Integer>& coefficients)
{
    using Balance = WordBalance<Int>;
    const auto balance = std::make_unique<Balance>(counts, reactants, terms, elements);
    Int found[korvel::kMaxTerms];
    switch (balance->Solve(freedom, found)) {
    case Balance::Result::Found:
        for (int t = 0; t < terms; ++t)
            coefficients.push_back(ToInteger(found[t]));
        return true;
    case Balance::Result::None: return false;
    case Balance::Result::Overflow: break;
    }
    return std::nullopt;
}

}   // namespace

CExactBalance::CExactBalance(const korvel::CountMatrix& matrix, int reactants, int termCount, int elementCount)
    : m_reactants(reactants), m_terms(termCount), m_elements(elementCount)
{
    for (int t = 0; t < termCount; ++t)
        std::memcpy(m_counts[t], matrix[t], sizeof(std::int32_t) * static_cast<size_t>(elementCount));
}

bool CExactBalance::Solve(Width from)
{
    m_coefficients.clear();
    m_inWords = false;
    m_found = false;
    m_freedom = 0;
    m_width = Width::Words;
    if (m_elements == 0 || m_terms < 2)
        return false;
    if (from == Width::Words) {
        using Words = WordBalance<Word>;
        Words words(m_counts, m_reactants, m_terms, m_elements);
        switch (words.Solve(m_freedom, m_words)) {
        case Words::Result::Found:
            m_inWords = true;
            m_found = true;
            return true;
        case Words::Result::None: m_inWords = true; return false;
        case Words::Result::Overflow: break;
        }
    }
    return SolveWider(from);
}

bool CExactBalance::SolveWider(Width from)
{
    std::optional<bool> found;
    if (from <= Width::Wide) {
        m_width = Width::Wide;
        found = SolveIn<Wide>(m_counts, m_reactants, m_terms, m_elements, m_freedom, m_coefficients);
    }
    if (!found && from <= Width::Fixed) {
        m_width = Width::Fixed;
        found = SolveIn<Fixed>(m_counts, m_reactants, m_terms, m_elements, m_freedom, m_coefficients);
    }
    if (!found) {
        m_width = Width::Big;
        found = SolveIn<Big>(m_counts, m_reactants, m_terms, m_elements, m_freedom, m_coefficients);
    }
    // Big integers cannot overflow; the rationals stay behind them only as a
    // guard against a division that leaves a remainder.
    if (!found)
        return SolveRational();
    m_found = *found;
    return m_found;
}

bool CExactBalance::SolveRational()
{
    m_coefficients.clear();
    m_inWords = false;
    m_width = Width::Big;
    m_found = false;
    m_freedom = 0;
    if (m_elements == 0 || m_terms < 2)
        return false;
    m_found = CRationalBalance(m_counts, m_reactants, m_terms, m_elements).Solve(m_freedom, m_coefficients);
    return m_found;
}

const std::vector<CExactBalance::Integer>& CExactBalance::Coefficients() const
{
    if (m_inWords && m_found && m_coefficients.empty())
        m_coefficients.assign(m_words, m_words + m_terms);
    return m_coefficients;
}

bool CExactBalance::Coefficient(int t, std::int64_t& out) const
{
    if (m_inWords) {
        out = m_words[t];
        return true;
    }
    return Fits(m_coefficients[static_cast<size_t>(t)], out);
}

std::string CExactBalance::CoefficientText(int t) const
{
    return m_inWords ? std::to_string(m_words[t]) : Text(m_coefficients[static_cast<size_t>(t)]);
}

bool CExactBalance::Fits(const Integer& value, std::int64_t& out)
{
    if (value < std::numeric_limits<std::int64_t>::min() || value > std::numeric_limits<std::int64_t>::max())
        return false;
    out = static_cast<std::int64_t>(value);
    return true;
}

// GCC 12 at -O3 warns about a copy inside the library's digit conversion that
// cannot overlap (-Wrestrict false positive in std::string).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
std::string CExactBalance::Text(const Integer& value) { return value.str(); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

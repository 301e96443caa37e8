#include "solve/rationalbalance.h"

#include <algorithm>
#include <utility>

using korvel::BigInteger;

CRationalBalance::CRationalBalance(const std::int32_t (&counts)[korvel::kMaxTerms][korvel::kMaxElements], int reactants,
                                   int terms, int elements)
    : m_terms(terms)
{
    for (int e = 0; e < elements; ++e) {
        Row& row = m_rows.emplace_back();
        row.reserve(static_cast<size_t>(terms));
        for (int t = 0; t < terms; ++t)
            row.emplace_back(t < reactants ? counts[t][e] : -counts[t][e]);
    }
}

bool CRationalBalance::Solve(int& freedom, std::vector<BigInteger>& coefficients)
{
    Reduce();
    freedom = m_terms - static_cast<int>(m_pivots.size());
    if (freedom == 0)
        return false;
    return freedom == 1 ? UniqueBalance(coefficients) : PositiveVertex(coefficients);
}

// Gauss-Jordan elimination to reduced row echelon form; zero rows are dropped.
void CRationalBalance::Reduce()
{
    const size_t terms = static_cast<size_t>(m_terms);
    size_t rank = 0;
    m_pivots.clear();
    for (size_t column = 0; column < terms && rank < m_rows.size(); ++column) {
        size_t pivot = rank;
        while (pivot < m_rows.size() && m_rows[pivot][column] == 0)
            ++pivot;
        if (pivot == m_rows.size())
            continue;
        std::swap(m_rows[rank], m_rows[pivot]);
        const Rational lead = m_rows[rank][column];
        for (Rational& value : m_rows[rank])
            value /= lead;
        for (size_t r = 0; r < m_rows.size(); ++r) {
            if (r == rank || m_rows[r][column] == 0)
                continue;
            const Rational factor = m_rows[r][column];
            for (size_t c = column; c < terms; ++c)
                m_rows[r][c] -= factor * m_rows[rank][c];
        }
        m_pivots.push_back(static_cast<int>(column));
        ++rank;
    }
    m_rows.resize(rank);
}

// One free column: the balances are the multiples of one vector, which must
// have all its entries of one sign.
bool CRationalBalance::UniqueBalance(std::vector<BigInteger>& coefficients)
{
    const size_t terms = static_cast<size_t>(m_terms);
    std::vector<bool> isPivot(terms, false);
    for (int p : m_pivots)
        isPivot[static_cast<size_t>(p)] = true;
    const size_t free = static_cast<size_t>(std::find(isPivot.begin(), isPivot.end(), false) - isPivot.begin());
    Row vector(terms);
    vector[free] = 1;
    for (size_t r = 0; r < m_rows.size(); ++r)
        vector[static_cast<size_t>(m_pivots[r])] = -m_rows[r][free];
    if (std::all_of(vector.begin(), vector.end(), [](const Rational& v) { return v < 0; }))
        for (Rational& v : vector)
            v = -v;
    if (!std::all_of(vector.begin(), vector.end(), [](const Rational& v) { return v > 0; }))
        return false;
    SetCoefficients(vector, coefficients);
    return true;
}

// Several free columns: x = 1 + y with A y = -A 1 and y >= 0 is feasible
// exactly when a positive balance exists. The simplex method with Bland's
// rule, over the rationals, finds such a vertex.
bool CRationalBalance::PositiveVertex(std::vector<BigInteger>& coefficients)
{
    const size_t rows = m_rows.size();
    const size_t terms = static_cast<size_t>(m_terms);
    const size_t columns = terms + rows;   // y, then one artificial per row
    std::vector<Row> tableau(rows, Row(columns + 1));
    std::vector<size_t> basis(rows);
    for (size_t r = 0; r < rows; ++r) {
        Rational rhs = 0;
        for (size_t t = 0; t < terms; ++t)
            rhs -= m_rows[r][t];
        const int sign = rhs < 0 ? -1 : 1;
        for (size_t t = 0; t < terms; ++t)
            tableau[r][t] = sign * m_rows[r][t];
        tableau[r][terms + r] = 1;
        tableau[r][columns] = sign * rhs;
        basis[r] = terms + r;
    }

    Row cost(columns + 1);
    auto pivot = [&](size_t leaving, size_t entering) {
        const Rational lead = tableau[leaving][entering];
        for (Rational& value : tableau[leaving])
            value /= lead;
        auto eliminate = [&](Row& row) {
            if (row[entering] == 0)
                return;
            const Rational factor = row[entering];
            for (size_t c = 0; c <= columns; ++c)
                row[c] -= factor * tableau[leaving][c];
        };
        for (size_t r = 0; r < rows; ++r)
            if (r != leaving)
                eliminate(tableau[r]);
        eliminate(cost);
        basis[leaving] = entering;
    };
    // Bland's rule over the first `allowed` columns, until no reduced cost is negative.
    auto optimise = [&](size_t allowed) {
        for (;;) {
            size_t entering = allowed;
            for (size_t c = 0; c < allowed && entering == allowed; ++c)
                if (cost[c] < 0)
                    entering = c;
            if (entering == allowed)
                return;
            size_t leaving = rows;
            Rational best;
            for (size_t r = 0; r < rows; ++r) {
                if (tableau[r][entering] <= 0)
                    continue;
                const Rational ratio = tableau[r][columns] / tableau[r][entering];
                if (leaving == rows || ratio < best || (ratio == best && basis[r] < basis[leaving])) {
                    leaving = r;
                    best = ratio;
                }
            }
            if (leaving == rows)
                return;   // unbounded: cannot happen with costs bounded below
            pivot(leaving, entering);
        }
    };

    // Phase one: minimise the sum of the artificials.
    for (size_t r = 0; r < rows; ++r)
        for (size_t c = 0; c < terms; ++c)
            cost[c] -= tableau[r][c];
    for (size_t r = 0; r < rows; ++r)
        cost[columns] -= tableau[r][columns];
    optimise(columns);
    if (cost[columns] != 0)
        return false;

    // Phase two: among the balances of coefficients at least 1, the one of the
    // smallest sum, so that the answer stays small. The rows are independent,
    // so every artificial left in the basis (at 0) can be pivoted out first.
    for (size_t r = 0; r < rows; ++r)
        if (basis[r] >= terms)
            for (size_t c = 0; c < terms; ++c)
                if (tableau[r][c] != 0) {
                    pivot(r, c);
                    break;
                }
    std::fill(cost.begin(), cost.end(), Rational(0));
    for (size_t c = 0; c < terms; ++c)
        cost[c] = 1;
    for (size_t r = 0; r < rows; ++r) {
        const Rational factor = cost[basis[r]];
        if (factor != 0)
            for (size_t c = 0; c <= columns; ++c)
                cost[c] -= factor * tableau[r][c];
    }
    optimise(terms);

    Row positive(terms, Rational(1));
    for (size_t r = 0; r < rows; ++r)
        if (basis[r] < terms)
            positive[basis[r]] += tableau[r][columns];
    SetCoefficients(positive, coefficients);
    return true;
}

// Scales a positive rational vector to whole numbers without a common factor.
void CRationalBalance::SetCoefficients(const Row& positive, std::vector<BigInteger>& coefficients)
{
    BigInteger denominator = 1;
    for (const Rational& v : positive)
        denominator = lcm(denominator, boost::multiprecision::denominator(v));
    coefficients.clear();
    BigInteger divisor = 0;
    for (const Rational& v : positive) {
        coefficients.push_back(numerator(v) * (denominator / boost::multiprecision::denominator(v)));
        divisor = gcd(divisor, coefficients.back());
    }
    for (BigInteger& c : coefficients)
        c /= divisor;
}

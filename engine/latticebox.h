#pragma once

#include <cstdint>

#include "arithmetic.h"
#include "equationlimits.h"

// The whole-number solutions of a small system of linear equations that lie
// in a box: whether there is one, and the least in lexicographic order,
// decided in exact integer arithmetic.
//
// The solutions form a lattice: one solution plus the integer combinations
// of a basis of the system's null space (a Hermite-style elimination finds
// both, or proves that there is no whole-number solution at all). Each
// unknown is first confined to its own residue class. The search then fixes
// one basis coefficient a level, outermost first; a linear form that the
// inner basis vectors do not change bounds each coefficient by the box
// alone, and the innermost coefficient is solved exactly. The basis is
// reduced (LLL, in a metric in which the box is a cube) and the forms are
// its exact Gram-Schmidt directions, so that a box holding no solution is
// proved empty after few levels of few values each. Floating point only
// chooses that basis; every bound and every answer is exact, and a value
// beyond the 128-bit working range gives Undecided, never a wrong answer.
class CLatticeBox {
public:
    using Wide = korvel::Wide;
    static constexpr int kMaxUnknowns = korvel::kMaxTerms;
    static constexpr int kMaxEquations = korvel::kMaxElements;

    enum class Answer { None, Found, Undecided };

    // Starts a system of `equations` equations in `unknowns` unknowns, every
    // coefficient and target 0.
    void Reset(int equations, int unknowns);
    void SetCoefficient(int equation, int unknown, Wide value) { m_coefficient[equation][unknown] = value; }
    void SetTarget(int equation, Wide value) { m_target[equation] = value; }
    // low <= unknown <= high; every unknown needs its bounds.
    void SetBounds(int unknown, std::int64_t low, std::int64_t high)
    {
        m_low[unknown] = low;
        m_high[unknown] = high;
    }

    // Some solution within the bounds.
    Answer FindAny(std::int64_t* solution);
    // The least solution within the bounds, unknown 0 the most significant.
    Answer FindFirst(std::int64_t* solution);

    // Search nodes visited since the last Reset: for tests and benchmarks.
    std::int64_t Nodes() const { return m_nodes; }

    // The solutions: point + the integer combinations of basis[0 .. dimension).
    struct Lattice {
        int dimension = 0;
        Wide point[kMaxUnknowns];
        Wide basis[kMaxUnknowns][kMaxUnknowns];
    };

private:
    // The lattice of solutions, and the bounds tightened to it.
    struct Prepared {
        Lattice lattice;
        Wide low[kMaxUnknowns];
        Wide high[kMaxUnknowns];
    };

    Answer Prepare(Prepared& prepared) const;
    Answer SolveSystem(const bool* fixed, const Wide* low, Lattice& lattice) const;

    int m_equations = 0;
    int m_unknowns = 0;
    Wide m_coefficient[kMaxEquations][kMaxUnknowns];
    Wide m_target[kMaxEquations];
    std::int64_t m_low[kMaxUnknowns];
    std::int64_t m_high[kMaxUnknowns];
    std::int64_t m_nodes = 0;
};

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/arithmetic.h"
#include "core/equationlimits.h"
#include "solve/eliminationcache.h"
#include "solve/lattice.h"
#include "solve/meetinthemiddle.h"

// The whole-number solutions of a small system of linear equations that lie
// in a box: whether there is one, and the least in lexicographic order,
// decided in exact integer arithmetic.
//
// The solutions form a lattice: one solution plus the integer combinations
// of a basis of the system's null space. Euclid's steps across the basis,
// one equation at a time, find both, or prove that no whole-number solution
// exists; each unknown is then confined to the residue class every solution
// puts it in. A few linear forms of the equations (normals to the facets of
// the sums the box reaches) decide whether real numbers in the box solve the
// system at all. Then one of two searches:
//  - over a reduced basis (LLL, in a metric in which the box is a cube), one
//    basis coefficient a level, each bounded through a form that the lower
//    levels do not change (their exact Gram-Schmidt directions), the
//    innermost solved exactly: few levels of few values prove a large box
//    empty when the lattice has few dimensions;
//  - meeting in the middle where the box is small: the sums the later
//    unknowns reach, hashed, against the earlier unknowns' combinations in
//    counting order; about twice the square root of the box's size in steps.
// Floating point only chooses the basis; every bound and every answer is
// exact, and a value beyond the 128-bit working range gives Undecided, never
// a wrong answer.
//
// The parts, each in a file pair of its own: the reduction and nearest plane
// (latticereduction.h), the echelon basis (latticeechelon.h), the search over
// a basis (latticeenumerator.h, reducedsearch.h), the meeting in the middle
// (meetinthemiddle.h) and the eliminations kept (eliminationcache.h).
//
// The system is set once; each question sets the targets and the bounds.
// What the box works out from the system alone (the elimination for each
// set of unknowns held at one value, the reduced basis for each metric) is
// kept for later questions.
class CLatticeBox {
public:
    using Wide = korvel::Wide;
    static constexpr int kMaxUnknowns = korvel::kMaxTerms;
    static constexpr int kMaxEquations = korvel::kMaxElements;

    using Answer = korvel::LatticeAnswer;

    CLatticeBox();
    ~CLatticeBox();
    CLatticeBox(const CLatticeBox&) = delete;
    CLatticeBox& operator=(const CLatticeBox&) = delete;

    // A new system of `equations` equations in `unknowns` unknowns, every
    // coefficient 0; the coefficients are set before the first question.
    void Reset(int equations, int unknowns);
    void SetCoefficient(int equation, int unknown, Wide value) { m_coefficient[equation][unknown] = value; }
    // Each question sets every target and every unknown's bounds.
    void SetTarget(int equation, Wide value) { m_target[equation] = value; }
    void SetBounds(int unknown, std::int64_t low, std::int64_t high)
    {
        m_low[unknown] = low;
        m_high[unknown] = high;
    }

    // Which searches may answer: the lattice search first and the meeting
    // where the lattice search would cost more (the default), or one alone,
    // for tests and benchmarks.
    enum class Searches { Both, LatticeOnly, MeetingOnly };
    void Use(Searches searches) { m_searches = searches; }
    // The most nodes the lattice search of one question may visit before it
    // answers Undecided; a question that may cost little sets it lower.
    static constexpr std::int64_t kMaxNodes = std::int64_t{1} << 20;
    void LimitNodes(std::int64_t nodes) { m_maxNodes = nodes; }

    // Some solution within the bounds.
    Answer FindAny(std::int64_t* solution);
    // The least solution within the bounds, unknown 0 the most significant.
    Answer FindFirst(std::int64_t* solution);

    // Search nodes and meeting steps since the last Reset: for tests and benchmarks.
    std::int64_t Nodes() const { return m_nodes; }

private:
    using Lattice = korvel::Lattice;
    // The lattice of solutions of one question, and its bounds tightened to
    // it: every solution puts unknown q at low[q] plus a multiple of
    // grain[q] (0 for an unknown with one value left).
    struct Prepared {
        Lattice lattice;
        Wide low[kMaxUnknowns];
        Wide high[kMaxUnknowns];
        Wide grain[kMaxUnknowns];
        LatticeElimination* solved = nullptr;
    };
    static constexpr int kMaxRows = korvel::kMaxLatticeRows;
    static constexpr int kMaxNormals = kMaxUnknowns * (kMaxUnknowns - 1) / 2 + kMaxRows;

    void Seal();
    Answer Prepare(Prepared& prepared);
    bool RealSolution(const Wide* low, const Wide* high) const;
    bool RealSolutionIn64Bits(const Wide* low, const Wide* high) const;
    korvel::MeetingRows Rows() const;
    static korvel::MeetingBox BoxOf(const Prepared& prepared);
    int LatticeLimit(const Prepared& prepared, std::int64_t& limit) const;
    Answer SearchAny(Prepared& prepared, std::int64_t limit, Wide* solution);
    Answer LatticeFirst(Prepared& prepared, std::int64_t limit, std::int64_t* solution);

    // The system, and what is worked out from it on the first question:
    // the equations not 0 everywhere; independent ones among them that span
    // them (m_rows < 0 when there are more than kMaxRows); the facet normals,
    // each as its multipliers of those rows and its value on every unknown.
    int m_equations = 0;
    int m_unknowns = 0;
    Wide m_coefficient[kMaxEquations][kMaxUnknowns];
    bool m_sealed = false;
    int m_lives = 0;
    int m_live[kMaxEquations];
    int m_rows = 0;
    int m_row[kMaxRows];
    int m_normals = 0;
    Wide m_multiplier[kMaxNormals][kMaxRows];
    std::vector<Wide> m_normal;   // m_normals by m_unknowns
    // The normals and their multipliers again in 64 bits, when all fit, and
    // the most any normal's entries (its multipliers) add up to in magnitude:
    // with bounds and targets small enough, no sum leaves 64 bits.
    std::vector<std::int64_t> m_normal64;
    std::int64_t m_multiplier64[kMaxNormals][kMaxRows];
    Wide m_normalReach = 0;
    Wide m_multiplierReach = 0;
    CEliminationCache m_cache;

    Wide m_target[kMaxEquations];
    std::int64_t m_low[kMaxUnknowns];
    std::int64_t m_high[kMaxUnknowns];
    std::int64_t m_nodes = 0;
    Searches m_searches = Searches::Both;
    std::int64_t m_maxNodes = kMaxNodes;
};

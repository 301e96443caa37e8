#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "solve/lattice.h"
#include "solve/reducedsearch.h"

// The homogeneous elimination for one set of unknowns held at one value:
// everything but the point, which each question's targets give. Replaying
// it for targets t: along the live equations, rest = t minus what the held
// unknowns and the steps so far give; a dependent equation needs rest 0, an
// independent one moves the point by rest / gain times its dropped vector.
struct LatticeElimination {
    static constexpr int N = korvel::kLatticeUnknowns;
    using Wide = korvel::Wide;

    LatticeElimination() {}   // the tables are filled as far as the system uses them

    std::uint32_t fixed = 0;
    std::int64_t used = 0;   // when last asked for; 0 for an entry free for reuse
    bool usable = false;     // false when the elimination left the working range
    int drops = 0;
    int dropOf[korvel::kMaxElements];   // per live equation: its dropped vector, -1 when it depends on earlier ones
    int before[korvel::kMaxElements];   // per live equation: the vectors dropped before it
    Wide dropped[N][N];
    Wide gain[N];
    std::vector<Wide> cross;   // [live equation][dropped vector]: the equation's value at the vector
    korvel::Lattice kernel;    // its point unused
    Wide grain[N];             // per unknown: the gcd of the kernel's entries
    double star[N][N];         // the kernel's Gram-Schmidt vectors in unit weights
    double norm[N];
    // The reduced search last built, and the weights it was built for.
    CReducedSearch search;
    Wide weight[N];
    bool built = false;
    bool buildable = false;
};

// The eliminations of one system, one for each set of held unknowns that its
// questions have asked about, kept for later questions (the least recently
// used one makes room).
class CEliminationCache {
public:
    using Wide = korvel::Wide;

    // A new system: the entries stay allocated, free for reuse.
    void Forget();

    // The elimination for the unknowns in `fixed`, over the live equations
    // live[0 .. lives) of `coefficient`, in `unknowns` unknowns.
    LatticeElimination& For(std::uint32_t fixed, const Wide (*coefficient)[korvel::kLatticeUnknowns], const int* live,
                            int lives, int unknowns);

private:
    std::vector<std::unique_ptr<LatticeElimination>> m_entries;
    std::int64_t m_uses = 0;
};

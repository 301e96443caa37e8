#include "solve/searchstate.h"

namespace korvel {

void SearchState::StartSubSearch(int sweepNumber, int sub)
{
    const int last = terms - 1;
    const std::int64_t lo = sweepNumber == 0 ? 1 : kSweepWidth * sweepNumber + 1;
    const std::int64_t hi = kSweepWidth * sweepNumber + kSweepWidth;
    const int window = sweepNumber == 0 ? -1 : last - sub;
    for (int t = 0; t < terms; ++t) {
        lower[t] = t == window ? lo : 1;
        upper[t] = t < window ? lo - 1 : hi;
        value[t] = step[t];
    }
}

// A free reactant restarts at the smallest multiple of its step not below its
// lower bound, a free product at its lower bound.
std::int64_t SearchState::ResetValue(int t) const
{
    if (t >= reactants)
        return lower[t];
    const std::int64_t s = step[t];
    return lower[t] <= s ? s : s == 1 ? lower[t] : (lower[t] + s - 1) / s * s;
}

}   // namespace korvel

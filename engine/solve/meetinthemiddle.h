#pragma once

#include <cstdint>

#include "solve/lattice.h"

// Meeting in the middle, for boxes that hold few value combinations: the sums
// that the later unknowns reach, hashed, against the earlier unknowns'
// combinations in counting order; about twice the square root of the box's
// size in steps, and the answer is the least solution. Works in 64 bits only,
// where MeetingSplit has found that every sum fits.
namespace korvel {

// The independent equations of a system: equation row[i] of `coefficient`,
// with target target[row[i]], for i below `rows`; `rows` < 0 when there are
// more than kMaxLatticeRows.
struct MeetingRows {
    int rows = 0;
    int unknowns = 0;
    const int* row = nullptr;
    const Wide (*coefficient)[kLatticeUnknowns] = nullptr;
    const Wide* target = nullptr;
};

// The bounds of a box whose solutions put unknown q at low[q] plus a multiple
// of grain[q] (0 for an unknown with one value).
struct MeetingBox {
    const Wide* low = nullptr;
    const Wide* high = nullptr;
    const Wide* grain = nullptr;
};

// Where to split the unknowns, and how many steps the meeting will take;
// -1 where it cannot run (a sum could leave 64 bits) or a half of the box
// holds too many combinations.
int MeetingSplit(const MeetingRows& system, const MeetingBox& box, std::int64_t& cost);

// The least solution in the box; `nodes` counts the steps.
LatticeAnswer MeetInTheMiddle(const MeetingRows& system, const MeetingBox& box, int split, std::int64_t* solution,
                              std::int64_t& nodes);

}   // namespace korvel

#pragma once

#include "text/textorigins.h"

namespace korvel {

// Multiplies out bracket groups and hydrate parts in place, so that only
// element symbols with counts, separators and charges remain: "Ca(OH)2"
// becomes "CaO2H2" and "CuSO4·5H2O" becomes "CuSO4H10O5". Groups are
// multiplied out from the innermost outward, so that a multiplier after a
// closing bracket applies to everything its group holds. Returns 0, 11 (no
// room), 13 (number too large), 15 (a charge inside a group) or 16 (a
// misplaced dot), with `place` set where a refusal points.
int ExpandGroups(CExpandedText& text, TextPlace& place);

}   // namespace korvel

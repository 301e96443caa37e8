#pragma once

#include <string_view>

namespace korvel {

// Whether a formula (as typed, a trailing ↑ or (g) allowed) is a substance
// the textbooks treat as a gas at room conditions, so that its volume at
// 标准状况 (22.4 L/mol) has a meaning. A small table of the common ones.
bool IsGasAtRoomConditions(std::string_view formula);

// Whether a gas is so soluble that an equation usually meets it as a
// solution (HCl as 盐酸, NH3 as 氨水) unless it is marked (g) or ↑.
bool IsUsuallyDissolved(std::string_view formula);

}   // namespace korvel

#pragma once

#include <string_view>

namespace korvel {

// Whether a substance is a gas at room conditions (about 20 °C, 1 atm), as
// the textbooks mark it with ↑: H2, O2, N2, Cl2, CO, CO2, SO2, NO, NO2, NH3,
// H2S, HCl, CH4, C2H4, C2H2 and the few others of the syllabus. A trailing
// ↑ or (g) is allowed, so that a volume at 标准状况 can be asked of a term as typed.
bool IsGasAtRoomConditions(std::string_view formula);

// Whether a gas is so soluble that an equation usually meets it as a
// solution (HCl as 盐酸, NH3 as 氨水) unless it is marked (g) or ↑.
bool IsUsuallyDissolved(std::string_view formula);

}   // namespace korvel

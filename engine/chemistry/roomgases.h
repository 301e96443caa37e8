#pragma once

#include <string_view>

namespace korvel {

// Whether a substance is a gas at room conditions (about 20 °C, 1 atm), as
// the textbooks mark it with ↑: H2, O2, N2, Cl2, CO, CO2, SO2, NO, NO2, NH3,
// H2S, HCl, CH4, C2H4, C2H2 and the few others of the syllabus.
bool IsGasAtRoomConditions(std::string_view formula);

}  // namespace korvel

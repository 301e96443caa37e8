#include "chemistry/roomgases.h"

#include <algorithm>
#include <iterator>

namespace korvel {

namespace {

// 人教版 九年级 上册 (O2, H2, CO2, CO), 必修第一册 (Cl2, HCl), 必修第二册
// (N2, NH3, NO, NO2, SO2, H2S; CH4, C2H4, C2H2 and the small alkanes), with
// the noble gases, F2, O3, the hydrogen halides and N2O.
// clang-format off
constexpr std::string_view kGases[] = {
    "H2",  "O2",  "N2",   "Cl2",  "F2",   "O3",   "He",   "Ne",   "Ar",  "CO",
    "CO2", "SO2", "NO",   "NO2",  "N2O",  "NH3",  "H2S",  "HCl",  "HBr", "HI",
    "CH4", "C2H4", "C2H2", "C2H6", "C3H8", "C4H10", "PH3", "SiH4",
};
// clang-format on

std::string_view WithoutState(std::string_view formula)
{
    for (std::string_view mark : {std::string_view("↑"), std::string_view("(g)")})
        if (formula.ends_with(mark))
            return formula.substr(0, formula.size() - mark.size());
    return formula;
}

}   // namespace

bool IsGasAtRoomConditions(std::string_view formula)
{
    return std::find(std::begin(kGases), std::end(kGases), WithoutState(formula)) != std::end(kGases);
}

bool IsUsuallyDissolved(std::string_view formula)
{
    for (std::string_view dissolved : {"HCl", "HBr", "HI", "NH3"})
        if (formula == dissolved)
            return true;
    return false;
}

}   // namespace korvel

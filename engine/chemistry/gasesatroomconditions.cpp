/*
 * Answers two questions about a formula by exact, case-sensitive comparison with short fixed
 * lists. The gas test first drops a trailing state mark, while the solubility test compares the
 * text as it stands.
 */
#include "chemistry/gasesatroomconditions.h"

#include <algorithm>
#include <array>

namespace korvel {

namespace {

constexpr std::array<std::string_view, 26> kGases = {
    "H2",  "O2",  "N2", "Cl2", "F2",  "O3",   "CO",   "CO2",  "SO2",  "NO",    "NO2", "N2O", "NH3",
    "HCl", "HBr", "HI", "H2S", "CH4", "C2H6", "C2H4", "C2H2", "C3H8", "C4H10", "He",  "Ne",  "Ar",
};

std::string_view WithoutState(std::string_view formula)
{
    // At most one mark is removed, and the result is a view into the caller's text.
    for (std::string_view mark : {std::string_view("↑"), std::string_view("(g)")})
        if (formula.ends_with(mark))
            return formula.substr(0, formula.size() - mark.size());
    return formula;
}

}   // namespace

bool IsGasAtRoomConditions(std::string_view formula)
{
    return std::ranges::find(kGases, WithoutState(formula)) != kGases.end();
}

bool IsUsuallyDissolved(std::string_view formula)
{
    // The mark is deliberately left on: "HCl(g)" matches nothing here and so does not count as
    // dissolved.
    for (std::string_view dissolved : {"HCl", "HBr", "HI", "NH3"})
        if (formula == dissolved)
            return true;
    return false;
}

}   // namespace korvel

#include "chemistry/electrolytes.h"

#include <algorithm>
#include <iterator>

namespace korvel {

namespace {

// 人教版 必修第一册 第一章 第二节 (电解质的电离) and 选择性必修1 第三章 (弱电解质):
// the six strong acids with HClO3, which 必修 lists beside HClO4; the weak
// acids the chapters use.
// clang-format off
constexpr AcidFacts kAcids[] = {
    {"HCl", {"Cl", -1}, 1, true},          {"HBr", {"Br", -1}, 1, true},
    {"HI", {"I", -1}, 1, true},            {"HNO3", {"NO3", -1}, 1, true},
    {"H2SO4", {"SO4", -2}, 2, true},       {"HClO4", {"ClO4", -1}, 1, true},
    {"HClO3", {"ClO3", -1}, 1, true},
    {"H2CO3", {"CO3", -2}, 2, false},      {"H2SO3", {"SO3", -2}, 2, false},
    {"H2S", {"S", -2}, 2, false},          {"HF", {"F", -1}, 1, false},
    {"HClO", {"ClO", -1}, 1, false},       {"HNO2", {"NO2", -1}, 1, false},
    {"H3PO4", {"PO4", -3}, 3, false},      {"CH3COOH", {"CH3COO", -1}, 1, false},
    {"H2SiO3", {"SiO3", -2}, 2, false},    {"HCN", {"CN", -1}, 1, false},
    {"H2C2O4", {"C2O4", -2}, 2, false},    {"HCOOH", {"HCOO", -1}, 1, false},
};
// clang-format on

constexpr std::string_view kStrongBases[] = {"NaOH", "KOH", "Ba(OH)2", "Ca(OH)2"};

}   // namespace

const AcidFacts* FindAcid(std::string_view formula)
{
    const auto found = std::find_if(std::begin(kAcids), std::end(kAcids),
                                    [&](const AcidFacts& acid) { return acid.formula == formula; });
    return found == std::end(kAcids) ? nullptr : found;
}

bool IsStrongBase(std::string_view formula)
{
    return std::find(std::begin(kStrongBases), std::end(kStrongBases), formula) != std::end(kStrongBases);
}

bool IsAmmoniaWater(std::string_view formula)
{
    if (formula == "NH4OH")
        return true;
    if (!formula.starts_with("NH3") || !formula.ends_with("H2O"))
        return false;
    const std::string_view dot = formula.substr(3, formula.size() - 6);
    return dot == "\u00b7" || dot == "\u2022" || dot == "*" || dot == ".";
}

// Of the known ions only HSO4⁻ comes from a strong acid.
bool StaysWholeInSolution(const KnownIon& ion) { return ion != KnownIon{"HSO4", -1}; }

}   // namespace korvel

#include "chemistry/solubility.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace korvel {

namespace {

using enum Solubility;

// 人教版 化学 九年级下册 附录I 部分酸、碱和盐的溶解性表(室温): the rows are the
// cations, the columns OH⁻, NO3⁻, Cl⁻, SO4²⁻, CO3²⁻.
constexpr std::string_view kAnions[] = {"OH", "NO3", "Cl", "SO4", "CO3"};
constexpr int kAnionCharges[] = {-1, -1, -1, -2, -2};

struct TableRow {
    KnownIon cation;
    Solubility with[5];
};

// clang-format off
constexpr TableRow kTable[] = {
    {{"H", 1}, {Absent, Volatile, Volatile, Soluble, Volatile}},
    {{"NH4", 1}, {Volatile, Soluble, Soluble, Soluble, Soluble}},
    {{"K", 1}, {Soluble, Soluble, Soluble, Soluble, Soluble}},
    {{"Na", 1}, {Soluble, Soluble, Soluble, Soluble, Soluble}},
    {{"Ba", 2}, {Soluble, Soluble, Soluble, Insoluble, Insoluble}},
    {{"Ca", 2}, {Slight, Soluble, Soluble, Slight, Insoluble}},
    {{"Mg", 2}, {Insoluble, Soluble, Soluble, Soluble, Slight}},
    {{"Al", 3}, {Insoluble, Soluble, Soluble, Soluble, Absent}},
    {{"Mn", 2}, {Insoluble, Soluble, Soluble, Soluble, Insoluble}},
    {{"Zn", 2}, {Insoluble, Soluble, Soluble, Soluble, Insoluble}},
    {{"Fe", 2}, {Insoluble, Soluble, Soluble, Soluble, Insoluble}},
    {{"Fe", 3}, {Insoluble, Soluble, Soluble, Soluble, Absent}},
    {{"Cu", 2}, {Insoluble, Soluble, Soluble, Soluble, Absent}},
    {{"Ag", 1}, {Absent, Soluble, Insoluble, Slight, Insoluble}},
};
// clang-format on

// The rules 人教版 必修第一册 第一章 and the 九年级 appendix's notes add: the
// compounds they name as 不溶 beyond the table.
struct NamedCompound {
    KnownIon cation;
    KnownIon anion;
};

// clang-format off
constexpr NamedCompound kInsoluble[] = {
    {{"Ag", 1}, {"Br", -1}}, {{"Ag", 1}, {"I", -1}},   {{"Ba", 2}, {"SO3", -2}}, {{"Ca", 2}, {"SO3", -2}},
    {{"Cu", 2}, {"S", -2}},  {{"Ag", 1}, {"S", -2}},   {{"Pb", 2}, {"S", -2}},   {{"Hg", 2}, {"S", -2}},
    {{"Fe", 2}, {"S", -2}},  {{"Ag", 1}, {"O", -2}},   {{"Ca", 2}, {"F", -1}},   {{"Ag", 1}, {"PO4", -3}},
};
// clang-format on

bool AlwaysDissolves(const KnownIon& ion)
{
    return ion == KnownIon{"Na", 1} || ion == KnownIon{"K", 1} || ion == KnownIon{"NH4", 1} || ion == KnownIon{"NO3", -1};
}

}   // namespace

Solubility SolubilityOf(const KnownIon& cation, const KnownIon& anion)
{
    for (const TableRow& row : kTable) {
        if (row.cation != cation)
            continue;
        for (int a = 0; a < 5; ++a)
            if (kAnions[a] == anion.formula && kAnionCharges[a] == anion.charge)
                return row.with[a];
    }
    if (std::any_of(std::begin(kInsoluble), std::end(kInsoluble),
                    [&](const NamedCompound& named) { return named.cation == cation && named.anion == anion; }))
        return Insoluble;
    // Every Na⁺, K⁺, NH4⁺ and NO3⁻ compound dissolves, and so do the
    // 酸式盐 of the syllabus (Ca(HCO3)2).
    if (AlwaysDissolves(cation) || AlwaysDissolves(anion) || anion == KnownIon{"HCO3", -1} || anion == KnownIon{"HSO3", -1}
        || anion == KnownIon{"H2PO4", -1} || anion == KnownIon{"HSO4", -1})
        return Soluble;
    // The acids dissolve, but for H2SiO3; whether they split is the
    // electrolytes' table's question.
    if (cation == KnownIon{"H", 1})
        return anion == KnownIon{"SiO3", -2} ? Insoluble : Soluble;
    // Phosphates, silicates and carbonates of the other cations do not.
    if (anion == KnownIon{"PO4", -3} || anion == KnownIon{"SiO3", -2} || anion == KnownIon{"CO3", -2})
        return Insoluble;
    // Bromides and iodides as the chlorides, whose one exception among the
    // cations of the syllabus is silver, named above; and acetates dissolve.
    if (anion == KnownIon{"Br", -1} || anion == KnownIon{"I", -1} || anion == KnownIon{"CH3COO", -1})
        return Soluble;
    return Unknown;
}

}   // namespace korvel

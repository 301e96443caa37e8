#pragma once

#include "chemistry/knownions.h"

namespace korvel {

// How a compound of one cation and one anion behaves in water at room
// temperature, in the words of the 溶解性表: 溶, 溶、挥 (dissolves and
// escapes, as HCl and NH3·H2O), 微, 不, and — (does not exist or decomposes
// in water); Unknown where neither the table nor the textbooks' rules say.
enum class Solubility { Soluble, Volatile, Slight, Insoluble, Absent, Unknown };

// The solubility of the compound of `cation` and `anion`: the 溶解性表 first,
// then the rules the textbooks add to it.
Solubility SolubilityOf(const KnownIon& cation, const KnownIon& anion);

// Whether a compound of this solubility counts as dissolved: 溶 or 溶、挥.
inline bool Dissolves(Solubility solubility)
{
    return solubility == Solubility::Soluble || solubility == Solubility::Volatile;
}

}   // namespace korvel

/*
 * Splits a metal's fractional average oxidation state into two whole states and counts the atoms
 * in each, giving nothing when no whole-number split exists.
 */
#include "chemistry/mixedvalence.h"

#include "chemistry/elementfacts.h"

namespace korvel {

std::optional<ValenceParts> SplitAverage(const SiteState& site)
{
    const ElementFacts* facts = FindElement(site.symbol.Text());
    if (!site.decided || !site.averaged || site.state.IsInteger() || facts == nullptr || !facts->metal)
        return std::nullopt;
    ValenceParts parts;
    // Lead takes no +3: its oxides are PbO and PbO2.
    if (site.symbol == ElementSymbol("Pb")) {
        parts.lower = 2;
        parts.upper = 4;
    } else {
        const std::int64_t n = site.state.Numerator(), d = site.state.Denominator();
        // Division truncates toward zero, so a negative fraction needs one less to reach its
        // floor: -1/2 gives 0 - 1 = -1.
        parts.lower = static_cast<std::int32_t>(n / d - (n % d != 0 && n < 0 ? 1 : 0));
        parts.upper = parts.lower + 1;
    }
    // lower·a + upper·(n - a) = state·n
    const Fraction total = site.state * Fraction(site.atoms);
    // Solved for a: Fe3O4 has (3·3 - 8) / 1 = 1 lower atom, Pb3O4 (4·3 - 8) / 2 = 2.
    const Fraction lowerAtoms = (Fraction(parts.upper) * Fraction(site.atoms) - total) / Fraction(parts.upper - parts.lower);
    if (!lowerAtoms.IsValid() || !lowerAtoms.IsInteger() || lowerAtoms.Sign() <= 0 || lowerAtoms >= Fraction(site.atoms))
        return std::nullopt;
    parts.lowerAtoms = lowerAtoms.Numerator();
    parts.upperAtoms = site.atoms - parts.lowerAtoms;
    return parts;
}

}   // namespace korvel

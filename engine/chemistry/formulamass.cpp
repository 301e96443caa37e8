/*
 * Adds up formula masses from the element table and compares the masses of an equation's terms.
 * Everything is computed in whole tenths, so 35.5 stays exact as 355, and a decimal point appears
 * only when text is made. One term without a mass leaves the whole ratio without a result.
 */
#include "chemistry/formulamass.h"

#include <numeric>

#include "chemistry/elementfacts.h"

namespace korvel {

std::optional<std::int64_t> FormulaMassTenths(const Formula& formula)
{
    std::int64_t total = 0;
    // Groups are skipped because each element's atoms already include the multipliers around it:
    // Ca(OH)2 gives 400 + 2 * 160 + 2 * 10 = 740.
    for (const FormulaPart& part : formula.parts) {
        if (part.IsGroup())
            continue;
        const ElementFacts* facts = FindElement(part.symbol.Text());
        std::int64_t mass = 0;
        if (facts == nullptr || facts->massTenths == 0 || __builtin_mul_overflow(part.atoms, facts->massTenths, &mass)
            || __builtin_add_overflow(total, mass, &total))
            return std::nullopt;
    }
    return total;
}

std::string MassText(std::int64_t tenths)
{
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        text += '.' + std::to_string(tenths % 10);
    return text;
}

std::optional<MassRatio> EquationMassRatio(EquationTerms terms)
{
    MassRatio ratio;
    // gcd(0, x) is x, so the first term sets the divisor. It stays 0 only if no term has mass,
    // which is why the division below tests for it.
    std::int64_t divisor = 0;
    for (const EquationTerm& term : terms) {
        const auto mass = FormulaMassTenths(ReadFormula(term.text));
        std::int64_t product = 0;
        if (!mass || __builtin_mul_overflow(*mass, term.coefficient, &product))
            return std::nullopt;
        ratio.tenths.push_back(product);
        divisor = std::gcd(divisor, product);
    }
    for (std::int64_t value : ratio.tenths)
        ratio.lowest.push_back(divisor == 0 ? 0 : value / divisor);
    return ratio;
}

std::string MassRatioText(const MassRatio& ratio)
{
    std::string masses, lowest;
    for (std::size_t i = 0; i < ratio.tenths.size(); ++i) {
        const char* separator = i == 0 ? "" : " : ";
        masses += separator + MassText(ratio.tenths[i]);
        lowest += separator + std::to_string(ratio.lowest[i]);
    }
    return masses == lowest ? masses : masses + " = " + lowest;
}

}   // namespace korvel

/*
 * Sorts a neutral formula by its distinct elements; the tests run from narrow to broad, and the
 * first match decides.
 */
#include "chemistry/neversplit.h"

#include <algorithm>
#include <vector>

#include "chemistry/formulareader.h"

namespace korvel {

NeverSplit NeverSplitKind(std::string_view formula)
{
    // Must precede the oxide test, which H2O would also pass.
    if (formula == "H2O")
        return NeverSplit::Water;
    const Formula read = ReadFormula(formula);
    if (read.electron || read.charge != 0)
        return NeverSplit::No;
    std::vector<ElementSymbol> elements;
    for (const FormulaPart& part : read.parts)
        if (!part.IsGroup() && std::find(elements.begin(), elements.end(), part.symbol) == elements.end())
            elements.push_back(part.symbol);
    const auto has = [&](std::string_view symbol) {
        return std::find(elements.begin(), elements.end(), ElementSymbol(symbol)) != elements.end();
    };
    if (elements.size() == 1)
        return NeverSplit::Element;
    if (elements.size() == 2 && has("O"))
        return NeverSplit::Oxide;
    // NaHCO3 passes this test too, so salts and acids have to be ruled out before calling.
    if (has("C") && has("H"))
        return NeverSplit::Organic;
    return NeverSplit::No;
}

}   // namespace korvel

/*
 * Copies the terms of a balanced equation into a list for analysis, reading each coefficient back
 * from its decimal text and giving up the whole list if one cannot be read completely into 64
 * bits.
 */
#include "balance/balancedterms.h"

#include <charconv>

#include "balance/chemequation.h"

namespace korvel {

std::vector<EquationTerm> BalancedTerms(const CChemEquation& chem)
{
    std::vector<EquationTerm> terms;
    terms.reserve(static_cast<std::size_t>(chem.TermCount()));
    for (int t = 0; t < chem.TermCount(); ++t) {
        const std::string_view digits = chem.Coefficient(t);
        std::int64_t coefficient = 0;
        const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), coefficient);
        if (read.ec != std::errc() || read.ptr != digits.data() + digits.size())
            return {};
        const bool loss = chem.TermIsLoss(t);
        // A loss flips the side and the sign: the electron in "Zn-2e^-" is held on the left with
        // charge +1 and goes out as a product with -1.
        terms.push_back(
            {chem.TermText(t), (t >= chem.Reactants()) != loss, coefficient, loss ? -chem.Charge(t) : chem.Charge(t), loss});
    }
    return terms;
}

}   // namespace korvel

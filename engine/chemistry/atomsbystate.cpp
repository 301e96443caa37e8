/*
 * Tallies atoms by element and oxidation state. Each formula is read, its sites get states that
 * fit the term's charge, and a decided site adds its atoms to the row of its element and state, in
 * the column of its term. An undecided site only lists its element, so an element can have rows
 * and be listed too.
 */
#include "chemistry/atomsbystate.h"

#include <algorithm>

#include "chemistry/formulareader.h"
#include "chemistry/oxidationstates.h"

namespace korvel {

bool AtomsByState::Undecided(ElementSymbol element) const
{
    return std::find(undecided.begin(), undecided.end(), element) != undecided.end();
}

AtomsByState CountAtomsByState(std::span<const std::string_view> formulas, std::span<const std::int32_t> charges,
                               int reactants)
{
    AtomsByState tally;
    tally.states.reserve(2 * formulas.size());
    Formula formula;
    std::vector<SiteState> sites;
    for (std::size_t t = 0; t < formulas.size(); ++t) {
        ReadFormula(formulas[t], formula);
        OxidationStates(formula, charges[t], sites);
        for (const SiteState& site : sites) {
            if (!site.decided) {
                // Searching first keeps an element with several undecided sites in the list once.
                if (!tally.Undecided(site.symbol))
                    tally.undecided.push_back(site.symbol);
                continue;
            }
            auto row = std::find_if(tally.states.begin(), tally.states.end(), [&site](const StateAtoms& s) {
                return s.element == site.symbol && s.state == site.state;
            });
            if (row == tally.states.end()) {
                // Filled in place rather than copied from a temporary of 160 bytes and more.
                StateAtoms& fresh = tally.states.emplace_back();
                fresh.element = site.symbol;
                fresh.state = site.state;
                // Growing the vector can move its rows, so the iterator is taken afresh.
                row = tally.states.end() - 1;
            }
            row->atoms[t] += site.atoms;
            (static_cast<int>(t) < reactants ? row->inReactants : row->inProducts) = true;
        }
    }
    return tally;
}

}   // namespace korvel

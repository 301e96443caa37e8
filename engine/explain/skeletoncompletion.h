#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "balance/chemequation.h"

namespace korvel {

// The solution a skeleton is balanced in (缺项配平).
enum class Medium { None, Acidic, Basic, Neutral };

// The medium named "acidic", "basic" or "neutral"; false for another name.
bool ParseMedium(std::string_view name, Medium& medium);

// An equation balanced as typed, or completed with the species of its medium.
struct CompletedEquation {
    std::unique_ptr<CChemEquation> chem;   // the answer; m_error 23 or 24 when no completion could be chosen
    std::vector<bool> added;               // per term of `chem`: added for the medium
    Medium medium = Medium::None;
};

// Balances `typed`. Where it does not balance as it stands (an element on one
// side only, or no positive balance) and a medium is given, the species of
// the medium are added at the end of the side they belong to:
//  - acidic: H^+ and H2O; basic: OH^- and H2O; neutral: H2O among the
//    reactants, H^+ or OH^- among the products;
//  - e^- only for a half-reaction that cannot balance without it.
// The fewest species that give one balance are chosen; the added species
// take no part in the electron transfer, as the balancing's textbook choice
// keeps every state found on both sides. An equation that balances as it
// stands gets nothing added. Refused with code 23 when nothing completes it
// and 24 when it can be completed in more than one way.
CompletedEquation BalanceInMedium(const char* typed, Medium medium);

// What was added and why, as Chinese lines for the explanation:
// "酸性：左边缺 H，补 8H⁺", ...
std::vector<std::string> CompletionLines(const CompletedEquation& completed);

}   // namespace korvel

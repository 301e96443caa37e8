#pragma once

#include <string>
#include <vector>

class CChemEquation;

namespace korvel {

// The text of that line, for the page's texts.
inline constexpr const char* kSeveralBalancesText = "有多组配平，见讲解";

// The result's second line for an answer that is one of several balances
// nothing decided (CChemEquation::SeveralBalances): "有多组配平，见讲解";
// empty for any other.
std::string SeveralBalancesLine(const CChemEquation& chem);

// What 讲解 adds for such an answer: the reactions the balances mix, each in
// lowest terms with the terms it leaves out dropped, and what decides
// between them (for ions, that the ions alone do not). Empty for any other
// answer.
std::vector<std::string> IndependentReactionLines(const CChemEquation& chem);

}   // namespace korvel

#pragma once

#include <string>
#include <vector>

class CChemEquation;

// ↑ and ↓ where the textbook puts them: ↑ on a gas formed when no reactant
// is a gas, ↓ on a solid formed in solution when no reactant is a solid;
// no ↓ in a reaction that does not run in solution (solids heated, 高温,
// 点燃), where a gas still gets its ↑.
namespace korvel {

// Per term of a balanced equation (m_error 0): "↑", "↓" or "".
std::vector<std::string> TextbookMarks(const CChemEquation& chem);

// The answer with those marks: a wanted mark replaces what was typed after
// the term, a typed ↑ or ↓ that is not wanted goes, a state symbol stays.
std::string MarkedAnswer(const CChemEquation& chem);

}   // namespace korvel

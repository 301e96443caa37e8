#pragma once

#include <string>
#include <string_view>
#include <vector>

class CChemEquation;

// ↑ and ↓ where the textbook puts them (人教版 九年级上册 第五单元 课题 2,
// 如何正确书写化学方程式): ↑ on a gas formed when no reactant is a gas, ↓ on
// a solid formed in solution when no reactant is a solid; no ↓ in a
// reaction that does not run in solution (solids heated, 高温, 点燃), where
// a gas still gets its ↑. The check marks by it, and the marked answer
// writes it.
namespace korvel {

// Per term of a balanced equation: "↑", "↓" or "". Empty where nothing is
// judged: a refusal, a half-reaction's electrons, a coefficient beyond 64 bits.
std::vector<std::string> TextbookMarks(const CChemEquation& chem);

// Whether `suffix`, what was typed after a term, is the mark ↑ or ↓.
bool IsMark(std::string_view suffix);

// Whether what was typed after a term agrees with the mark it wants: the
// mark itself, or no mark where none is wanted. A state symbol ((g), (s),
// (aq)) takes the place of a mark, as in a 热化学方程式, and always agrees.
bool MarkAgrees(std::string_view suffix, std::string_view want);

}   // namespace korvel

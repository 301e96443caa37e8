#pragma once

#include <string>
#include <vector>

#include "balance/equationcheck.h"

class CChemEquation;

// What the check says, in the words a teacher marks with. The same texts
// serve korvel-cli --check, the dialog's 检查 and the web page.
namespace korvel {

// One problem: "K 原子数不等：左边 2，右边 1", "失去 6e⁻，得到 5e⁻，得失不相等",
// "CO2 后应标 ↑", "Cu 后不标 ↓".
std::string CheckProblemText(const CheckProblem& problem, const EquationCheck& check, const CChemEquation& chem);

// "正确", or every problem on one line, joined by "；".
std::string CheckLine(const EquationCheck& check, const CChemEquation& chem);

// The right answer as the dialog's second line says it: "正确答案：..." or,
// where even the equation without coefficients is refused, "无法配平：" and
// the message.
std::string CheckAnswerLine(const CChemEquation& chem);

// The result box's first line after 检查: "正确：" and the equation, or CheckLine.
// Its second line is CheckAnswerLine, and empty for a correct equation.
std::string CheckResultLine(const EquationCheck& check, const CChemEquation& chem);

// The check as the explanation opens: "检查：" and the line, then the answer line.
std::vector<std::string> CheckExplanation(const EquationCheck& check, const CChemEquation& chem);

}   // namespace korvel

/*
 * Turns the outcome of an equation check into short Chinese sentences. Each problem gets its own
 * text, CheckLine joins those texts or gives a verdict, and the result line and the explanation
 * are built on CheckLine. No state is kept between calls. The check and the equation passed in
 * must describe the same terms, since one term index is used on both.
 */
#include "explain/checkwording.h"

#include "balance/chemequation.h"
#include "explain/textbookmarks.h"

namespace korvel {

std::string CheckProblemText(const CheckProblem& problem, const EquationCheck& check, const CChemEquation& chem)
{
    // A negative term marks a problem without a term of its own; the guard keeps -1 from being
    // cast to a huge index into check.typed.
    const std::string term = problem.term >= 0 ? chem.TermText(problem.term) : "";
    const std::string value = problem.term >= 0 ? check.typed[static_cast<std::size_t>(problem.term)].Text() : "";
    switch (problem.kind) {
    case CheckProblemKind::Atoms:
        return std::string(problem.element.Text()) + " 原子数不等：左边 " + problem.left.Text() + "，右边 "
               + problem.right.Text();
    case CheckProblemKind::Charge:
        return "电荷不守恒：左边 " + problem.left.SignedText() + "，右边 " + problem.right.SignedText();
    case CheckProblemKind::Electrons:
        return "失去 " + problem.lost.Text() + "e⁻，得到 " + problem.gained.Text() + "e⁻，得失不相等";
    case CheckProblemKind::NotLowest: return "系数有公约数 " + std::to_string(problem.factor) + "，应约简为 " + check.lowest;
    case CheckProblemKind::OneWritten: return term + " 的系数 1 不写";
    case CheckProblemKind::Fraction: return term + " 的系数 " + value + " 是分数，分数系数只用于热化学方程式";
    case CheckProblemKind::NotPositive: return term + " 的系数 " + value + " 不是正数";
    case CheckProblemKind::Mark: {
        const std::string typed = chem.TermSuffix(problem.term);
        // An empty want means no mark belongs here. Otherwise a typed mark is named only if there
        // is one: want ↑ with ↓ typed gives "后应标 ↑，不标 ↓".
        if (problem.want.empty())
            return term + " 后不标 " + typed;
        return term + " 后应标 " + problem.want + (typed.empty() ? "" : "，不标 " + typed);
    }
    }
    // Reached only if kind matches no case, as every case returns.
    return {};
}

std::string CheckLine(const EquationCheck& check, const CChemEquation& chem)
{
    if (check.correct)
        return "正确";
    // Must follow the test of correct, because a correct equation may have no problems either.
    if (check.problems.empty())
        return "无法检查";   // refused before its atoms were read
    std::string line;
    for (const CheckProblem& problem : check.problems) {
        if (!line.empty())
            line += "；";
        line += CheckProblemText(problem, check, chem);
    }
    return line;
}

std::string CheckAnswerLine(const CChemEquation& chem)
{
    if (chem.m_error != 0)
        return "无法配平：" + CChemEquation::GetErrorText(chem.m_error);
    return "正确答案：" + MarkedAnswer(chem);   // 配平's answer where the marks agree
}

std::string CheckResultLine(const EquationCheck& check, const CChemEquation& chem)
{
    return check.correct ? std::string("正确：") + chem.GetResult() : CheckLine(check, chem);
}

std::vector<std::string> CheckExplanation(const EquationCheck& check, const CChemEquation& chem)
{
    std::vector<std::string> lines{"检查：" + CheckLine(check, chem)};
    // A correct equation yields one line, any other two.
    if (!check.correct)
        lines.push_back(CheckAnswerLine(chem));
    return lines;
}

}   // namespace korvel

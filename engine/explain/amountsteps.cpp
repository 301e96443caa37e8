/*
 * Writes the worked solution of a reaction-quantity problem as lines of Chinese text. AmountSteps
 * chooses the known term, which is the single given one or the limiting one of two, and hands it
 * to JuniorLayout when it was given as a mass, otherwise to SeniorLayout, which works in moles.
 * The results themselves are read from ReactionAmounts; the layouts show how they follow and let
 * EqualsSign pick the sign before them. Term indices are shared: amounts.amounts and
 * amounts.molarMasses have to run parallel to terms.
 */
#include "explain/amountsteps.h"

#include <algorithm>

#include "chemistry/formulareader.h"

namespace korvel {

namespace {

std::string Name(EquationTerms terms, std::size_t t) { return std::string(BareFormula(terms[t].text)); }

std::string Unknown(std::size_t index)
{
    // Index 0 gives "x" and 5 gives "v"; from there on letters are numbered from one, so index 6
    // gives "x7".
    static constexpr const char* kLetters[] = {"x", "y", "z", "w", "u", "v"};
    return index < std::size(kLetters) ? kLetters[index] : "x" + std::to_string(index + 1);
}

// "生成 O2" or "参加反应的 HCl"
std::string Role(EquationTerms terms, std::size_t t)
{
    return (terms[t].product ? "生成 " : "参加反应的 ") + Name(terms, t);
}

std::string Number(Fraction value) { return SignificantText(value); }

// "2×158 = 316", or "32" where the coefficient is 1.
std::string MassTimesCoefficient(const ReactionAmounts& amounts, EquationTerms terms, std::size_t t)
{
    const Fraction mass = amounts.molarMasses[t];
    if (terms[t].coefficient == 1)
        return Number(mass);
    return std::to_string(terms[t].coefficient) + "×" + Number(mass) + " = " + Number(mass * Fraction(terms[t].coefficient));
}

// Every term but the known ones and the electrons.
std::vector<std::size_t> Unknowns(const ReactionAmounts& amounts, EquationTerms terms)
{
    // Both given terms are left out, so with two givens the one in excess isn't asked for either.
    // The equation's order is kept, and it decides which term gets which letter.
    std::vector<std::size_t> unknowns;
    for (std::size_t t = 0; t < terms.size(); ++t)
        if (std::find(amounts.givenTerms.begin(), amounts.givenTerms.end(), t) == amounts.givenTerms.end()
            && !ReadFormula(terms[t].text).electron)
            unknowns.push_back(t);
    return unknowns;
}

void JuniorLayout(std::vector<std::string>& lines, const ReactionAmounts& amounts, EquationTerms terms,
                  std::string_view equation, std::size_t known, Fraction knownGrams)
{
    // One pass over the unknowns extends the 设, 找 and 列 lines together, while the 求 lines and
    // answers are held back until those are complete. With 2 KMnO4 (2×158 = 316) known as 31.6 g
    // and O2 (32) unknown, the proportion is 316/32 = 31.6 g/x, and so x = 32×31.6 g/316 = 3.2 g.
    const std::vector<std::size_t> unknowns = Unknowns(amounts, terms);
    std::string let = "设：", find = "找：" + Name(terms, known) + " " + MassTimesCoefficient(amounts, terms, known) + "，"
                                     + MassInUnit(amounts, knownGrams);
    std::string proportion = "列：";
    const Fraction knownRelative = amounts.molarMasses[known] * Fraction(terms[known].coefficient);
    std::vector<std::string> solved, answers;
    for (std::size_t u = 0; u < unknowns.size(); ++u) {
        const std::size_t t = unknowns[u];
        const std::string x = Unknown(u);
        const Fraction relative = amounts.molarMasses[t] * Fraction(terms[t].coefficient);
        const std::string separator = u == 0 ? "" : "，";
        let += separator + Role(terms, t) + " 的质量为 " + x;
        find += "；" + Name(terms, t) + " " + MassTimesCoefficient(amounts, terms, t) + "，" + x;
        proportion += separator + Number(knownRelative) + "/" + Number(relative) + " = " + MassInUnit(amounts, knownGrams)
                      + "/" + x;
        // The mass is taken from amounts, not worked out again from the printed proportion.
        // Dividing by massPerUnit before asking for the sign makes it judge the figure in the unit
        // shown, not in grams.
        const Fraction grams = amounts.amounts[t].grams;
        solved.push_back("求：" + x + " = " + Number(relative) + "×" + MassInUnit(amounts, knownGrams) + "/"
                         + Number(knownRelative) + " " + EqualsSign(grams / amounts.massPerUnit) + " "
                         + MassInUnit(amounts, grams));
        // Only the first byte is compared: a sign starting with '=' gives 为, anything else 约为, so
        // the answer agrees with the 求 line above it.
        answers.push_back(Role(terms, t) + " 的质量" + (EqualsSign(grams / amounts.massPerUnit)[0] == '=' ? "为 " : "约为 ")
                          + MassInUnit(amounts, grams));
    }
    lines.push_back(let);
    lines.push_back("写：" + std::string(equation));
    lines.push_back(find);
    lines.push_back(proportion);
    lines.insert(lines.end(), solved.begin(), solved.end());
    std::string answer = "答：";
    for (std::size_t a = 0; a < answers.size(); ++a)
        answer += (a == 0 ? "" : "，") + answers[a];
    lines.push_back(answer + "。");
}

// n(Zn) from what was given: n = m/M, n = V/Vm or n = c×V.
std::string KnownMoles(const ReactionAmounts& amounts, EquationTerms terms, std::size_t given, std::string_view typed)
{
    // `given` is a position in the parallel lists givenTerms and given, whereas t is an index into
    // terms; the two must not be swapped.
    const std::size_t t = amounts.givenTerms[given];
    const GivenQuantity& quantity = amounts.given[given];
    const Fraction moles = amounts.amounts[t].moles;
    const std::string n = "n(" + Name(terms, t) + ") = ";
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on " " + a temporary string.
    std::string result = " ";
    result += EqualsSign(moles);
    result += ' ';
    result += Number(moles);
    result += " mol";
    // Mass and volume return the full formula with their numbers, for example 11.2 L ÷ 22.4 L/mol
    // = 0.5 mol. An amount leaves the switch, as its wording depends on the typed text.
    switch (quantity.kind) {
    case QuantityKind::Mass:
        return n + "m/M = " + MassInUnit(amounts, quantity.value) + " ÷ " + Number(amounts.molarMasses[t]) + " g/mol"
               + result;
    case QuantityKind::Volume: return n + "V/Vm = " + Number(quantity.value) + " L ÷ 22.4 L/mol" + result;
    case QuantityKind::Amount: break;
    }
    // A slash in the typed text is taken as the mark of a concentration (mol/L), so the text is
    // shown as c×V with its result. Without one the moles were given directly and stand alone,
    // with no calculation.
    return typed.find('/') != std::string_view::npos ? n + "c×V = " + std::string(typed) + result
                                                     : n + Number(moles) + " mol";
}

void SeniorLayout(std::vector<std::string>& lines, const ReactionAmounts& amounts, EquationTerms terms,
                  std::string_view equation, std::size_t known, std::string_view typed)
{
    const std::vector<std::size_t> unknowns = Unknowns(amounts, terms);
    std::string let = "设：";
    for (std::size_t u = 0; u < unknowns.size(); ++u)
        let += (u == 0 ? "" : "，") + Role(terms, unknowns[u]) + " 的物质的量为 n(" + Name(terms, unknowns[u]) + ")";
    lines.push_back(let);
    lines.push_back("写：" + std::string(equation));
    // The names and the coefficients grow side by side in the same order, known term first. For Zn
    // + 2HCl = ZnCl2 + H2 with Zn known this gives "Zn : HCl : ZnCl2 : H2 = 1 : 2 : 1 : 1".
    std::string ratio = "找：" + Name(terms, known), counts = std::to_string(terms[known].coefficient);
    for (std::size_t t : unknowns) {
        ratio += " : " + Name(terms, t);
        counts += " : " + std::to_string(terms[t].coefficient);
    }
    lines.push_back(ratio + " = " + counts + "（化学计量数之比等于物质的量之比）");
    // Finds the position of the known term among the givens. The loop has no end check, so `known`
    // has to be one of givenTerms.
    std::size_t given = 0;
    while (amounts.givenTerms[given] != known)
        ++given;
    lines.push_back("列：" + KnownMoles(amounts, terms, given, typed));
    const Fraction knownMoles = amounts.amounts[known].moles;
    std::string answer = "答：";
    for (std::size_t u = 0; u < unknowns.size(); ++u) {
        const std::size_t t = unknowns[u];
        const TermAmount& amount = amounts.amounts[t];
        const std::string name = Name(terms, t);
        // Scales the known moles by the ratio of coefficients: 0.5 mol Zn gives 0.5×2/1 = 1 mol
        // HCl. Moles and mass each get their own sign, because one may print exactly where the
        // other is rounded.
        lines.push_back("求：n(" + name + ") = " + Number(knownMoles) + " mol×" + std::to_string(terms[t].coefficient) + "/"
                        + std::to_string(terms[known].coefficient) + " " + EqualsSign(amount.moles) + " "
                        + Number(amount.moles) + " mol，m(" + name + ") = n×M = " + Number(amount.moles) + " mol×"
                        + Number(amounts.molarMasses[t]) + " g/mol " + EqualsSign(amount.grams / amounts.massPerUnit) + " "
                        + MassInUnit(amounts, amount.grams));
        std::string told = Role(terms, t) + " " + Number(amount.moles) + " mol，" + MassInUnit(amounts, amount.grams);
        // litres is optional; a term without it gets neither the volume line nor the volume in the
        // answer.
        if (amount.litres) {
            lines.push_back("    V(" + name + ") = n×Vm = " + Number(amount.moles) + " mol×22.4 L/mol "
                            + EqualsSign(*amount.litres) + " " + Number(*amount.litres) + " L");
            told += "，标准状况下 " + Number(*amount.litres) + " L";
        }
        answer += (u == 0 ? "" : "；") + told;
    }
    lines.push_back(answer + "。");
}

}   // namespace

std::vector<std::string> AmountSteps(const ReactionAmounts& amounts, EquationTerms terms, std::string_view equation)
{
    std::vector<std::string> lines;
    // Returns no lines for a failed calculation or when nothing was given, so the code below can
    // rely on givenTerms[0].
    if (amounts.error != 0 || amounts.givenTerms.empty())
        return lines;
    std::size_t known = amounts.givenTerms[0];
    std::size_t given = 0;
    if (amounts.givenTerms.size() == 2) {
        // No limiting term means that both givens are used up together; the first one then carries
        // the calculation.
        if (!amounts.limiting) {
            lines.push_back("判断：" + Name(terms, amounts.givenTerms[0]) + " 与 " + Name(terms, amounts.givenTerms[1])
                            + " 恰好完全反应");
        } else {
            // excess must be set whenever limiting is. The grams stored for the excess term are
            // those that react, so the quantity originally given is rebuilt by adding excessGrams:
            // 6.5 g needed and 3.5 g left over mean 10 g given.
            known = *amounts.limiting;
            const std::size_t left = *amounts.excess;
            const Fraction needed = amounts.amounts[left].grams;
            lines.push_back("判断：" + MassInUnit(amounts, amounts.amounts[known].grams) + " " + Name(terms, known)
                            + " 完全反应需要 " + Name(terms, left) + " " + MassInUnit(amounts, needed) + "，少于已知的 "
                            + MassInUnit(amounts, needed + amounts.excessGrams) + "，" + Name(terms, left) + " 过量 "
                            + MassInUnit(amounts, amounts.excessGrams) + "，按 " + Name(terms, known) + " 计算");
        }
        // Turns the chosen term back into its position among the givens, so that the quantity and
        // typed text below belong to it.
        given = amounts.givenTerms[0] == known ? 0 : 1;
    }
    // With two givens of different kinds, the kind of the known one alone decides the layout.
    const GivenQuantity& quantity = amounts.given[given];
    const std::string& typed = amounts.givenTexts[given];
    if (quantity.kind == QuantityKind::Mass) {
        // Only the pure substance enters the proportion.
        if (typed.find_first_of("×*x%") != std::string::npos)
            lines.push_back("纯 " + Name(terms, known) + " 的质量：" + typed + " = " + MassInUnit(amounts, quantity.value));
        JuniorLayout(lines, amounts, terms, equation, known, amounts.amounts[known].grams);
    } else {
        SeniorLayout(lines, amounts, terms, equation, known, typed);
    }
    return lines;
}

}   // namespace korvel

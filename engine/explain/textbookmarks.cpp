#include "explain/textbookmarks.h"

#include <string_view>

#include "balance/chemequation.h"
#include "explain/answerformats.h"
#include "explain/solutionreading.h"

namespace korvel {

namespace {

constexpr std::string_view kUp = "\u2191";
constexpr std::string_view kDown = "\u2193";

}   // namespace

std::vector<std::string> TextbookMarks(const CChemEquation& chem)
{
    std::vector<std::string> marks(static_cast<std::size_t>(chem.TermCount()));
    if (chem.m_error != 0)
        return marks;
    const SolutionReading reading = ReadInSolution(chem);
    if (reading.terms.size() != marks.size())
        return marks;   // an electron or a coefficient beyond 64 bits: no molecular equation to mark
    const bool inSolution = reading.refusal.empty();
    // Out of solution a strong acid is the gas it is (HCl from NaCl(固) and 浓硫酸).
    const auto isGas = [inSolution](const SolutionTerm& term) { return inSolution ? term.gas : term.facts.gas; };
    bool gasIn = false;
    bool solidIn = false;
    for (const SolutionTerm& term : reading.terms)
        if (!term.product) {
            gasIn = gasIn || isGas(term);
            solidIn = solidIn || term.solid;
        }
    for (std::size_t t = 0; t < marks.size(); ++t) {
        const SolutionTerm& term = reading.terms[t];
        if (!term.product || term.typedIon)
            continue;
        if (isGas(term) && !gasIn)
            marks[t] = kUp;
        else if (inSolution && term.solid && !solidIn)
            marks[t] = kDown;
    }
    return marks;
}

std::string MarkedAnswer(const CChemEquation& chem)
{
    const std::vector<std::string> marks = TextbookMarks(chem);
    std::vector<AnswerTerm> terms(marks.size());
    for (int t = 0; t < chem.TermCount(); ++t) {
        const std::size_t i = static_cast<std::size_t>(t);
        const std::string_view typed = chem.TermSuffix(t);
        const std::string_view suffix = !marks[i].empty()                ? std::string_view(marks[i])
                                        : typed == kUp || typed == kDown ? std::string_view()
                                                                         : typed;
        terms[i] = {chem.TermText(t), suffix, chem.Coefficient(t), chem.TermIsLoss(t), {}};
        for (int k = 0; k < chem.TermAnnotationCount(t); ++k)
            terms[i].annotations += chem.TermAnnotation(t, k);
    }
    return FormatAnswer(AnswerView{terms, chem.Reactants(), chem.Sign()}, AnswerFormat::Text);
}

}   // namespace korvel

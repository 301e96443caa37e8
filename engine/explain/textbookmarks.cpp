/*
 * Compares each term's typed suffix with its textbook mark, and rebuilds the answer from the terms
 * only when at least one disagrees.
 */
#include "explain/textbookmarks.h"

#include <string_view>
#include <vector>

#include "balance/chemequation.h"

namespace korvel {

std::string MarkedAnswer(const CChemEquation& chem, AnswerFormat format)
{
    const std::vector<std::string> marks = TextbookMarks(chem);
    // Stays true for an empty list, so an unjudged equation takes the early return.
    bool agree = true;
    for (std::size_t t = 0; t < marks.size(); ++t)
        agree = agree && MarkAgrees(chem.TermSuffix(static_cast<int>(t)), marks[t]);
    if (agree)
        return format == AnswerFormat::Text ? std::string(chem.GetResult()) : FormatAnswer(chem, format);
    // Sized by the marks but filled up to TermCount(), so a non-empty list must hold one mark per
    // term.
    std::vector<AnswerTerm> terms(marks.size());
    for (int t = 0; t < chem.TermCount(); ++t) {
        const std::size_t i = static_cast<std::size_t>(t);
        const std::string_view typed = chem.TermSuffix(t);
        // May view into `marks`, which must outlive it.
        const std::string_view suffix = MarkAgrees(typed, marks[i]) ? typed : std::string_view(marks[i]);
        terms[i] = {chem.TermText(t), suffix, chem.Coefficient(t), chem.TermIsLoss(t), {}};
        for (int k = 0; k < chem.TermAnnotationCount(t); ++k)
            terms[i].annotations += chem.TermAnnotation(t, k);
    }
    return FormatAnswer(AnswerView{terms, chem.Reactants(), chem.Sign()}, format);
}

}   // namespace korvel

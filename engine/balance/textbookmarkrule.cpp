#include "balance/textbookmarkrule.h"

#include <string_view>

#include "balance/chemequation.h"
#include "balance/solutionreading.h"

namespace korvel {

namespace {

constexpr std::string_view kUp = "\u2191";
constexpr std::string_view kDown = "\u2193";

}   // namespace

bool IsMark(std::string_view suffix) { return suffix == kUp || suffix == kDown; }

bool MarkAgrees(std::string_view suffix, std::string_view want)
{
    return suffix == want || !(suffix.empty() || IsMark(suffix));
}

std::vector<std::string> TextbookMarks(const CChemEquation& chem)
{
    if (chem.m_error != 0)
        return {};
    const SolutionReading reading = ReadInSolution(chem);
    std::vector<std::string> marks(static_cast<std::size_t>(chem.TermCount()));
    if (reading.terms.size() != marks.size())
        return {};   // an electron or a coefficient beyond 64 bits: no molecular equation to mark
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

}   // namespace korvel

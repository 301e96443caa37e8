#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chemistry/substancefacts.h"

class CChemEquation;

// How each term of a balanced equation behaves in aqueous solution, by the
// rules of 人教版 必修第一册 第一章 第二节: split into its ions or kept whole
// and why, a solid, a gas; and whether the reaction runs in aqueous
// solution at all. The ionic equation and the textbook's marks read it.
namespace korvel {

// One term of the balanced equation.
struct SolutionTerm {
    std::string_view formula;
    bool product = false;
    std::int64_t coefficient = 1;
    SubstanceFacts facts;
    bool typedIon = false;
    bool split = false;
    CompoundIons ions;             // when split: one formula unit's ions in solution
    const char* whole = nullptr;   // why it stays whole: "难溶物", "弱电解质", ...
    bool solid = false;            // kept whole as a solid
    bool gas = false;              // kept whole as a gas
    bool concentrated = false;     // (浓)
    bool markedSolid = false;      // (固), (s), or a suspension: (石灰乳), (浊液)
    bool molten = false;           // (熔融)
    bool solution = false;         // (aq), (溶液), (稀)
};

struct SolutionReading {
    std::vector<SolutionTerm> terms;
    // Why the reaction is not one in aqueous solution ("点燃的反应(燃烧)不在水溶液中进行"); empty when it is.
    std::string refusal;
};

// The terms of `chem` (balanced, m_error 0) as they are in solution.
SolutionReading ReadInSolution(const CChemEquation& chem);

}   // namespace korvel

#pragma once

#include <string>
#include <vector>

class CChemEquation;

// A known quantity of the 计算 row: the formula of the substance chosen and
// the quantity as typed ("6.3g", "73g×10%").
struct GivenEntry {
    std::string formula;
    std::string quantity;
};

// The substances the 已知 lists offer: the formula of each term of the
// balanced `answer`, in the typed order, electrons left out.
std::vector<std::string> GivenFormulas(const CChemEquation& answer);

// The steps 设、写、找、列、求、答 of the calculation from `given` (one or two)
// over the balanced `answer`, or the message of the code that refuses them;
// none without a given.
std::vector<std::string> CalculationLines(const CChemEquation& answer, const std::vector<GivenEntry>& given);

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chemistry/oxidationstates.h"

namespace korvel {

// What 讲解 says of one substance typed on its own, a formula or a name
// without a reaction sign: its names, its kind, the 化合价 of its elements,
// its 相对分子质量 written out, each element's 质量分数 and, for an
// electrolyte, its 电离方程式.
struct SubstanceExplanation {
    // 0; kErrMixture for a name the names table knows as a mixture (`at`
    // and `length` in characters of the text as typed, from 1); else
    // kErrNotEquation: the text is no one substance (or an equation), and
    // nothing is said of it.
    int error = 0;
    int at = 0;
    int length = 0;
    std::string reason;   // for a mixture with main components in the table: "主要成分：Ca(ClO)2、CaCl2"

    std::string formula;                        // as read: "NaHCO3" for 小苏打
    std::string name;                           // the systematic name; empty where none is known
    std::vector<std::string_view> otherNames;   // as the JSON's terms give them
    std::string kind;                // 单质, 氧化物, 酸, 碱, 盐, 有机物 or 离子; empty where none fits
    std::int64_t massTenths = 0;     // 相对分子质量 in tenths
    std::vector<SiteState> states;   // the 化合价 of its sites

    struct MassFraction {
        ElementSymbol element;
        std::string percent;   // one decimal: "35.0"
    };
    std::vector<MassFraction> fractions;   // in the order the elements are first written
    std::vector<std::string> lines;        // the explanation korvel-cli --explain writes
};

// `typed` as the dialog and korvel-cli are given it.
SubstanceExplanation ExplainSubstance(std::string_view typed);

}   // namespace korvel

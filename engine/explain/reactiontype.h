#pragma once

#include <optional>
#include <string>

class CChemEquation;

// 基本反应类型 as 九年级 上册 第五单元 and 下册 第十一单元 define them, with
// the two classes 必修第一册 第一章 puts beside them.
namespace korvel {

enum class ReactionType {
    Combination,      // 化合: several reactants, one product
    Decomposition,    // 分解: one reactant, several products
    Displacement,     // 置换: an element and a compound give another element and another compound
    DoubleExchange,   // 复分解: two compounds exchange their ions, no oxidation state changes
};

struct ReactionClass {
    bool molecular = false;             // every term a neutral substance: the types apply
    std::optional<ReactionType> type;   // none of the four: CO+CuO, CH4+O2, CO2+Ca(OH)2
    bool redox = false;                 // 氧化还原反应: some oxidation state changes
    bool ionic = false;                 // 离子反应: an ionic equation is written for it
};

// The class of a balanced equation (m_error 0), `redox` where its electron
// transfer says some state changes (the analysis classifies with it).
ReactionClass ClassifyReaction(const CChemEquation& chem, bool redox);

// The same, the electron transfer worked out here: AnalyseEquation(chem).reaction.
ReactionClass ClassifyReaction(const CChemEquation& chem);

// "化合", "分解", "置换" or "复分解".
const char* ReactionTypeName(ReactionType type);

// What 讲解 says: "基本反应类型：置换反应；属于氧化还原反应、离子反应", or
// "基本反应类型：不属于四种基本反应类型；属于氧化还原反应"; empty for an
// equation of ions or electrons, which the types do not describe.
std::string ReactionClassLine(const ReactionClass& reaction);

}   // namespace korvel

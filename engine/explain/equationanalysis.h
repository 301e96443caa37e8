#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chemistry/electrontransfer.h"
#include "chemistry/equationterm.h"
#include "chemistry/formulamass.h"
#include "explain/reactiontype.h"

class CChemEquation;

namespace korvel {

// Everything the analysis says about a balanced equation, worked out once
// for the command line, the dialog and the web page: the oxidation states
// and the electron transfer, the masses, and the explanation a teacher
// writes, as Chinese lines.
struct EquationAnalysis {
    bool analysed = false;             // false when a coefficient leaves 64 bits
    std::vector<EquationTerm> terms;   // views into the workspace it came from
    ElectronTransfer transfer;
    std::vector<std::optional<std::int64_t>> massTenths;   // per term; none where unknown
    std::optional<MassRatio> massRatio;
    ReactionClass reaction;                 // 基本反应类型, 氧化还原反应, 离子反应
    std::vector<std::string> explanation;   // the lines korvel-cli --explain prints
};

// The analysis of a balanced equation (m_error 0); it stays valid while
// `chem` does.
EquationAnalysis AnalyseEquation(const CChemEquation& chem);

}   // namespace korvel

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "balance/givenratio.h"
#include "explain/answerformats.h"
#include "explain/electrodecell.h"
#include "explain/reactionamounts.h"
#include "explain/skeletoncompletion.h"
#include "explain/substanceexplanation.h"
#include "linereader.h"

namespace korvel::cli {

class BridgeFiles;
class StandardOutput;

// How each equation is answered: the options that shape its line.
struct BalancerOptions {
    bool stats = false;                         // --stats
    AnswerFormat format = AnswerFormat::Text;   // --format
    bool json = false;                          // --json: a record in place of the line
    bool explain = false;                       // --explain
    Medium medium = Medium::None;               // --medium
    std::optional<GivenRatio> ratio;            // --ratio
    bool check = false;                         // --check: the equation checked as written
    std::optional<CellKind> cell;               // --cell
    bool ionic = false;                         // --ionic: the ionic equation in place of the balance
    bool ionize = false;                        // --ionize: each line a formula, its ionization equation
    bool marks = false;                         // --marks: the answer with the textbook's ↑ and ↓
    std::vector<std::string_view> given;        // --given: "FORMULA=QUANTITY", each as typed
};

// Balances equations one after the other and writes their lines.
class Balancer {
public:
    Balancer(StandardOutput& out, BridgeFiles& bridges, const BalancerOptions& options);

    // True when the line was balanced (with --check: correct as written).
    bool Run(const Line& line);

private:
    // A fresh workspace with the line balanced, typed coefficients read or not.
    const CChemEquation& BalanceLine(const Line& line, bool readCoefficients);
    bool Check(const Line& line);
    bool RunCell(const Line& line, CellKind kind);
    bool Ionic(const Line& line);
    bool Ionize(const Line& line);
    std::optional<SubstanceExplanation> AloneSubstance(const Line& line, const CChemEquation& chem) const;
    // "error N: MESSAGE", a tab, the reason, and the line break.
    void WriteRefusal(int code, const std::string& reason);
    // `answer`, where not empty, in place of the answer's own text.
    void WriteLine(const CChemEquation& chem, std::string_view answer = {});
    ReactionAmounts Amounts(const std::vector<EquationTerm>& terms) const;
    void WriteExplanation(const CChemEquation& chem, const std::vector<std::string>& completion,
                          const std::vector<std::string>& amountSteps = {});

    StandardOutput& m_out;
    BridgeFiles& m_bridges;
    BalancerOptions m_options;
    std::unique_ptr<std::optional<CChemEquation>> m_chem;
    std::vector<std::string> m_errorLines;   // "error N: MESSAGE" for codes 1 and up
};

}   // namespace korvel::cli

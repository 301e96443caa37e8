/*
 * Turns a balanced equation into headed, indented text lines: its ionic equation with the steps,
 * or the ionization of its substances. IonicLines chooses the writer by the list's line number and
 * passes it the matching heading; the chemistry comes from the korvel calls, and the code here
 * selects, orders and words it. A failure in those calls becomes text among the lines, so a caller
 * can show whatever comes back.
 */
#include "ioniclines.h"

#include <algorithm>

#include "balance/balancedterms.h"
#include "balance/chemequation.h"
#include "chemistry/formulareader.h"
#include "chemistry/ionizationequation.h"
#include "explain/answerformats.h"
#include "explain/ionicequation.h"
#include "explain/reactionamounts.h"

namespace {
constexpr const char* kIndent = "   ";

std::string Headed(const std::string& name, const std::string& text) { return name + "：" + text; }

std::vector<std::string> IonicEquationLines(const CChemEquation& answer, const std::string& name)
{
    const korvel::IonicEquation ionic = korvel::WriteIonicEquation(answer);
    if (ionic.error != 0) {
        const std::string message = CChemEquation::GetErrorText(ionic.error);
        // A refusal is a single headed line; the colon and the reason follow the message only when
        // there is a reason.
        return {Headed(name, ionic.reason.empty() ? message : message + "：" + ionic.reason)};
    }
    std::vector<std::string> lines{Headed(name, korvel::RaisedCharges(ionic.text))};
    for (const std::string& step : ionic.steps)
        lines.push_back(kIndent + korvel::RaisedCharges(step));
    return lines;
}

// Each substance once, in the typed order; electrons have none.
std::vector<std::string> IonizationLines(const CChemEquation& answer, const std::string& name)
{
    std::vector<std::string> lines{Headed(name, "")};
    std::vector<std::string_view> seen;
    for (const korvel::EquationTerm& term : korvel::BalancedTerms(answer)) {
        const std::string_view formula = korvel::BareFormula(term.text);
        // Comparing bare formulas makes a substance that stands on both sides appear once, where
        // it first occurs.
        if (korvel::ReadFormula(term.text).electron || std::find(seen.begin(), seen.end(), formula) != seen.end())
            continue;
        seen.push_back(formula);
        const korvel::Ionization ionization = korvel::IonizationEquation(formula);
        std::string line = kIndent;
        if (ionization.error != 0) {
            line += std::string(formula) + "：" + ionization.reason;
        } else {
            // Several steps share one line: two of them read "first；second", with no separator
            // before the first.
            for (std::size_t i = 0; i < ionization.steps.size(); ++i)
                line += (i > 0 ? "；" : "") + korvel::RaisedCharges(ionization.steps[i]);
        }
        lines.push_back(line);
    }
    return lines;
}
}   // namespace

std::vector<std::string> IonicLines(const CChemEquation& answer, int ionicLine, const std::string& ionicName,
                                    const std::string& ionizationName)
{
    // An answer that did not balance has no terms to rely on, so it gives no lines whatever the
    // choice.
    if (answer.m_error != 0)
        return {};
    switch (ionicLine) {
    case 1: return IonicEquationLines(answer, ionicName);
    case 2: return IonizationLines(answer, ionizationName);
    default: return {};
    }
}

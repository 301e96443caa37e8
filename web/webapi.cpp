// The engine's face to the web page: plain C functions that take and give
// UTF-8 strings. Each returned string stays valid until the next call of the
// same function.
#include <emscripten/emscripten.h>

#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "celllines.h"
#include "explain/amountsteps.h"
#include "explain/answerformats.h"
#include "draw/bridgelayout.h"
#include "balance/balancedterms.h"
#include "balance/chemequation.h"
#include "balance/equationcheck.h"
#include "balance/givenratio.h"
#include "chemistry/ionizationequation.h"
#include "explain/checkwording.h"
#include "explain/ionicequation.h"
#include "explain/reactionamounts.h"
#include "draw/drawlistsvg.h"
#include "equationrecord.h"
#include "pagetexts.h"
#include "string_table.h"
#include "explain/skeletoncompletion.h"
#include "explain/substanceexplanation.h"

namespace {
// The equation of the last balance, which the pictures and the copy forms
// are made from.
std::unique_ptr<CChemEquation> g_last;
std::string g_answer;
std::string g_bridge;
std::string g_formatted;
std::string g_cell;
std::string g_worked;
std::string g_texts;

const char* BridgeStatusName(korvel::BridgeStatus status)
{
    switch (status) {
    case korvel::BridgeStatus::Drawn: return "drawn";
    case korvel::BridgeStatus::NoTransfer: return "no_transfer";
    case korvel::BridgeStatus::Undecided: return "undecided";
    case korvel::BridgeStatus::OneSided: return "one_sided";
    }
    return "";
}

// `text` as a JSON string: quoted, with quotes, backslashes and control
// characters escaped.
void AppendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[static_cast<unsigned char>(c) >> 4];
            out += kHex[c & 0xf];
        } else {
            out += c;
        }
    }
    out += '"';
}
}   // namespace

extern "C" {

// Balances one equation as typed; the answer is the JSON record korvel-cli
// --json writes (report/equationrecord.h).
EMSCRIPTEN_KEEPALIVE const char* korvel_balance(const char* equation)
{
    // A fresh workspace for every equation, on the heap: it is large for a stack.
    g_last = std::make_unique<CChemEquation>();
    g_last->SetEquation(equation);
    g_last->Balance();
    g_answer = korvel::EquationRecord(equation, *g_last);
    return g_answer.c_str();
}

// The same, with a skeleton completed in `medium` ("acidic", "basic" or
// "neutral"), as korvel-cli --json --medium writes it; any other name
// balances as korvel_balance does.
EMSCRIPTEN_KEEPALIVE const char* korvel_balance_in(const char* equation, const char* medium)
{
    korvel::Medium parsed = korvel::Medium::None;
    if (!korvel::ParseMedium(medium, parsed) || parsed == korvel::Medium::None)
        return korvel_balance(equation);
    korvel::CompletedEquation completed = korvel::BalanceInMedium(equation, parsed);
    const std::vector<std::string> completion = korvel::CompletionLines(completed);
    const korvel::RecordOptions options{false, korvel::AnswerFormat::Text, medium, &completed.added, completion};
    g_answer = korvel::EquationRecord(equation, *completed.chem, options);
    g_last = std::move(completed.chem);
    return g_answer.c_str();
}

// The answer alone, for 配平: {"result", "error", "several"} with the values of the
// record's fields of those names, without the analysis that 讲解 reads.
// It is the page's first call, and its code is compiled as it first runs:
// the less code it reaches, the sooner a link's first answer shows.
EMSCRIPTEN_KEEPALIVE const char* korvel_answer(const char* equation, const char* medium)
{
    korvel::Medium parsed = korvel::Medium::None;
    if (!korvel::ParseMedium(medium, parsed))
        parsed = korvel::Medium::None;
    g_last = korvel::BalanceInMedium(equation, parsed).chem;
    const CChemEquation& chem = *g_last;
    g_answer = "{\"result\":";
    if (chem.m_error == 0) {
        AppendJsonString(g_answer, chem.GetResult());
        g_answer += ",\"error\":null,\"several\":";
        g_answer += chem.SeveralBalances() ? "true}" : "false}";
    } else {
        g_answer += "null,\"error\":{\"code\":" + std::to_string(chem.m_error) + ",\"message\":";
        AppendJsonString(g_answer, CChemEquation::GetErrorText(chem.m_error));
        g_answer += ",\"at\":" + std::to_string(chem.ErrorPosition()) + ",\"length\":" + std::to_string(chem.ErrorLength())
                    + "},\"several\":false}";
    }
    return g_answer.c_str();
}

// 讲解 of one substance typed alone, which 配平 refuses as no equation: the
// record korvel-cli --json writes for it, with "substance" and its steps, or
// with the refusal of a mixture's name; null where the text is no one substance.
EMSCRIPTEN_KEEPALIVE const char* korvel_substance(const char* text)
{
    g_last = std::make_unique<CChemEquation>();
    g_last->SetEquation(text);
    g_last->Balance();
    const korvel::SubstanceExplanation substance = korvel::ExplainSubstance(text);
    korvel::RecordOptions options;
    options.substance = &substance;
    g_answer = substance.error == korvel::kErrNotEquation ? "null" : korvel::EquationRecord(text, *g_last, options);
    return g_answer.c_str();
}

// 检查: the equation checked as written, coefficients included, as the
// dialog's result box shows it: {"correct", "answered", "first", "second",
// "at", "length"}: whether it is correct, whether the equation without its
// coefficients balanced (it becomes the last answer, for the copies), the
// two lines of the result and the place to select (from 1, in characters;
// 0 for none).
EMSCRIPTEN_KEEPALIVE const char* korvel_check(const char* equation)
{
    g_last = korvel::BalanceAsTyped(equation);
    const korvel::EquationCheck check = korvel::CheckEquation(*g_last);
    int at = g_last->ErrorPosition();
    int length = g_last->ErrorLength();
    for (auto problem = check.problems.rbegin(); problem != check.problems.rend(); ++problem)
        if (problem->at > 0) {
            at = problem->at;
            length = problem->length;
        }
    const nlohmann::ordered_json answer{{"correct", check.correct},
                                        {"answered", g_last->m_error == 0},
                                        {"first", korvel::CheckResultLine(check, *g_last)},
                                        {"second", check.correct ? std::string() : korvel::CheckAnswerLine(*g_last)},
                                        {"at", at},
                                        {"length", length}};
    g_answer = answer.dump();
    return g_answer.c_str();
}

// The record korvel-cli --json --check writes, for 讲解 of an equation with
// coefficients: its steps start with the check.
EMSCRIPTEN_KEEPALIVE const char* korvel_check_record(const char* equation)
{
    g_last = korvel::BalanceAsTyped(equation);
    const korvel::EquationCheck check = korvel::CheckEquation(*g_last);
    const std::vector<std::string> opening = korvel::CheckExplanation(check, *g_last);
    const korvel::RecordOptions options{false, korvel::AnswerFormat::Text, nullptr, nullptr, opening, &check};
    g_answer = korvel::EquationRecord(equation, *g_last, options);
    return g_answer.c_str();
}

// The lines 讲解 opens with when a cell is chosen (`cell` 1 原电池, 2
// 电解池; 0 none), from the equation as typed in `medium`, as the dialog
// writes them: {"lines": [...]}, the electrodes and the overall equation or
// the refusal.
EMSCRIPTEN_KEEPALIVE const char* korvel_cell(const char* equation, int cell, const char* medium)
{
    korvel::Medium parsed = korvel::Medium::None;
    if (!korvel::ParseMedium(medium, parsed))
        parsed = korvel::Medium::None;
    const std::string overall(res::FindString(res::kOverallCellLine));
    g_cell = "{\"lines\":[";
    for (const std::string& line : CellLines(equation, cell, parsed, overall)) {
        if (g_cell.back() != '[')
            g_cell += ',';
        AppendJsonString(g_cell, line);
    }
    g_cell += "]}";
    return g_cell.c_str();
}

// The record korvel-cli --json --ratio=RATIO writes, for 讲解 of an
// equation with several balances; "null" where `ratio` is not of the form
// A:B=p:q. A refusal leaves the last answer as it was, for the pictures,
// the copies and 计算.
EMSCRIPTEN_KEEPALIVE const char* korvel_ratio_record(const char* equation, const char* ratio)
{
    std::optional<korvel::GivenRatio> given = korvel::ReadGivenRatio(ratio);
    if (!given) {
        g_answer = "null";
        return g_answer.c_str();
    }
    auto chem = std::make_unique<CChemEquation>();
    chem->SetEquation(equation);
    chem->SetRatio(std::move(*given));
    chem->Balance();
    g_answer = korvel::EquationRecord(equation, *chem);
    if (chem->m_error == 0)
        g_last = std::move(chem);
    return g_answer.c_str();
}

// 计算 in 讲解: the last balanced equation with one or two known quantities
// (a formula as typed and a quantity, "KMnO4" and "6.3g"; a pair with an
// empty quantity is left out), as {"error", "steps"}: the refusal {"code",
// "message"} (33 to 40) or null, and the steps korvel-cli --given --explain
// writes after the explanation.
EMSCRIPTEN_KEEPALIVE const char* korvel_amounts(const char* firstFormula, const char* firstQuantity,
                                                const char* secondFormula, const char* secondQuantity)
{
    nlohmann::ordered_json answer{{"error", nullptr}, {"steps", nlohmann::json::array()}};
    std::vector<korvel::KnownAmount> known;
    for (const auto& [formula, quantity] :
         {std::pair{firstFormula, firstQuantity}, std::pair{secondFormula, secondQuantity}})
        if (*quantity != '\0')
            known.push_back({formula, quantity});
    if (g_last && g_last->m_error == 0 && !known.empty()) {
        const std::vector<korvel::EquationTerm> terms = korvel::BalancedTerms(*g_last);
        const korvel::ReactionAmounts amounts = korvel::ComputeReactionAmounts(terms, known);
        if (amounts.error != 0)
            answer["error"] = {{"code", amounts.error}, {"message", CChemEquation::GetErrorText(amounts.error)}};
        else
            answer["steps"] = korvel::AmountSteps(amounts, terms, g_last->GetResult());
    }
    g_worked = answer.dump();
    return g_worked.c_str();
}

// 离子方程式 in 讲解: the ionic equation of the last balanced equation as
// {"equation", "steps", "refusal"}: what korvel-cli --ionic --explain
// writes, the equation (null where none is written) and its four steps, or
// "error 30"'s message and its reason, joined by "："; both null after a
// refused balance.
EMSCRIPTEN_KEEPALIVE const char* korvel_ionic()
{
    nlohmann::ordered_json answer{{"equation", nullptr}, {"steps", nlohmann::json::array()}, {"refusal", nullptr}};
    if (g_last && g_last->m_error == 0) {
        const korvel::IonicEquation ionic = korvel::WriteIonicEquation(*g_last);
        if (ionic.error == 0) {
            answer["equation"] = ionic.text;
            answer["steps"] = ionic.steps;
        } else {
            answer["refusal"] = CChemEquation::GetErrorText(ionic.error) + "：" + ionic.reason;
        }
    }
    g_worked = answer.dump();
    return g_worked.c_str();
}

// The 电离方程式 of one formula, the record korvel-cli --ionize --json writes.
EMSCRIPTEN_KEEPALIVE const char* korvel_ionize(const char* formula)
{
    g_worked = korvel::IonizationRecord(formula, korvel::IonizationEquation(formula));
    return g_worked.c_str();
}

// The 双线桥 (`single` 0) or 单线桥 (`single` 1) of the last balanced
// equation, as JSON: {"status", "svg"}, the status "drawn" with the SVG file
// korvel-cli --bridge writes, or why there is none ("unbalanced",
// "no_transfer", "undecided", "one_sided") with "svg" null.
EMSCRIPTEN_KEEPALIVE const char* korvel_bridge(int single)
{
    nlohmann::ordered_json answer{{"status", "unbalanced"}, {"svg", nullptr}};
    if (g_last && g_last->m_error == 0) {
        const korvel::Bridge bridge = korvel::LayoutBridge(*g_last, single != 0 ? korvel::BridgeKind::Single
                                                                                : korvel::BridgeKind::Double);
        answer["status"] = BridgeStatusName(bridge.status);
        if (bridge.status == korvel::BridgeStatus::Drawn)
            answer["svg"] = korvel::SvgDocument(bridge.drawing);
    }
    g_bridge = answer.dump();
    return g_bridge.c_str();
}

// The last balanced equation in `format` ("unicode", "html", "latex" or
// "text"), as korvel-cli --format writes it; "" after a refusal or for an
// unknown format.
EMSCRIPTEN_KEEPALIVE const char* korvel_answer_as(const char* format)
{
    korvel::AnswerFormat parsed = korvel::AnswerFormat::Text;
    g_formatted.clear();
    if (g_last && g_last->m_error == 0 && korvel::ParseAnswerFormat(format, parsed))
        g_formatted = korvel::FormatAnswer(*g_last, parsed);
    return g_formatted.c_str();
}

// The dialog texts the page shows, as JSON (pagetexts.h).
EMSCRIPTEN_KEEPALIVE const char* korvel_page_texts()
{
    if (g_texts.empty())
        g_texts = PageTexts();
    return g_texts.c_str();
}
}

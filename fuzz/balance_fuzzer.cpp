// Balances whatever bytes it is given and checks the outcome independently
// of the engine, and what the analysis says about a balanced equation; any
// wrong outcome stops the run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "analysis_check.h"
#include "balance/chemequation.h"
#include "balance/equationcheck.h"
#include "explain/electrodecell.h"
#include "explain/ionicequation.h"
#include "explain/textbookmarks.h"
#include "ionic_check.h"
#include "outcome_check.h"

namespace {
// Past the 999 characters of text the engine takes, with room to spare.
constexpr std::size_t kLongestInput = 2048;
}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kLongestInput)
        return 0;
    // The engine reads up to the first zero byte, and so does the check.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const char* text = input.c_str();

    auto chem = std::make_unique<CChemEquation>();
    chem->SetEquation(text);
    chem->Balance();
    const OutcomeCheck check = CheckOutcome(text, chem->m_error, chem->GetResult());
    if (!check.failure.empty()) {
        std::fprintf(stderr, "wrong outcome for \"%s\": %s\n", text, check.failure.c_str());
        std::abort();
    }
    // The check of the same text: where 配平 answers, nothing was typed
    // before a term, so the check answers the same; and with its unique
    // balance, the text as typed (every coefficient 1) has no problem but its
    // marks exactly when that answer has only 1s. A mark never unbalances.
    const auto typed = korvel::BalanceAsTyped(text);
    const korvel::EquationCheck verdict = korvel::CheckEquation(*typed);
    if (verdict.correct != (verdict.balanced && verdict.problems.empty())) {
        std::fprintf(stderr, "check of \"%s\" correct with problems\n", text);
        std::abort();
    }
    if (chem->m_error == 0) {
        if (typed->m_error != 0 || std::string_view(typed->GetResult()) != chem->GetResult()) {
            std::fprintf(stderr, "check of \"%s\" answers \"%s\"\n", text, typed->m_error == 0 ? typed->GetResult() : "");
            std::abort();
        }
        bool ones = true;
        for (int t = 0; t < chem->TermCount(); ++t)
            ones = ones && chem->Coefficient(t) == "1";
        bool marksOnly = verdict.balanced;
        for (const korvel::CheckProblem& problem : verdict.problems)
            marksOnly = marksOnly && problem.kind == korvel::CheckProblemKind::Mark;
        if (chem->IndependentBalances() == 1 && marksOnly != ones) {
            std::fprintf(stderr, "check of \"%s\" says %s\n", text, marksOnly ? "correct" : "wrong");
            std::abort();
        }
        // The marks --marks writes are the ones the check wants.
        const std::string marked = korvel::MarkedAnswer(*chem);
        const auto remarked = korvel::BalanceAsTyped(marked.c_str());
        for (const korvel::CheckProblem& problem : korvel::CheckEquation(*remarked).problems)
            if (problem.kind == korvel::CheckProblemKind::Mark) {
                std::fprintf(stderr, "marks of \"%s\" checked wrong in \"%s\"\n", text, marked.c_str());
                std::abort();
            }
    }
    if (chem->m_error == 0) {
        const std::string failure = CheckAnalysis(*chem);
        if (!failure.empty()) {
            std::fprintf(stderr, "wrong analysis of \"%s\": %s\n", chem->GetResult(), failure.c_str());
            std::abort();
        }
    }
    // Whatever the bytes, a cell written from them must hold together: each
    // electrode balanced, both with the same electrons, the overall equation
    // transferring them.
    const korvel::Medium medium = size % 2 == 0 ? korvel::Medium::Basic : korvel::Medium::Acidic;
    for (const korvel::CellKind kind : {korvel::CellKind::Galvanic, korvel::CellKind::Electrolytic}) {
        const korvel::CellEquations cell = korvel::WriteCell(text, kind, medium);
        if (cell.overall->m_error != 0)
            continue;
        const std::string failure = CheckCell(cell);
        if (!failure.empty()) {
            std::fprintf(stderr, "wrong cell for \"%s\": %s\n", text, failure.c_str());
            std::abort();
        }
    }
    // The ionic equation of every balanced equation it reaches.
    if (chem->m_error == 0) {
        const korvel::IonicEquation ionic = korvel::WriteIonicEquation(*chem);
        const std::string failure = CheckIonic(*chem, ionic);
        if (!failure.empty()) {
            std::fprintf(stderr, "wrong ionic equation \"%s\" of \"%s\": %s\n", ionic.text.c_str(), chem->GetResult(),
                         failure.c_str());
            std::abort();
        }
    }
    return 0;
}

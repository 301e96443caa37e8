/*
 * Answers one input line at a time: Run picks a mode from the options, computes the answer and
 * appends either a JSON record or text lines to the shared output. The bool it returns tells
 * whether the line succeeded in that mode. Plain balancing, the check and the ionic equation use
 * the one workspace in m_chem, which is rebuilt for each line, so a reference into it lasts only
 * until the next line. Balanced equations from plain balancing, the check and the cell mode are
 * also offered to m_bridges before their output is written.
 */
#include "balancer.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bridgefiles.h"
#include "balance/equationcheck.h"
#include "chemistry/ionizationequation.h"
#include "balance/balancedterms.h"
#include "explain/amountsteps.h"
#include "explain/checkwording.h"
#include "explain/equationanalysis.h"
#include "explain/ionicequation.h"
#include "explain/substanceexplanation.h"
#include "explain/textbookmarks.h"
#include "equationrecord.h"
#include "standardoutput.h"

namespace korvel::cli {

namespace {

// Returns nullptr when no medium was chosen, and the record receives that pointer as it is.
const char* MediumName(Medium medium)
{
    switch (medium) {
    case Medium::Acidic: return "acidic";
    case Medium::Basic: return "basic";
    case Medium::Neutral: return "neutral";
    case Medium::None: break;
    }
    return nullptr;
}

std::string ErrorLine(int code) { return "error " + std::to_string(code) + ": " + CChemEquation::GetErrorText(code); }

void AppendNumber(StandardOutput& out, std::int64_t value)
{
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars cannot run
    // out of room and its error code is not looked at. It writes no terminator, hence the length
    // taken from the end pointer.
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.Append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}   // namespace

Balancer::Balancer(StandardOutput& out, BridgeFiles& bridges, const BalancerOptions& options)
    : m_out(out), m_bridges(bridges), m_options(options), m_chem(std::make_unique<std::optional<CChemEquation>>())
{
    // The line for code N lands at index N - 1. WriteLine and WriteRefusal rely on this, so the
    // loop must start at 1 and skip no code.
    for (int code = 1; code <= kLastErrorCode; ++code)
        m_errorLines.push_back(ErrorLine(code));
}

// The first mode that applies wins, in the order check, cell, ionize, ionic, so --check with
// --cell only checks. The medium and the ratio matter to plain balancing only when none of these
// has taken the line.
bool Balancer::Run(const Line& line)
{
    // A fresh workspace for every equation, built in the same heap block:
    // it is too large for the stack of a batch loop.
    if (m_options.check)
        return Check(line);
    // RunCell reads the text without looking at the overlong flag, so overlong lines are kept away
    // from it and fall through to the branches below, which do test the flag.
    if (m_options.cell && !line.overlong)
        return RunCell(line, *m_options.cell);
    if (m_options.ionize)
        return Ionize(line);
    if (m_options.ionic)
        return Ionic(line);
    CChemEquation* answered = &m_chem->emplace();
    // Declared outside the branches because it owns the equation that `answered` points to when a
    // medium is set; chem refers to that object until the end of Run.
    CompletedEquation completed;
    if (line.overlong) {
        answered->m_error = kErrTooLong;   // its text was not kept
    } else if (m_options.medium != Medium::None) {
        completed = BalanceInMedium(line.text, m_options.medium);
        answered = completed.chem.get();
    } else {
        answered->SetEquation(line.text);
        if (m_options.ratio)
            answered->SetRatio(*m_options.ratio);
        answered->Balance();
    }
    const CChemEquation& chem = *answered;
    const bool balanced = chem.m_error == 0;
    // completed.chem is set only in the medium branch, so other lines get no completion lines.
    const std::vector<std::string> completion = completed.chem ? CompletionLines(completed) : std::vector<std::string>();
    if (balanced)
        m_bridges.Offer(chem);
    const std::vector<EquationTerm> terms = balanced ? BalancedTerms(chem) : std::vector<EquationTerm>();
    const ReactionAmounts amounts = Amounts(terms);
    // A failed calculation counts against the line only if amounts were asked for and the equation
    // balanced. Such a line still shows its balanced answer, but Run returns false.
    const bool calculated = m_options.given.empty() || !balanced || amounts.error == 0;
    const std::optional<SubstanceExplanation> substance = AloneSubstance(line, chem);
    if (m_options.json) {
        // The record is given the addresses of locals such as completed.added and amounts, so
        // these must stay alive until EquationRecord has built its text.
        RecordOptions record{m_options.stats, m_options.format, MediumName(m_options.medium), &completed.added, completion};
        if (!m_options.given.empty())
            record.amounts = &amounts;
        record.substance = substance ? &*substance : nullptr;
        record.marks = m_options.marks;
        m_out.Append(EquationRecord(line.overlong ? "" : line.text, chem, record));
        m_out.Append('\n');
        return balanced && calculated;
    }
    // A substance is present only when the equation was refused, so this branch always returns
    // false. If the explanation has an error of its own, that refusal replaces the equation's
    // error line; otherwise the equation's error line stays and the explanation follows it.
    if (substance) {
        if (substance->error != 0)
            WriteRefusal(substance->error, substance->reason);
        else
            WriteLine(chem);
        WriteExplanation(chem, substance->lines);
        return false;
    }
    // An empty string tells WriteLine to choose the text itself, so the marked answer is built
    // only when it is wanted and there is a balance to mark.
    WriteLine(chem, m_options.marks && balanced ? MarkedAnswer(chem, m_options.format) : std::string());
    if (balanced && !m_options.given.empty()) {
        // A calculation that fails yields one error line beneath the answer in place of the
        // amounts.
        const std::vector<std::string> lines = amounts.error == 0 ? AmountLines(amounts, terms)
                                                                  : std::vector<std::string>{ErrorLine(amounts.error)};
        for (const std::string& written : lines) {
            m_out.Append(written);
            m_out.Append('\n');
        }
    }
    if (m_options.explain)
        WriteExplanation(chem, completion, AmountSteps(amounts, terms, balanced ? chem.GetResult() : ""));
    return balanced && calculated;
}

// With --explain or --json, a substance typed alone, which is no equation
// (code 4, or 32 for a mixture's name), is explained on its own.
std::optional<SubstanceExplanation> Balancer::AloneSubstance(const Line& line, const CChemEquation& chem) const
{
    if (!(m_options.explain || m_options.json) || line.overlong || m_options.medium != Medium::None
        || (chem.m_error != kErrNotEquation && chem.m_error != kErrUnknownName))
        return std::nullopt;
    SubstanceExplanation explained = ExplainSubstance(line.text);
    // If the explainer also finds nothing it can treat as a substance, the caller keeps the
    // equation's original error line.
    if (explained.error == kErrNotEquation)
        return std::nullopt;
    return explained;
}

// --given, read against the terms of a balanced equation; nothing is
// computed without a given or an answer.
ReactionAmounts Balancer::Amounts(const std::vector<EquationTerm>& terms) const
{
    if (m_options.given.empty() || terms.empty())
        return {};
    std::vector<KnownAmount> known;
    for (std::string_view given : m_options.given) {
        // Splits at the first equals sign: "Fe=5.6g" gives "Fe" and "5.6g", and a later equals
        // sign would stay in the quantity.
        const std::size_t equals = given.find('=');
        known.push_back({given.substr(0, equals), given.substr(equals + 1)});
    }
    return ComputeReactionAmounts(terms, known);
}

// The reference returned points into m_chem and dies at the next emplace, so callers must finish
// with it before another line is read. An overlong line gets its error code set by hand, without
// parsing, and can then be handled like any other refusal.
const CChemEquation& Balancer::BalanceLine(const Line& line, bool readCoefficients)
{
    CChemEquation& chem = m_chem->emplace();
    if (line.overlong) {
        chem.m_error = kErrTooLong;   // its text was not kept
    } else {
        chem.SetEquation(line.text);
        // The typed coefficients can be read only once SetEquation has the text, and they are read
        // before Balance works out its own.
        if (readCoefficients)
            chem.ReadTypedCoefficients();
        chem.Balance();
    }
    return chem;
}

// --check: "正确", or the problems, a tab and the right answer; the record
// gains "check", and the explanation starts with it.
bool Balancer::Check(const Line& line)
{
    // Success here means correct as typed, not balanced: an equation that can be balanced but was
    // typed with wrong coefficients is still offered for the pictures, yet returns false.
    const CChemEquation& chem = BalanceLine(line, true);
    const EquationCheck check = CheckEquation(chem);
    const std::vector<std::string> opening = CheckExplanation(check, chem);
    if (chem.m_error == 0)
        m_bridges.Offer(chem);
    if (m_options.json) {
        RecordOptions record{m_options.stats, m_options.format, nullptr, nullptr, opening, &check};
        record.marks = m_options.marks;
        m_out.Append(EquationRecord(line.overlong ? "" : line.text, chem, record));
        m_out.Append('\n');
        return check.correct;
    }
    m_out.Append(CheckLine(check, chem));
    // For a wrong equation WriteLine finishes the line, adding the --stats fields and the line
    // break. A correct one gets only the line break here, so it carries no --stats fields.
    if (!check.correct) {
        m_out.Append('\t');
        WriteLine(chem, chem.m_error == 0 ? MarkedAnswer(chem, m_options.format) : std::string());
    } else {
        m_out.Append('\n');
    }
    if (m_options.explain)
        WriteExplanation(chem, opening);
    return check.correct;
}

// The electrode equations of a cell, a line each, then the overall equation
// as an answer line; a refusal is one error line.
bool Balancer::RunCell(const Line& line, CellKind kind)
{
    const CellEquations cell = WriteCell(line.text, kind, m_options.medium);
    // The overall equation is reached through `cell`, not the m_chem workspace, so `cell` has to
    // live as long as this reference.
    const CChemEquation& overall = *cell.overall;
    const bool written = overall.m_error == 0;
    if (written)
        m_bridges.Offer(overall);
    if (m_options.json) {
        RecordOptions record{m_options.stats, m_options.format, MediumName(m_options.medium), nullptr, {}};
        record.cell = &cell;
        m_out.Append(EquationRecord(line.text, overall, record));
        m_out.Append('\n');
        return written;
    }
    if (written) {
        // The pairs hold pointers to the two electrodes, so they are not copied; the list order
        // puts oxidation before reduction.
        for (const auto& [name, electrode] : {std::pair{OxidationElectrodeName(kind), &cell.oxidation},
                                              std::pair{ReductionElectrodeName(kind), &cell.reduction}}) {
            m_out.Append(name);
            m_out.Append("：");
            m_out.Append(FormatElectrode(*electrode, m_options.format));
            m_out.Append('\n');
        }
        // No line break follows this label because WriteLine completes the line. After a refusal
        // the label is left out and the error line stands alone.
        m_out.Append("总反应：");
    }
    WriteLine(overall);
    if (m_options.explain)
        WriteExplanation(overall, {});
    return written;
}

// --ionic: the ionic equation, the refusal of the balance, or error 30 with
// its reason; the record gains "ionic", and --explain writes the four steps.
bool Balancer::Ionic(const Line& line)
{
    const CChemEquation& chem = BalanceLine(line, false);
    const IonicEquation ionic = WriteIonicEquation(chem);
    if (m_options.json) {
        RecordOptions record{m_options.stats, m_options.format, nullptr, nullptr, {}};
        record.ionic = &ionic;
        m_out.Append(EquationRecord(line.overlong ? "" : line.text, chem, record));
        m_out.Append('\n');
        return ionic.error == 0;
    }
    // kErrNotIonic has its own reason to show. Any other error is left to WriteLine, which prints
    // the code stored in chem.
    if (ionic.error == 0) {
        m_out.Append(m_options.format == AnswerFormat::Text ? ionic.text : FormatIonic(ionic, m_options.format));
        m_out.Append('\n');
    } else if (ionic.error == kErrNotIonic) {
        WriteRefusal(ionic.error, ionic.reason);
    } else {
        WriteLine(chem);
    }
    if (m_options.explain) {
        for (const std::string& step : ionic.steps) {
            m_out.Append(step);
            m_out.Append('\n');
        }
        m_out.Append('\n');
    }
    return ionic.error == 0;
}

// --ionize: the steps joined by "; ", or error 31 with its reason.
bool Balancer::Ionize(const Line& line)
{
    const Ionization ionization = IonizationEquation(line.overlong ? "" : line.text);
    if (m_options.json) {
        m_out.Append(IonizationRecord(line.overlong ? "" : line.text, ionization));
        m_out.Append('\n');
    } else if (ionization.error != 0) {
        WriteRefusal(ionization.error, ionization.reason);
    } else {
        // The separator goes before each step except the first, so two steps A and B become "A; B"
        // with nothing trailing.
        for (std::size_t i = 0; i < ionization.steps.size(); ++i) {
            if (i > 0)
                m_out.Append("; ");
            m_out.Append(ionization.steps[i]);
        }
        m_out.Append('\n');
    }
    return ionization.error == 0;
}

// The code must lie between 1 and kLastErrorCode: it indexes m_errorLines directly, without the
// fallback WriteLine has for larger codes.
void Balancer::WriteRefusal(int code, const std::string& reason)
{
    m_out.Append(m_errorLines[static_cast<std::size_t>(code - 1)]);
    if (!reason.empty()) {
        m_out.Append('\t');
        m_out.Append(reason);
    }
    m_out.Append('\n');
}

// The answer or "error N: MESSAGE", with what --stats adds, and its line break.
void Balancer::WriteLine(const CChemEquation& chem, std::string_view answer)
{
    const int code = chem.m_error;
    // A ready-made answer takes precedence, then the plain result for the text format, then the
    // formatter for the others. An error code above kLastErrorCode has no prepared line, so its
    // text is built on the spot.
    if (code == 0 && !answer.empty())
        m_out.Append(answer);
    else if (code == 0 && m_options.format == AnswerFormat::Text)
        m_out.Append(chem.GetResult());
    else if (code == 0)
        m_out.Append(FormatAnswer(chem, m_options.format));
    else if (code <= kLastErrorCode)
        m_out.Append(m_errorLines[static_cast<std::size_t>(code - 1)]);
    else
        m_out.Append(ErrorLine(code));
    // The fields follow a tab on the same line, which is why the line break comes last. A refusal
    // pointing at the third character ends in " at=3"; a position of 0 adds nothing.
    if (m_options.stats) {
        m_out.Append("\tcandidates=");
        AppendNumber(m_out, chem.Stats().candidates);
        if (code == 0) {
            const char* const source = SourceName(chem.Stats().source);
            m_out.Append(" source=");
            m_out.Append(source != nullptr ? source : "none");
            if (chem.SeveralBalances()) {
                m_out.Append(" balances=");
                AppendNumber(m_out, chem.IndependentBalances());
            }
        } else if (chem.ErrorPosition() > 0) {
            // Where in the typed text the refusal points, in characters from 1.
            m_out.Append(" at=");
            AppendNumber(m_out, chem.ErrorPosition());
        }
    }
    m_out.Append('\n');
}

// What was added for the medium, then the teacher's explanation of an
// answer, and an empty line.
void Balancer::WriteExplanation(const CChemEquation& chem, const std::vector<std::string>& completion,
                                const std::vector<std::string>& amountSteps)
{
    for (const std::string& explained : completion) {
        m_out.Append(explained);
        m_out.Append('\n');
    }
    // A refused equation has no analysis to show. The loop reads a data member directly from the
    // temporary result, which keeps the whole result alive until the loop ends; going through a
    // function that returns a reference would not guarantee that.
    if (chem.m_error == 0)
        for (const std::string& explained : AnalyseEquation(chem).explanation) {
            m_out.Append(explained);
            m_out.Append('\n');
        }
    for (const std::string& step : amountSteps) {
        m_out.Append(step);
        m_out.Append('\n');
    }
    // Written even when nothing came before it, so each explanation block ends the same way.
    m_out.Append('\n');
}

}   // namespace korvel::cli

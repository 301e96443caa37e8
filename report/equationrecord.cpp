/*
 * Turns finished calculations into one line of JSON. EquationRecord and IonizationRecord fill an
 * ordered object field by field and pass it to Dump, which makes the text. The helpers convert one
 * part each, such as the terms, a check, a cell or a substance, and leave what they are given
 * unchanged. Fields come out in the order in which they are first assigned, so moving an
 * assignment changes the line a reader sees. A part without an answer is written as null or an
 * empty array, while a part that belongs to an option has no key when that option is not set.
 */
#include "equationrecord.h"

#include <nlohmann/json.hpp>

#include "balance/chemequation.h"
#include "balance/equationcheck.h"
#include "explain/electrodecell.h"
#include "chemistry/ionizationequation.h"
#include "explain/equationanalysis.h"
#include "explain/ionicequation.h"
#include "explain/reactionamounts.h"
#include "explain/substanceexplanation.h"
#include "explain/textbookmarks.h"
#include "chemistry/formulamass.h"
#include "chemistry/namingrules.h"

namespace korvel {

namespace {

using Json = nlohmann::ordered_json;

// A whole number where it is one, else its text ("8/3").
Json Number(const Fraction& value)
{
    // Validity comes first, so that the tests below see a fraction that has a value; an invalid
    // one is written as null.
    if (!value.IsValid())
        return nullptr;
    // A value of 4 becomes the JSON number 4, while 8/3 goes on to the string below. Readers of
    // these fields therefore have to accept a number, a string and null.
    if (value.IsInteger())
        return value.Numerator();
    return value.Text();
}

// Looks up the text of the term behind each share and keeps the order of the shares. The index
// share.term counts from 0 in terms, so both arguments must come from the same analysis.
Json TermTexts(const std::vector<EquationTerm>& terms, const std::vector<RoleShare>& shares)
{
    Json texts = Json::array();
    for (const RoleShare& share : shares)
        texts.push_back(terms[static_cast<std::size_t>(share.term)].text);
    return texts;
}

Json Redox(const EquationAnalysis& analysis)
{
    const ElectronTransfer& transfer = analysis.transfer;
    // Null here means that no electrons are transferred. An object whose "electrons" is null means
    // something else: there is a transfer, but its count is undecided.
    if (!transfer.IsRedox())
        return nullptr;
    Json changes = Json::array();
    for (const StateChange& change : transfer.changes)
        changes.push_back({{"element", change.element.Text()},
                           {"from", change.from.SignedText()},
                           {"to", change.to.SignedText()},
                           {"from_term", change.fromTerm},
                           {"to_term", change.toTerm},
                           {"atoms", change.atoms},
                           {"electrons", Number(change.electrons)},
                           {"kind", change.kind == ElectronKind::Loss ? "oxidation" : "reduction"}});
    const auto& terms = analysis.terms;
    // The list after "oxidized_to_reduced" becomes a two-number array because its first item is no
    // string; lists made up of pairs that start with a string become objects. Only the electron
    // count is withheld while the transfer is undecided, the other fields are written either way.
    return {{"electrons", transfer.decided ? Number(transfer.transferred) : Json(nullptr)},
            {"changes", std::move(changes)},
            {"oxidizing_agents", TermTexts(terms, transfer.oxidants)},
            {"reducing_agents", TermTexts(terms, transfer.reductants)},
            {"oxidation_products", TermTexts(terms, transfer.oxidationProducts)},
            {"reduction_products", TermTexts(terms, transfer.reductionProducts)},
            {"oxidized_to_reduced", {transfer.oxidisedAtoms, transfer.reducedAtoms}},
            {"disproportionation", transfer.disproportionation},
            {"comproportionation", transfer.comproportionation},
            {"decided", transfer.decided}};
}

// Serves the terms of an equation as well as a substance typed alone. An undecided site keeps its
// element and atom count and has null as its state, so the entries still match the sites one to
// one.
Json Oxidation(const std::vector<SiteState>& sites)
{
    Json oxidation = Json::array();
    for (const SiteState& site : sites)
        oxidation.push_back({{"element", site.symbol.Text()},
                             {"state", site.decided ? Json(site.state.SignedText()) : Json(nullptr)},
                             {"atoms", site.atoms}});
    return oxidation;
}

Json Terms(const CChemEquation& chem, const EquationAnalysis& analysis, const std::vector<bool>* added)
{
    Json terms = Json::array();
    for (int t = 0; t < chem.TermCount(); ++t) {
        const std::size_t i = static_cast<std::size_t>(t);
        // Without an analysis its per-term lists must not be indexed. The oxidation is then an
        // empty array, the mass null, and the coefficient comes from the equation itself.
        Json oxidation = analysis.analysed ? Oxidation(analysis.transfer.states[i]) : Json::array();
        Json coefficient = analysis.analysed ? Json(analysis.terms[i].coefficient) : Json(chem.Coefficient(t));
        // The order of the conditions matters: massTenths is indexed only after analysed has been
        // tested, and its entry is dereferenced only when it holds a value.
        Json mass = analysis.analysed && analysis.massTenths[i] ? Json(MassText(*analysis.massTenths[i])) : Json(nullptr);
        Json annotations = Json::array();
        for (int k = 0; k < chem.TermAnnotationCount(t); ++k)
            annotations.push_back(chem.TermAnnotation(t, k));
        const auto names = NamesOfFormula(chem.TermText(t));
        Json otherNames = Json::array();
        if (names)
            for (std::string_view other : names->otherNames)
                otherNames.push_back(other);
        // The entries follow the term order of the equation, reactants first, so an index below
        // Reactants() is on the left. A loss term has its sign turned, so that a charge of -1 is
        // recorded as 1: taking the term away changes the side's charge by the opposite amount.
        // "added" is false when no list was given or the list ends before this term.
        terms.push_back({{"text", chem.TermText(t)},
                         {"side", t < chem.Reactants() ? "left" : "right"},
                         {"coefficient", std::move(coefficient)},
                         {"charge", chem.TermIsLoss(t) ? -chem.Charge(t) : chem.Charge(t)},
                         {"mass", std::move(mass)},
                         {"oxidation", std::move(oxidation)},
                         {"suffix", chem.TermSuffix(t)},
                         {"loss", chem.TermIsLoss(t)},
                         {"added", added != nullptr && i < added->size() && (*added)[i]},
                         {"annotations", std::move(annotations)},
                         {"name", names ? Json(names->name) : Json(nullptr)},
                         {"other_names", std::move(otherNames)}});
    }
    return terms;
}

// The spellings are part of the record, so changing one changes what readers have to look for. The
// switch has no default label, which lets a compiler warn when a new kind is not handled here.
const char* ProblemKind(CheckProblemKind kind)
{
    switch (kind) {
    case CheckProblemKind::Atoms: return "atoms";
    case CheckProblemKind::Charge: return "charge";
    case CheckProblemKind::Electrons: return "electrons";
    case CheckProblemKind::NotLowest: return "not_lowest";
    case CheckProblemKind::OneWritten: return "one_written";
    case CheckProblemKind::Fraction: return "fraction";
    case CheckProblemKind::NotPositive: return "not_positive";
    case CheckProblemKind::Mark: return "mark";
    }
    return "";
}

Json Check(const EquationCheck& check)
{
    Json typed = Json::array();
    for (const Fraction& value : check.typed)
        typed.push_back(Number(value));
    Json problems = Json::array();
    for (const CheckProblem& problem : check.problems) {
        Json entry{{"kind", ProblemKind(problem.kind)}};
        switch (problem.kind) {
        // An atoms problem adds its element and then shares the two sides with the charge problem.
        // Its fields are kind, element, left and right; a charge problem has the same without the
        // element.
        case CheckProblemKind::Atoms: entry["element"] = problem.element.Text(); [[fallthrough]];
        case CheckProblemKind::Charge:
            entry["left"] = Number(problem.left);
            entry["right"] = Number(problem.right);
            break;
        case CheckProblemKind::Electrons:
            entry["lost"] = Number(problem.lost);
            entry["gained"] = Number(problem.gained);
            break;
        case CheckProblemKind::NotLowest: entry["factor"] = problem.factor; break;
        // These three kinds are fully described by the term they concern, so no other value is
        // written.
        case CheckProblemKind::OneWritten:
        case CheckProblemKind::Fraction:
        case CheckProblemKind::NotPositive: entry["term"] = problem.term; break;
        case CheckProblemKind::Mark:
            entry["term"] = problem.term;
            entry["want"] = problem.want;
            break;
        }
        problems.push_back(std::move(entry));
    }
    return {{"balanced", check.balanced},
            {"correct", check.correct},
            {"typed", std::move(typed)},
            {"problems", std::move(problems)}};
}

// The electrode equations under the names of the electrodes; null when the cell was refused.
Json Cell(const CellEquations& cell)
{
    // The overall equation is dereferenced even for a refused cell, so it has to be present; its
    // error code is what marks the refusal.
    if (cell.overall->m_error != 0)
        return nullptr;
    const bool galvanic = cell.kind == CellKind::Galvanic;
    // The keys themselves change with the kind. Oxidation takes place at the negative pole of a
    // galvanic cell and at the anode of an electrolytic one, so a reader looks at "kind" before it
    // picks the electrode keys.
    return {{"kind", galvanic ? "galvanic" : "electrolytic"},
            {galvanic ? "negative" : "anode", cell.oxidation.text},
            {galvanic ? "positive" : "cathode", cell.reduction.text},
            {"overall", cell.overall->GetResult()},
            {"electrons", cell.electrons}};
}

Json Ionic(const IonicEquation& ionic)
{
    // When no ionic equation was written, the equation is null and the split and spectators are
    // empty arrays, but the reason and the steps are still passed on.
    const bool written = ionic.error == 0;
    Json split = Json::array();
    for (const IonicSplit& term : ionic.splits)
        split.push_back({{"term", term.term}, {"ions", term.ions}});
    return {{"equation", written ? Json(ionic.text) : Json(nullptr)},
            {"reason", ionic.reason.empty() ? Json(nullptr) : Json(ionic.reason)},
            {"split", written ? std::move(split) : Json::array()},
            {"spectators", written ? Json(ionic.spectators) : Json::array()},
            {"steps", ionic.steps}};
}

std::string Dump(const Json& record)
{
    // Text typed as bytes that are not UTF-8 is still answered, not aborted on.
    return record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// EquationRecord calls this only for a substance without an error. An empty name or kind becomes
// null, so that a reader need not tell an empty string from a missing value.
Json Substance(const SubstanceExplanation& substance)
{
    Json otherNames = Json::array();
    for (std::string_view other : substance.otherNames)
        otherNames.push_back(other);
    Json fractions = Json::array();
    for (const SubstanceExplanation::MassFraction& fraction : substance.fractions)
        fractions.push_back({{"element", fraction.element.Text()}, {"percent", fraction.percent}});
    return {{"formula", substance.formula},
            {"name", substance.name.empty() ? Json(nullptr) : Json(substance.name)},
            {"other_names", std::move(otherNames)},
            {"kind", substance.kind.empty() ? Json(nullptr) : Json(substance.kind)},
            {"mass", MassText(substance.massTenths)},
            {"mass_fractions", std::move(fractions)},
            {"oxidation", Oxidation(substance.states)}};
}

// --given: what reacts and forms of every term, the one used up and the one
// left over; null where nothing was computed, and the refusal of the
// quantities given.
void AddAmounts(Json& record, const ReactionAmounts& amounts)
{
    // No error together with an empty list means that nothing was calculated; both "amounts" and
    // "amounts_error" are then null.
    const bool computed = amounts.error == 0 && !amounts.amounts.empty();
    Json terms = Json::array();
    // The size is read before the entry is pushed, so the first entry gets term 0, the second term
    // 1 and so on.
    for (const TermAmount& amount : amounts.amounts)
        terms.push_back({{"term", terms.size()},
                         {"mass_g", SignificantText(amount.grams)},
                         {"mol", SignificantText(amount.moles)},
                         {"volume_L", amount.litres ? Json(SignificantText(*amount.litres)) : Json(nullptr)}});
    record["amounts"] = computed ? std::move(terms) : Json(nullptr);
    record["limiting"] = amounts.limiting ? Json(*amounts.limiting) : Json(nullptr);
    record["excess"] = amounts.excess ? Json{{"term", *amounts.excess}, {"mass_g", SignificantText(amounts.excessGrams)}}
                                      : Json(nullptr);
    record["amounts_error"] = amounts.error == 0
                                  ? Json(nullptr)
                                  : Json{{"code", amounts.error}, {"message", CChemEquation::GetErrorText(amounts.error)}};
}

}   // namespace

// None leaves the switch by break and reaches the nullptr at the end, so a caller has to test the
// pointer before it makes text of it.
const char* SourceName(ResultSource source)
{
    switch (source) {
    case ResultSource::Search: return "search";
    case ResultSource::Exact: return "exact";
    case ResultSource::Redox: return "redox";
    case ResultSource::Ratio: return "ratio";
    case ResultSource::None: break;
    }
    return nullptr;
}

// The equation must have been balanced, or refused, before this call: the code reads its results
// and does not start the balancing.
std::string EquationRecord(const char* input, const CChemEquation& chem, const RecordOptions& options)
{
    const bool balanced = chem.m_error == 0;
    Json record;
    record["input"] = input;
    record["result"] = balanced ? Json(chem.GetResult()) : Json(nullptr);
    if (balanced)
        record["error"] = nullptr;
    else
        record["error"] = {{"code", chem.m_error},
                           {"message", CChemEquation::GetErrorText(chem.m_error)},
                           {"at", chem.ErrorPosition()},
                           {"length", chem.ErrorLength()}};
    const char* source = balanced ? SourceName(chem.Stats().source) : nullptr;
    record["source"] = source != nullptr ? Json(source) : Json(nullptr);
    record["candidates"] = chem.Stats().candidates;
    record["balances"] = chem.IndependentBalances();
    record["several"] = chem.SeveralBalances();
    // Stays default-constructed for a refused equation. The fields below still read it, and they
    // rely on that state meaning no analysis, no reaction type and no mass ratio.
    EquationAnalysis analysis;
    if (balanced)
        analysis = AnalyseEquation(chem);
    record["terms"] = balanced ? Terms(chem, analysis, options.added) : Json::array();
    record["redox"] = analysis.analysed ? Redox(analysis) : Json(nullptr);
    const std::optional<ReactionType> type = analysis.reaction.type;
    record["reaction_type"] = type ? Json(ReactionTypeName(*type)) : Json(nullptr);
    Json ratio = Json::array();
    if (analysis.massRatio)
        for (std::int64_t tenths : analysis.massRatio->tenths)
            ratio.push_back(MassText(tenths));
    record["mass_ratio"] = std::move(ratio);
    // The order is what a reader follows: first what was added for the medium, then the
    // explanation of the balance, then the lines of a substance typed alone.
    Json steps = Json::array();
    for (const std::string& line : options.completion)
        steps.push_back(line);
    for (const std::string& line : analysis.explanation)
        steps.push_back(line);
    const SubstanceExplanation* substance = options.substance;
    if (substance != nullptr && substance->error == 0)
        for (const std::string& line : substance->lines)
            steps.push_back(line);
    record["steps"] = std::move(steps);
    if (options.stats) {
        record["sweep"] = chem.Stats().sweep;
        record["sub_search"] = chem.Stats().subSearch;
    }
    if (options.medium != nullptr)
        record["medium"] = options.medium;
    // Present whenever a format was asked for, null like the answer on a refusal.
    if (options.format != AnswerFormat::Text)
        record["formatted"] = balanced ? Json(FormatAnswer(chem, options.format)) : Json(nullptr);
    if (options.marks)
        record["marked"] = balanced ? Json(MarkedAnswer(chem)) : Json(nullptr);
    if (options.check != nullptr)
        record["check"] = Check(*options.check);
    if (options.cell != nullptr)
        record["cell"] = Cell(*options.cell);
    if (options.ionic != nullptr)
        record["ionic"] = Ionic(*options.ionic);
    if (options.amounts != nullptr)
        AddAmounts(record, *options.amounts);
    // A substance that could be explained leaves "error" as the balance set it, so one formula
    // alone has both a refusal and a "substance". A refused substance replaces the value of
    // "error" instead; the key exists already, so it keeps its place near the front of the line.
    if (substance != nullptr && substance->error == 0)
        record["substance"] = Substance(*substance);
    else if (substance != nullptr)
        record["error"] = {{"code", substance->error},
                           {"message", CChemEquation::GetErrorText(substance->error)},
                           {"at", substance->at},
                           {"length", substance->length}};
    return Dump(record);
}

// Keeps the error shape of EquationRecord, so one reader can handle both, with position and length
// fixed at 0. The steps are written in either case.
std::string IonizationRecord(const char* input, const Ionization& ionization)
{
    Json record;
    record["input"] = input;
    record["ionization"] = ionization.steps;
    if (ionization.error == 0)
        record["error"] = nullptr;
    else
        record["error"] = {{"code", ionization.error},
                           {"message", CChemEquation::GetErrorText(ionization.error)},
                           {"at", 0},
                           {"length", 0}};
    record["reason"] = ionization.reason.empty() ? Json(nullptr) : Json(ionization.reason);
    return Dump(record);
}

}   // namespace korvel

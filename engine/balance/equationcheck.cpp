/*
 * Marks an equation by the coefficients it was typed with and gathers the mistakes as a list of
 * problems. BalanceAsTyped prepares the workspace, and CheckEquation then copies the typed
 * coefficients into check.typed, which the passes on atoms, electrons and coefficients read. The
 * passes append in the order of CheckProblemKind, so their order is the order of the list. The
 * atom and charge pass comes first because balanced is taken from the still short list before the
 * later passes add to it.
 */
#include "balance/equationcheck.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "balance/chemequation.h"
#include "balance/textbookmarkrule.h"
#include "chemistry/electrontransfer.h"
#include "chemistry/formulareader.h"
#include "text/notation.h"
#include "text/resulttext.h"

namespace korvel {

namespace {

// Whether the pipeline got as far as the atoms of every term.
bool AtomsRead(const CChemEquation& chem)
{
    // After one of these three refusals the typed coefficients can still be compared; another
    // error code skips the atom and charge pass, and balanced stays false.
    const int code = chem.m_error;
    return code == 0 || code == kErrOneSided || code == kErrZeroCount || code == kErrUnbalanceable;
}

bool Thermochemical(const CChemEquation& chem, int terms)
{
    for (int t = 0; t < terms; ++t)
        if (chem.TermSuffix(t)[0] != '(')
            return false;
    return terms > 0;
}

// Where `symbol` first stands in term t as typed, as a place to select.
void ElementPlace(const CChemEquation& chem, int t, ElementSymbol element, CheckProblem& problem)
{
    const char* text = chem.TermText(t);
    const std::string_view symbol = element.Text();
    const std::size_t length = symbol.size();
    // The character after a match must not be a small letter: in CaCO3, C is passed over at offset
    // 0, where a follows, and selected at offset 2. Without a match, at and length keep their 0.
    for (const char* p = text; *p != '\0'; ++p)
        if (std::strncmp(p, symbol.data(), length) == 0 && !IsSmall(p[length])) {
            const int begin = static_cast<int>(p - text);
            chem.TypedPlace(t, begin, begin + static_cast<int>(length), problem.at, problem.length);
            return;
        }
}

// Totals an element once per side as typed coefficient times atom count. H2+O2=H2O typed without
// coefficients gives H 2 and 2 but O 2 and 1, so O alone is reported.
void AddBalanceProblems(const CChemEquation& chem, int reactants, EquationCheck& check)
{
    const int terms = chem.TermCount();
    ElementSymbol seen[kMaxElements];
    int seenCount = 0;
    for (int t = 0; t < terms; ++t)
        for (int k = 0; k < kTermSize && chem.Atom(t, k).occupied == 1; ++k) {
            const ElementSymbol symbol = chem.Atom(t, k).symbol;
            if (std::find(seen, seen + seenCount, symbol) != seen + seenCount || seenCount == kMaxElements)
                continue;
            seen[seenCount++] = symbol;
            CheckProblem problem;
            problem.element = symbol;
            int first = -1;
            for (int u = 0; u < terms; ++u)
                for (int j = 0; j < kTermSize && chem.Atom(u, j).occupied == 1; ++j)
                    if (chem.Atom(u, j).symbol == symbol) {
                        // Keeps the earliest term with the element; the term that started this
                        // search holds it too, so first is set by the time ElementPlace needs it.
                        first = first < 0 ? u : first;
                        (u < reactants ? problem.left : problem.right) += check.typed[static_cast<std::size_t>(u)]
                                                                          * Fraction(chem.Atom(u, j).count);
                    }
            if (problem.left == problem.right)
                continue;
            ElementPlace(chem, first, symbol, problem);
            check.problems.push_back(problem);
        }
    CheckProblem charge;
    charge.kind = CheckProblemKind::Charge;
    for (int t = 0; t < terms; ++t)
        (t < reactants ? charge.left : charge.right) += check.typed[static_cast<std::size_t>(t)] * Fraction(chem.Charge(t));
    if (charge.left != charge.right)
        check.problems.push_back(charge);
}

// The electrons lost and gained under the typed coefficients, where atoms
// change their states and the equation does not balance: which step of
// 化合价升降法 went wrong.
void AddElectronProblem(const CChemEquation& chem, int reactants, EquationCheck& check)
{
    // Coefficients are multiplied by the lcm of their denominators, since a term passes on just a
    // numerator: 1, 1/2, 1 become 2, 1, 2. A zero or negative one ends the pass.
    std::int64_t scale = 1;
    for (const Fraction& typed : check.typed) {
        if (typed.Sign() <= 0)
            return;
        scale = std::lcm(scale, typed.Denominator());
    }
    std::vector<EquationTerm> terms;
    for (int t = 0; t < chem.TermCount(); ++t) {
        const std::string_view text = chem.TermText(t);
        if (ReadFormula(text).electron)
            return;   // a half-reaction gives its electrons off by design
        const bool loss = chem.TermIsLoss(t);
        const Fraction coefficient = check.typed[static_cast<std::size_t>(t)] * Fraction(scale);
        // A loss term is passed on as standing on the opposite side, with its charge negated to
        // match.
        terms.push_back({text, (t >= reactants) != loss, coefficient.Numerator(), loss ? -chem.Charge(t) : chem.Charge(t)});
    }
    const ElectronTransfer transfer = AnalyseElectronTransfer(terms);
    // Where the coefficients leave no atoms to lose (or to gain) at all, the
    // step that went wrong is the atoms', and the atoms say so.
    if (!transfer.IsRedox() || !transfer.undecided.empty() || transfer.lost.Sign() <= 0 || transfer.gained.Sign() <= 0
        || transfer.lost == transfer.gained)
        return;
    CheckProblem problem;
    problem.kind = CheckProblemKind::Electrons;
    // Dividing by scale brings the totals back to the coefficients as typed.
    problem.lost = transfer.lost / Fraction(scale);
    problem.gained = transfer.gained / Fraction(scale);
    if (problem.lost.IsValid() && problem.gained.IsValid())
        check.problems.push_back(problem);
}

void AddCoefficientProblems(const CChemEquation& chem, int reactants, EquationCheck& check)
{
    const TypedCoefficients& typed = chem.TypedCoefficients();
    const int terms = static_cast<int>(check.typed.size());
    // gcd(0, n) is n, so 0 is the neutral start; coefficients 4, 2, 4 give factor 2 and the digits
    // 2, 1, 2.
    std::int64_t factor = 0;
    bool whole = true;
    for (const Fraction& value : check.typed) {
        whole = whole && value.IsInteger() && value.Sign() > 0;
        factor = std::gcd(factor, value.Numerator());
    }
    // Numerators of fractions can share a factor too, as in 2/3 and 4/3, so whole must hold as
    // well.
    if (whole && factor > 1) {
        CheckProblem problem;
        problem.kind = CheckProblemKind::NotLowest;
        problem.factor = factor;
        std::vector<std::string> digits;
        std::vector<std::string_view> coefficients;
        PrintedTerm printed[kMaxTerms];
        for (int t = 0; t < terms; ++t) {
            digits.push_back(std::to_string(check.typed[static_cast<std::size_t>(t)].Numerator() / factor));
            printed[t] = {chem.TermText(t), chem.TermSuffix(t), chem.TermIsLoss(t)};
        }
        // The views are taken once digits is complete, because a growing vector moves its strings
        // and would leave earlier views dangling.
        coefficients.assign(digits.begin(), digits.end());
        char text[kResultSize];
        const char* sign = chem.Sign()[0] != '\0' ? chem.Sign() : "=";
        // A result of 0 counts as success here; otherwise lowest stays empty and the problem is
        // still added.
        if (WriteBalancedText(text, kResultSize, printed, terms, reactants, sign, coefficients.data()) == 0)
            check.lowest = text;
        check.problems.push_back(problem);
    }
    const CheckProblemKind kinds[] = {CheckProblemKind::OneWritten, CheckProblemKind::Fraction,
                                      CheckProblemKind::NotPositive};
    for (const CheckProblemKind kind : kinds)
        for (int t = 0; t < terms; ++t) {
            const Fraction& value = check.typed[static_cast<std::size_t>(t)];
            const bool written = t < typed.count && typed.terms[t].written;
            // A value meets at most one of the three tests: -1/2 is NotPositive, not Fraction. A
            // term past typed.count holds an unwritten 1 and meets none, so its place is not read
            // below.
            const bool found = kind == CheckProblemKind::OneWritten ? written && value == Fraction(1)
                               : kind == CheckProblemKind::Fraction
                                   ? !value.IsInteger() && value.Sign() > 0 && !check.thermochemical
                                   : value.Sign() <= 0;
            if (!found)
                continue;
            CheckProblem problem;
            problem.kind = kind;
            problem.term = t;
            problem.at = typed.terms[t].at;
            problem.length = typed.terms[t].length;
            check.problems.push_back(problem);
        }
}

// A mark is judged on the equation's own balance, whatever its typed
// coefficients.
void AddMarkProblems(const CChemEquation& chem, EquationCheck& check)
{
    const std::vector<std::string> wanted = TextbookMarks(chem);
    for (int t = 0; t < static_cast<int>(wanted.size()); ++t) {
        const std::string& want = wanted[static_cast<std::size_t>(t)];
        if (MarkAgrees(chem.TermSuffix(t), want))
            continue;
        CheckProblem problem;
        problem.kind = CheckProblemKind::Mark;
        problem.term = t;
        problem.want = want;
        // A missing mark has no characters to select, so the whole formula of the term is.
        chem.TypedPlace(t, 0, static_cast<int>(std::strlen(chem.TermText(t))), problem.at, problem.length);
        check.problems.push_back(problem);
    }
}

}   // namespace

std::unique_ptr<CChemEquation> BalanceAsTyped(const char* text)
{
    auto chem = std::make_unique<CChemEquation>();
    chem->SetEquation(text);
    chem->ReadTypedCoefficients();
    chem->Balance();
    return chem;
}

EquationCheck CheckEquation(const CChemEquation& chem)
{
    EquationCheck check;
    const TypedCoefficients& typed = chem.TypedCoefficients();
    // A refusal for too many terms counts them all but keeps the first 20.
    const int terms = std::min(chem.TermCount(), kMaxTerms);
    for (int t = 0; t < terms; ++t) {
        const TypedCoefficient& one = typed.terms[t];
        check.typed.push_back(t < typed.count ? Fraction(one.numerator, one.denominator) : Fraction(1));
    }
    check.thermochemical = Thermochemical(chem, terms);
    const int reactants = CChemEquation::CountReactants(chem.Equation());
    const bool read = AtomsRead(chem) && reactants > 0;
    if (read) {
        AddBalanceProblems(chem, reactants, check);
        check.balanced = check.problems.empty();
        if (!check.balanced)
            AddElectronProblem(chem, reactants, check);
    }
    AddCoefficientProblems(chem, reactants, check);
    // The wanted marks depend on the equation's own balance, so a refused equation gets no mark
    // problems.
    if (chem.m_error == 0)
        AddMarkProblems(chem, check);
    // An empty list is not enough: when the atoms were not read, the atom pass was skipped and
    // nothing may have been added.
    check.correct = check.balanced && check.problems.empty();
    return check;
}

}   // namespace korvel

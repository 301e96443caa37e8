/*
 * Each check returns an empty string on success or the first failure it meets as a sentence, so
 * callers test `empty()` and pass the text on. `CheckCell` runs `CheckElectrode` on the oxidation
 * and then the reduction, and hands the overall equation to `CheckAnalysis`. `CheckElectrode`
 * reads the printed text afresh and sums over its terms, while `CheckAnalysis` adds up the figures
 * that `AnalyseEquation` reports and passes each drawn bridge to `CheckPicture`. Nothing is kept
 * between calls.
 */
#include "analysis_check.h"

#include <cstddef>
#include <vector>

#include "draw/bridgelayout.h"
#include "balance/chemequation.h"
#include "explain/electrodecell.h"
#include "explain/equationanalysis.h"
#include "equation_reader.h"
#include "chemistry/formulareader.h"

namespace {

using korvel::Fraction;

// A NaN coordinate fails these comparisons too, so it is reported as lying outside.
bool Within(const korvel::DrawList& list, double x, double y)
{
    // A hair of slack for the rounding of glyph edges.
    constexpr double kSlack = 0.01;
    return x >= -kSlack && y >= -kSlack && x <= list.width + kSlack && y <= list.height + kSlack;
}

std::string CheckPicture(const korvel::DrawList& list)
{
    for (const korvel::DrawText& text : list.texts) {
        // Two opposite corners are enough, since the box has only a left, top, right and bottom
        // edge.
        const korvel::Box box = korvel::TextBox(text);
        if (!Within(list, box.left, box.top) || !Within(list, box.right, box.bottom))
            return "text '" + text.text + "' outside the picture";
    }
    for (const korvel::DrawLine& line : list.lines)
        for (const korvel::Point& p : line.points)
            if (!Within(list, p.x, p.y))
                return "a line outside the picture";
    for (const korvel::DrawArrowhead& head : list.arrowheads)
        if (!Within(list, head.tip.x, head.tip.y))
            return "an arrowhead outside the picture";
    return "";
}

// The coefficient of each term of a written equation, and its text without
// them, read by the input rules' separators: "+" or "-" not ending a charge,
// and the reaction sign.
struct Coefficients {
    // One entry per term in written order, with 1 where no number is printed, so it can be indexed
    // alongside the terms read from `text`.
    std::vector<std::int64_t> values;
    std::string text;
};

// "2H2+O2=2H2O" gives values {2, 1, 2} and text "H2+O2=H2O". Digits are taken as a coefficient
// only at the start of a term; later ones are subscripts or charges and stay in the text.
Coefficients SplitCoefficients(const std::string& written)
{
    Coefficients split;
    bool termStart = true;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        if (termStart) {
            std::int64_t value = 0;
            while (i < written.size() && written[i] >= '0' && written[i] <= '9')
                value = value * 10 + (written[i++] - '0');
            split.values.push_back(value == 0 ? 1 : value);
            termStart = false;
            // Steps back so that the loop's increment lands on the first character after the
            // digits. With no digits at index 0 this wraps, and the unsigned increment brings it
            // back to 0.
            --i;
            continue;
        }
        std::size_t before = i;
        // Looks back over digits for a '^'. In "Cu^2++2e^-" the first '+' reaches it past the 2
        // and belongs to the charge; the second stops at once on the '+' before it and separates
        // terms.
        while (before > 0 && written[before - 1] >= '0' && written[before - 1] <= '9')
            --before;
        const bool chargeSign = (c == '+' || c == '-') && before > 0 && written[before - 1] == '^';
        split.text += c;
        termStart = c == '=' || ((c == '+' || c == '-') && !chargeSign);
    }
    return split;
}

// What is wrong with one electrode's equation, or "".
std::string CheckElectrode(const std::string& written, bool oxidation, std::int64_t electrons)
{
    const Coefficients split = SplitCoefficients(written);
    const ReadEquation read = ReadEquationText(split.text);
    // The two readings must agree on the number of terms before the loops below index
    // `split.values` by the reader's terms.
    if (!read.valid || read.terms.size() != split.values.size())
        return "electrode '" + written + "' does not read: " + read.problem;
    const std::vector<std::vector<std::int64_t>> conserved = read.Conserved();
    // Each column is one conserved quantity; reactants add and products subtract, so a balanced
    // column sums to zero.
    for (std::size_t column = 0; !conserved.empty() && column < conserved.front().size(); ++column) {
        std::int64_t sum = 0;
        for (std::size_t t = 0; t < conserved.size(); ++t)
            sum += (static_cast<int>(t) < read.reactants ? 1 : -1) * split.values[t] * conserved[t][column];
        if (sum != 0)
            return "electrode '" + written + "' is not balanced";
    }
    std::int64_t given = 0;   // electrons given off: a loss, or an electron among the products
    for (std::size_t t = 0; t < read.terms.size(); ++t)
        if (read.terms[t] == "e^-")
            given += (read.losses[t] || static_cast<int>(t) >= read.reactants ? 1 : -1) * split.values[t];
    // The sign tells the electrodes apart. "Cu^2++2e^-=Cu" has its electrons among the reactants
    // and gives -2, which fits a reduction with 2 electrons and would fail as an oxidation.
    if (given != (oxidation ? electrons : -electrons))
        return "electrode '" + written + "' does not carry " + std::to_string(electrons) + " electrons";
    return "";
}

}   // namespace

std::string CheckCell(const korvel::CellEquations& cell)
{
    if (cell.electrons <= 0)
        return "no electrons";
    // The pairs hold pointers, so the texts are not copied into the list, and the flag travels
    // with its own equation.
    for (const auto& [written, oxidation] : {std::pair{&cell.oxidation.text, true}, std::pair{&cell.reduction.text, false}})
        if (const std::string failure = CheckElectrode(*written, oxidation, cell.electrons); !failure.empty())
            return failure;
    if (const std::string failure = CheckAnalysis(*cell.overall); !failure.empty())
        return "overall: " + failure;
    const korvel::EquationAnalysis analysis = korvel::AnalyseEquation(*cell.overall);
    // An undecided transfer has no number to compare, so it is passed over here.
    if (analysis.analysed && analysis.transfer.decided && analysis.transfer.transferred != Fraction(cell.electrons))
        return "the overall equation transfers " + analysis.transfer.transferred.Text() + " electrons, the electrodes "
               + std::to_string(cell.electrons);
    return "";
}

std::string CheckAnalysis(const CChemEquation& chem)
{
    const korvel::EquationAnalysis analysis = korvel::AnalyseEquation(chem);
    // An equation the analysis declines makes no claims to test, and counts as passing.
    if (!analysis.analysed)
        return "";
    const korvel::ElectronTransfer& transfer = analysis.transfer;
    // The loop below uses one index for both lists, so their lengths must match first.
    if (transfer.states.size() != analysis.terms.size())
        return "states for " + std::to_string(transfer.states.size()) + " of " + std::to_string(analysis.terms.size())
               + " terms";

    Fraction givenOff = 0;   // electrons written in the equation, as products
    bool halfReaction = false;
    for (std::size_t t = 0; t < analysis.terms.size(); ++t) {
        const korvel::EquationTerm& term = analysis.terms[t];
        // Electron terms go into `givenOff`, positive as products and negative as reactants, and
        // skip the sum of states.
        if (korvel::ReadFormula(term.text).electron) {
            halfReaction = true;
            givenOff += Fraction(term.product ? term.coefficient : -term.coefficient);
            continue;
        }
        const std::vector<korvel::SiteState>& sites = transfer.states[t];
        // One undecided site leaves the sum incomplete, so the whole term is skipped.
        if (!korvel::AllDecided(sites))
            continue;
        Fraction sum = 0;
        for (const korvel::SiteState& site : sites)
            sum += site.state * Fraction(site.atoms);
        // For H2O with states +1 and -2 the sum is 2*1 + 1*(-2) = 0, its charge. A sum that is not
        // valid is skipped, not reported.
        if (sum.IsValid() && sum != Fraction(term.charge))
            return "the states of " + std::string(term.text) + " add up to " + sum.Text() + ", not its charge "
                   + std::to_string(term.charge);
    }
    for (const korvel::StateChange& change : transfer.changes) {
        const Fraction electrons = Fraction(change.atoms) * change.electronsPerAtom;
        if (electrons.IsValid() && change.electrons.IsValid() && electrons != change.electrons)
            return "the electrons of " + std::string(change.element.Text()) + " are not its atoms times its step";
    }
    if (!transfer.decided)
        return "";
    const Fraction net = transfer.lost - transfer.gained;
    // Zn=Zn^2++2e^- loses 2, gains 0 and gives off 2. With no electron term the right side is 0,
    // so losses and gains must be equal.
    if (net.IsValid() && givenOff.IsValid() && net != givenOff)
        return "electrons lost " + transfer.lost.Text() + ", gained " + transfer.gained.Text() + ", given off "
               + givenOff.Text();
    // Half-reactions are exempt, since there the losses and gains differ by the written electrons.
    if (!halfReaction && transfer.transferred != transfer.lost)
        return "转移电子数 " + transfer.transferred.Text() + " is not the electrons lost " + transfer.lost.Text();

    for (korvel::BridgeKind kind : {korvel::BridgeKind::Double, korvel::BridgeKind::Single}) {
        const korvel::Bridge bridge = korvel::LayoutBridge(chem, transfer, kind);
        // A layout that was not drawn has no picture to measure and is no failure.
        if (bridge.status != korvel::BridgeStatus::Drawn)
            continue;
        std::string failure = CheckPicture(bridge.drawing);
        if (!failure.empty())
            return (kind == korvel::BridgeKind::Double ? "双线桥: " : "单线桥: ") + failure;
    }
    return "";
}

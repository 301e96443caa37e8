#include "analysis_check.h"

#include <cstddef>
#include <vector>

#include "draw/bridgelayout.h"
#include "balance/chemequation.h"
#include "explain/equationanalysis.h"
#include "chemistry/formulareader.h"

namespace {

using korvel::Fraction;

bool Within(const korvel::DrawList& list, double x, double y)
{
    // A hair of slack for the rounding of glyph edges.
    constexpr double kSlack = 0.01;
    return x >= -kSlack && y >= -kSlack && x <= list.width + kSlack && y <= list.height + kSlack;
}

std::string CheckPicture(const korvel::DrawList& list)
{
    for (const korvel::DrawText& text : list.texts) {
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

}  // namespace

std::string CheckAnalysis(const CChemEquation& chem)
{
    const korvel::EquationAnalysis analysis = korvel::AnalyseEquation(chem);
    if (!analysis.analysed)
        return "";
    const korvel::ElectronTransfer& transfer = analysis.transfer;
    if (transfer.states.size() != analysis.terms.size())
        return "states for " + std::to_string(transfer.states.size()) + " of " +
               std::to_string(analysis.terms.size()) + " terms";

    Fraction givenOff = 0;   // electrons written in the equation, as products
    bool halfReaction = false;
    for (std::size_t t = 0; t < analysis.terms.size(); ++t) {
        const korvel::EquationTerm& term = analysis.terms[t];
        if (korvel::ReadFormula(term.text).electron) {
            halfReaction = true;
            givenOff += Fraction(term.product ? term.coefficient : -term.coefficient);
            continue;
        }
        const std::vector<korvel::SiteState>& sites = transfer.states[t];
        if (!korvel::AllDecided(sites))
            continue;
        Fraction sum = 0;
        for (const korvel::SiteState& site : sites)
            sum += site.state * Fraction(site.atoms);
        if (sum.IsValid() && sum != Fraction(term.charge))
            return "the states of " + std::string(term.text) + " add up to " + sum.Text() + ", not its charge " +
                   std::to_string(term.charge);
    }
    for (const korvel::StateChange& change : transfer.changes) {
        const Fraction electrons = Fraction(change.atoms) * change.electronsPerAtom;
        if (electrons.IsValid() && change.electrons.IsValid() && electrons != change.electrons)
            return "the electrons of " + std::string(change.element.Text()) + " are not its atoms times its step";
    }
    if (!transfer.decided)
        return "";
    const Fraction net = transfer.lost - transfer.gained;
    if (net.IsValid() && givenOff.IsValid() && net != givenOff)
        return "electrons lost " + transfer.lost.Text() + ", gained " + transfer.gained.Text() + ", given off " +
               givenOff.Text();
    if (!halfReaction && transfer.transferred != transfer.lost)
        return "转移电子数 " + transfer.transferred.Text() + " is not the electrons lost " + transfer.lost.Text();

    for (korvel::BridgeKind kind : {korvel::BridgeKind::Double, korvel::BridgeKind::Single}) {
        const korvel::Bridge bridge = korvel::LayoutBridge(chem, transfer, kind);
        if (bridge.status != korvel::BridgeStatus::Drawn)
            continue;
        std::string failure = CheckPicture(bridge.drawing);
        if (!failure.empty())
            return (kind == korvel::BridgeKind::Double ? "双线桥: " : "单线桥: ") + failure;
    }
    return "";
}

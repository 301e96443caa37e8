#include "explain/equationanalysis.h"

#include <algorithm>

#include "balance/balancedterms.h"
#include "explain/balancingsteps.h"
#include "balance/chemequation.h"
#include "chemistry/formulareader.h"
#include "explain/answerformats.h"

namespace korvel {

namespace {

// "K +1，Mn +7，O -2"; where an element has two sites in the formula, the
// ion of each says which ("N -3（NH4^+），N +5（NO3^-）"), and an average says
// so in the same brackets ("C 0（平均）").
std::string StatesLine(std::string_view formula, const std::vector<SiteState>& sites)
{
    std::string line = "   ";
    line.append(formula).append("：");
    for (std::size_t s = 0; s < sites.size(); ++s) {
        const SiteState& site = sites[s];
        if (s > 0)
            line.append("，");
        line.append(site.symbol.Text()).append(" ").append(site.decided ? site.state.SignedText() : "未定");
        const bool twoSites = std::count_if(sites.begin(), sites.end(), [&](const SiteState& other) { return other.symbol == site.symbol; }) > 1;
        std::vector<std::string> notes;
        if (site.ion != nullptr && twoSites) {
            const std::int32_t size = site.ionCharge < 0 ? -site.ionCharge : site.ionCharge;
            notes.push_back(std::string(site.ion).append("^").append(size > 1 ? std::to_string(size) : "").append(site.ionCharge < 0 ? "-" : "+"));
        }
        if (site.averaged && site.decided)
            notes.emplace_back("平均");
        for (std::size_t n = 0; n < notes.size(); ++n)
            line.append(n == 0 ? "（" : "，").append(notes[n]).append(n + 1 == notes.size() ? "）" : "");
    }
    return line;
}

// "相对分子质量：H2O 18" for the neutral formulas, "离子的式量：MnO4^- 119" for
// the ions; the electron has neither.
void AddMasses(std::vector<std::string>& lines, const EquationAnalysis& analysis)
{
    for (const bool ions : {false, true}) {
        std::string masses = ions ? "离子的式量：" : "相对分子质量：";
        bool first = true;
        for (std::size_t t = 0; t < analysis.terms.size(); ++t) {
            const EquationTerm& term = analysis.terms[t];
            if (ReadFormula(term.text).electron || !analysis.massTenths[t] || (term.charge != 0) != ions)
                continue;
            masses.append(first ? "" : "，").append(term.text).append(" ").append(MassText(*analysis.massTenths[t]));
            first = false;
        }
        if (!first)
            lines.push_back(masses);
    }
}

void AddBalancesNote(std::vector<std::string>& lines, const CChemEquation& chem)
{
    const int balances = chem.IndependentBalances();
    if (balances < 2)
        return;
    const std::string count = std::to_string(balances);
    if (chem.Stats().source == ResultSource::Redox)
        lines.push_back("原子守恒允许 " + count + " 组独立的配平；两边都有的化合价保持不变（旁观者），由此得到唯一答案");
    else
        lines.push_back("原子守恒允许 " + count + " 组独立的配平，以上是其中一组；各物质的比例取决于反应条件");
}

}  // namespace

EquationAnalysis AnalyseEquation(const CChemEquation& chem)
{
    EquationAnalysis analysis;
    analysis.terms = BalancedTerms(chem);
    if (analysis.terms.empty())
        return analysis;
    analysis.analysed = true;
    analysis.transfer = AnalyseElectronTransfer(analysis.terms);
    for (const EquationTerm& term : analysis.terms)
        analysis.massTenths.push_back(FormulaMassTenths(ReadFormula(term.text)));
    analysis.massRatio = EquationMassRatio(analysis.terms);

    std::vector<std::string>& lines = analysis.explanation;
    lines.push_back("化合价：");
    for (std::size_t t = 0; t < analysis.terms.size(); ++t)
        if (!analysis.transfer.states[t].empty())
            lines.push_back(StatesLine(analysis.terms[t].text, analysis.transfer.states[t]));
    lines.push_back("电子转移：");
    for (std::string& line : TransferSummary(analysis.terms, analysis.transfer))
        lines.push_back("   " + line);
    lines.push_back("配平步骤：");
    for (std::string& line : BalancingSteps(analysis.terms, analysis.transfer))
        lines.push_back(std::move(line));
    AddBalancesNote(lines, chem);
    AddMasses(lines, analysis);
    if (analysis.massRatio)
        lines.push_back("质量比：" + MassRatioText(*analysis.massRatio));
    // One notation in all of it: the charges raised, as in the completion's "8H⁺".
    for (std::string& line : lines)
        line = RaisedCharges(line);
    return analysis;
}

}  // namespace korvel

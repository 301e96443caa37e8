#include "explain/equationanalysis.h"

#include "balance/balancedterms.h"
#include "explain/balancingsteps.h"
#include "explain/severalbalances.h"
#include "balance/chemequation.h"
#include "chemistry/formulareader.h"

namespace korvel {

namespace {

// "K +1，Mn +7，O -2"; a site of a polyatomic ion says which: "N -3（NH4）".
std::string StatesLine(std::string_view formula, const std::vector<SiteState>& sites)
{
    std::string line = "   ";
    line.append(formula).append("：");
    for (std::size_t s = 0; s < sites.size(); ++s) {
        const SiteState& site = sites[s];
        if (s > 0)
            line.append("，");
        line.append(site.symbol.Text()).append(" ").append(site.decided ? site.state.SignedText() : "未定");
        if (site.ion != nullptr)
            line.append("（").append(site.ion).append("）");
        if (site.averaged && site.decided)
            line.append("（平均）");
    }
    return line;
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
    for (std::string& line : IndependentReactionLines(chem))
        lines.push_back(std::move(line));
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
    std::string masses = "相对分子质量：";
    bool first = true;
    for (std::size_t t = 0; t < analysis.terms.size(); ++t) {
        if (ReadFormula(analysis.terms[t].text).electron || !analysis.massTenths[t])
            continue;
        masses.append(first ? "" : "，").append(analysis.terms[t].text).append(" ").append(MassText(*analysis.massTenths[t]));
        first = false;
    }
    lines.push_back(masses);
    if (analysis.massRatio)
        lines.push_back("质量比：" + MassRatioText(*analysis.massRatio));
    return analysis;
}

}  // namespace korvel

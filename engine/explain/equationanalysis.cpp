#include "explain/equationanalysis.h"

#include <algorithm>

#include "balance/balancedterms.h"
#include "explain/balancingsteps.h"
#include "balance/chemequation.h"
#include "chemistry/formulareader.h"

namespace korvel {

namespace {

// Whether a site's state is an average over atoms that may differ: of
// several carbons of an organic compound, a metal's fraction (Fe3O4), any
// other fraction (Na2S4O6 +5/2), but superoxide's -1/2, whose atoms are alike.
bool ShownAsAverage(const SiteState& site)
{
    if (!site.decided)
        return false;
    if (!site.state.IsInteger())
        return !(site.symbol == ElementSymbol("O") && site.state == Fraction(-1, 2));
    return site.averaged && site.atoms > 1;
}

// Whether the sites of one element in a term are not all told apart by the
// ions they sit in, so that each needs its count (CrO5: 1 个 O 为 -2，4 个 O 为 -1).
bool NeedsCounts(const std::vector<SiteState>& sites, const SiteState& site)
{
    std::vector<const char*> ions;
    for (const SiteState& other : sites) {
        if (other.symbol != site.symbol)
            continue;
        if (std::find(ions.begin(), ions.end(), other.ion) != ions.end())
            return true;
        ions.push_back(other.ion);
    }
    return false;
}

// "K +1，Mn +7，O -2"; a site of a polyatomic ion says which: "N -3（NH4）";
// sites of one element that no ion tells apart are counted, and the
// oxygen of a peroxo bond is named ("4 个 O 为 -1（过氧键）").
std::string StatesLine(std::string_view formula, const std::vector<SiteState>& sites)
{
    std::string line = "   ";
    line.append(formula).append("：");
    const bool oxide = std::any_of(sites.begin(), sites.end(), [](const SiteState& s) {
        return s.symbol == ElementSymbol("O") && s.decided && s.state == Fraction(-2);
    });
    for (std::size_t s = 0; s < sites.size(); ++s) {
        const SiteState& site = sites[s];
        if (s > 0)
            line.append("，");
        const std::string state = site.decided ? site.state.SignedText() : "未定";
        if (NeedsCounts(sites, site))
            line.append(std::to_string(site.atoms)).append(" 个 ").append(site.symbol.Text()).append(" 为 ").append(state);
        else
            line.append(site.symbol.Text()).append(" ").append(state);
        const bool peroxo = oxide && site.symbol == ElementSymbol("O") && site.decided && site.state == Fraction(-1);
        if (site.ion != nullptr)
            line.append("（").append(site.ion).append(peroxo ? "，过氧键）" : "）");
        else if (peroxo)
            line.append("（过氧键）");
        if (ShownAsAverage(site))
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
    if (analysis.massRatio) {
        // Electrons have no mass to speak of: the ratio is of the substances.
        MassRatio substances;
        for (std::size_t t = 0; t < analysis.terms.size(); ++t) {
            if (ReadFormula(analysis.terms[t].text).electron)
                continue;
            substances.tenths.push_back(analysis.massRatio->tenths[t]);
            substances.lowest.push_back(analysis.massRatio->lowest[t]);
        }
        lines.push_back("质量比：" + MassRatioText(substances));
    }
    return analysis;
}

}  // namespace korvel

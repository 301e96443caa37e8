#include "explain/equationanalysis.h"

#include <algorithm>
#include <string_view>

#include "balance/balancedterms.h"
#include "explain/balancingsteps.h"
#include "explain/severalbalances.h"
#include "balance/chemequation.h"
#include "balance/wordequation.h"
#include "chemistry/formulareader.h"
#include "explain/answerformats.h"
#include "chemistry/namingrules.h"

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

// "KMnO4（高锰酸钾）：K +1，Mn +7，O -2", the name where the names table or
// the naming rules give one; where an element has two sites in the formula, the
// ion of each says which ("N -3（NH4^+），N +5（NO3^-）"); sites of one
// element that no ion tells apart are counted, the oxygen of a peroxo bond
// is named ("4 个 O 为 -1（过氧键）"), and an average says so, all in one
// pair of brackets ("C 0（平均）").
std::string StatesLine(std::string_view formula, const std::vector<SiteState>& sites)
{
    std::string line = "   ";
    line.append(formula);
    if (const auto names = NamesOfFormula(formula))
        line.append("（").append(names->name).append("）");
    line.append("：");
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
        const bool twoSites = std::count_if(sites.begin(), sites.end(),
                                            [&](const SiteState& other) { return other.symbol == site.symbol; })
                              > 1;
        std::vector<std::string> notes;
        if (site.ion != nullptr && twoSites && !NeedsCounts(sites, site)) {
            const std::int32_t size = site.ionCharge < 0 ? -site.ionCharge : site.ionCharge;
            notes.push_back(std::string(site.ion)
                                .append("^")
                                .append(size > 1 ? std::to_string(size) : "")
                                .append(site.ionCharge < 0 ? "-" : "+"));
        }
        if (peroxo)
            notes.emplace_back("过氧键");
        if (ShownAsAverage(site))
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

// The formula each name typed in place of one was read as, each name once:
// a 俗名 in particular says which substance it took.
void AddNamesRead(std::vector<std::string>& lines, const CWordEquation& words)
{
    std::string line = "名称与化学式：";
    std::vector<std::string_view> listed;
    for (int k = 0; k < words.Count(); ++k) {
        const CWordEquation::TakenName& taken = words.Taken(k);
        if (std::find(listed.begin(), listed.end(), taken.name) != listed.end())
            continue;
        line.append(listed.empty() ? "" : "，").append(taken.name).append(" ").append(taken.formula);
        listed.push_back(taken.name);
    }
    if (!listed.empty())
        lines.push_back(line);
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

}   // namespace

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
    AddNamesRead(lines, chem.Words());
    lines.push_back("化合价：");
    for (std::size_t t = 0; t < analysis.terms.size(); ++t)
        if (!analysis.transfer.states[t].empty())
            lines.push_back(StatesLine(analysis.terms[t].text, analysis.transfer.states[t]));
    lines.push_back("电子转移：");
    for (std::string& line : TransferSummary(analysis.terms, analysis.transfer))
        lines.push_back("   " + line);
    analysis.reaction = ClassifyReaction(chem, analysis.transfer.IsRedox());
    if (std::string line = ReactionClassLine(analysis.reaction); !line.empty())
        lines.push_back(std::move(line));
    lines.push_back("配平步骤：");
    for (std::string& line : BalancingSteps(analysis.terms, analysis.transfer))
        lines.push_back(std::move(line));
    AddBalancesNote(lines, chem);
    AddMasses(lines, analysis);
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
    // One notation in all of it: the charges raised, as in the completion's "8H⁺".
    for (std::string& line : lines)
        line = RaisedCharges(line);
    return analysis;
}

}   // namespace korvel

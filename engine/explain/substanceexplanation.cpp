#include "explain/substanceexplanation.h"

#include <memory>

#include "balance/chemequation.h"
#include "chemistry/elementfacts.h"
#include "chemistry/formulamass.h"
#include "chemistry/ionizationequation.h"
#include "chemistry/namingrules.h"
#include "chemistry/substancefacts.h"
#include "chemistry/substancenames.h"
#include "core/errorcodes.h"
#include "explain/answerformats.h"
#include "explain/equationanalysis.h"
#include "text/typedtext.h"

namespace korvel {

namespace {

struct ElementMass {
    ElementSymbol element;
    std::int64_t atoms = 0;
    std::int64_t massTenths = 0;   // of one atom
};

// The elements in the order they are first written, each with all its atoms.
std::vector<ElementMass> ElementMasses(const Formula& formula)
{
    std::vector<ElementMass> elements;
    for (const FormulaPart& part : formula.parts) {
        if (part.IsGroup())
            continue;
        ElementMass* found = nullptr;
        for (ElementMass& element : elements)
            if (element.element == part.symbol)
                found = &element;
        if (found == nullptr) {
            const ElementFacts* facts = FindElement(part.symbol.Text());
            elements.push_back({part.symbol, 0, facts != nullptr ? facts->massTenths : 0});
            found = &elements.back();
        }
        found->atoms += part.atoms;
    }
    return elements;
}

// "Mr(NH4NO3)=14×2+1×4+16×3=80"
std::string MassSumLine(std::string_view formula, const std::vector<ElementMass>& elements, std::int64_t totalTenths)
{
    std::string sum;
    for (const ElementMass& element : elements) {
        sum.append(sum.empty() ? "" : "+").append(MassText(element.massTenths));
        if (element.atoms > 1)
            sum.append("×").append(std::to_string(element.atoms));
    }
    std::string line = "相对分子质量：Mr(";
    line.append(formula).append(")=").append(sum);
    // One element once: the sum is its mass already.
    if (elements.size() > 1 || elements.front().atoms > 1)
        line.append("=").append(MassText(totalTenths));
    return line;
}

// A share in tenths of a percent, rounded half up, as "35.0".
std::string PercentText(std::int64_t partTenths, std::int64_t totalTenths)
{
    const std::int64_t permille = (2 * partTenths * 1000 + totalTenths) / (2 * totalTenths);
    return std::to_string(permille / 10) + "." + std::to_string(permille % 10);
}

// Compounds of carbon and hydrogen, but carbonic acid and the carbonates
// and cyanides, which textbooks count among the inorganic ones.
bool IsOrganic(const Formula& formula, const SubstanceFacts& facts)
{
    if (facts.kind == SubstanceKind::Organic)
        return true;
    bool carbon = false;
    bool hydrogen = false;
    for (const FormulaPart& part : formula.parts) {
        carbon = carbon || part.symbol == ElementSymbol("C");
        hydrogen = hydrogen || part.symbol == ElementSymbol("H");
    }
    // The salts of carbonic and hydrocyanic acid stay inorganic; those of
    // an organic acid (CH3COONa) do not.
    bool inorganicCarbon = false;
    for (const IonCount& ion : facts.ions)
        inorganicCarbon = inorganicCarbon || ion.ion.formula == "CO3" || ion.ion.formula == "HCO3"
                          || ion.ion.formula == "CN";
    return carbon && hydrogen && facts.kind != SubstanceKind::Water && !inorganicCarbon;
}

// The formula before a hydrate's dot ("·" as the reading writes it).
std::string_view Anhydrous(std::string_view formula) { return formula.substr(0, formula.find("\u00B7")); }

std::string KindOf(std::string_view formula, const Formula& read)
{
    if (read.charge != 0)
        return "离子";
    // A hydrate is of the kind of the substance it holds water with;
    // 一水合氨 is known whole.
    SubstanceFacts facts = DescribeSubstance(formula);
    const std::string_view anhydrous = Anhydrous(formula);
    if (facts.kind == SubstanceKind::Unknown)
        facts = DescribeSubstance(anhydrous);
    if (IsOrganic(ReadFormula(anhydrous), facts))
        return "有机物";
    switch (facts.kind) {
    case SubstanceKind::Water:
    case SubstanceKind::Oxide: return "氧化物";
    case SubstanceKind::Element: return "单质";
    case SubstanceKind::StrongAcid:
    case SubstanceKind::WeakAcid: return "酸";
    case SubstanceKind::StrongBase:
    case SubstanceKind::WeakBase: return "碱";
    case SubstanceKind::Salt: return "盐";
    case SubstanceKind::Organic:
    case SubstanceKind::Unknown: break;
    }
    return "";
}

// A name of the table that stands for a mixture, typed alone.
bool RefusedAsMixture(std::string_view typed, SubstanceExplanation& explained)
{
    std::size_t begin = 0;
    std::size_t end = typed.size();
    while (begin < end && typed[begin] == ' ')
        ++begin;
    while (end > begin && typed[end - 1] == ' ')
        --end;
    const SubstanceName* entry = FindSubstanceByName(typed.substr(begin, end - begin));
    if (entry == nullptr || entry->kind != NameKind::Mixture)
        return false;
    explained.error = kErrMixture;
    explained.at = static_cast<int>(begin) + 1;
    explained.length = CharacterCount(typed.data() + begin, typed.data() + end);
    for (std::string_view component : FormulaSpellings(*entry))
        explained.reason.append(explained.reason.empty() ? "主要成分：" : "、").append(component);
    return true;
}

}   // namespace

SubstanceExplanation ExplainSubstance(std::string_view typed)
{
    SubstanceExplanation explained;
    if (RefusedAsMixture(typed, explained))
        return explained;
    explained.error = kErrNotEquation;
    const std::string text(typed);
    // Refused as an equation for having no sign: then read as one, the
    // substance on both sides, by the same reading as every equation.
    auto alone = std::make_unique<CChemEquation>();
    alone->SetEquation(text.c_str());
    alone->Balance();
    if (alone->m_error != kErrNotEquation)
        return explained;
    auto both = std::make_unique<CChemEquation>();
    both->SetEquation((text + "=" + text).c_str());
    both->Balance();
    if (both->m_error != 0 || both->TermCount() != 2)
        return explained;
    const Formula read = ReadFormula(both->TermText(0));
    const std::vector<ElementMass> elements = ElementMasses(read);
    const std::optional<std::int64_t> mass = FormulaMassTenths(read);
    if (elements.empty() || !mass || *mass == 0)
        return explained;
    for (const ElementMass& element : elements)
        if (element.massTenths == 0)
            return explained;
    const EquationAnalysis analysis = AnalyseEquation(*both);
    if (!analysis.analysed)
        return explained;

    explained.error = 0;
    explained.formula = both->TermText(0);
    explained.massTenths = *mass;
    explained.states = analysis.transfer.states[0];
    explained.kind = KindOf(explained.formula, read);
    if (const auto names = NamesOfFormula(explained.formula)) {
        explained.name = names->name;
        explained.otherNames = names->otherNames;
    }
    for (const ElementMass& element : elements)
        explained.fractions.push_back({element.element, PercentText(element.massTenths * element.atoms, *mass)});

    std::vector<std::string>& lines = explained.lines;
    // The names read and the 化合价 as the equation's 讲解 writes them: its
    // lines up to the first term's states.
    for (const std::string& line : analysis.explanation) {
        lines.push_back(line);
        if (line.starts_with("   "))
            break;
    }
    const std::size_t statesAt = lines.size() - 2;
    std::vector<std::string> about;
    if (!explained.name.empty()) {
        std::string line = "名称：" + explained.name;
        const SubstanceName* entry = FindSubstanceByFormula(explained.formula);
        const std::vector<std::string_view> common = entry != nullptr ? OtherNames(*entry) : std::vector<std::string_view>();
        // The 俗名 first, then the names of the substance's forms (金刚石, 盐酸).
        for (std::size_t k = 0; k < explained.otherNames.size(); ++k)
            line.append(k == common.size() ? "，其他名称：" : k == 0 ? "，俗名：" : "、").append(explained.otherNames[k]);
        about.push_back(line);
    }
    if (!explained.kind.empty())
        about.push_back("类别：" + explained.kind);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(statesAt), about.begin(), about.end());
    lines.push_back(RaisedCharges(MassSumLine(explained.formula, elements, *mass)));
    std::string fractions = "质量分数：";
    for (std::size_t k = 0; k < explained.fractions.size(); ++k)
        fractions.append(k == 0 ? "" : "，")
            .append(explained.fractions[k].element.Text())
            .append(" ")
            .append(explained.fractions[k].percent)
            .append("%");
    lines.push_back(fractions);
    // A hydrate dissolves as the salt it holds: 胆矾 as CuSO4; 一水合氨 is known whole.
    Ionization ionization = IonizationEquation(explained.formula);
    if (ionization.error != 0)
        ionization = IonizationEquation(Anhydrous(explained.formula));
    if (ionization.error == 0) {
        lines.push_back("电离方程式：");
        for (const std::string& step : ionization.steps)
            lines.push_back("   " + RaisedCharges(step));
    }
    return explained;
}

}   // namespace korvel

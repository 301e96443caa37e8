#include "explain/electrodecell.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <span>
#include <vector>

#include "chemistry/electrolyteions.h"
#include "explain/equationanalysis.h"

namespace korvel {

namespace {

// A reactant of the cell as typed: its formula and whether "(l)" (a melt) followed it.
struct CellTerm {
    std::string formula;
    bool molten = false;
};

// Whether the '+' at `at` is a charge's sign: after "^", "^2" or inside braces.
bool ChargeSignAt(std::string_view text, std::size_t at)
{
    std::size_t before = at;
    while (before > 0 && text[before - 1] >= '0' && text[before - 1] <= '9')
        --before;
    return before > 0 && (text[before - 1] == '^' || text[before - 1] == '{');
}

// The reactants of `typed`: the text before the reaction sign, or all of it.
std::vector<CellTerm> ReadReactants(std::string_view typed, bool& whole)
{
    const std::size_t sign = typed.find('=');
    whole = sign != std::string_view::npos;
    const std::string_view side = typed.substr(0, sign);
    std::vector<CellTerm> terms;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= side.size(); ++at) {
        if (at < side.size() && (side[at] != '+' || ChargeSignAt(side, at)))
            continue;
        std::string formula(side.substr(start, at - start));
        formula.erase(0, formula.find_first_not_of("0123456789"));   // a coefficient typed in the reaction
        CellTerm term;
        for (const std::string_view state : {"(l)", "(aq)", "(s)", "(g)"})
            if (formula.ends_with(state)) {
                term.molten = state == "(l)";
                formula.resize(formula.size() - state.size());
            }
        term.formula = formula;
        terms.push_back(std::move(term));
        start = at + 1;
    }
    return terms;
}

// Whether the engine reads `formula` as one term: "X=X" balances.
bool ReadsAsTerm(const std::string& formula)
{
    if (formula.empty() || formula.find('=') != std::string::npos)
        return false;
    CChemEquation chem;
    chem.SetEquation((formula + "=" + formula).c_str());
    chem.Balance();
    return chem.m_error == 0 && chem.TermCount() == 2;
}

bool Holds(const std::vector<CellTerm>& terms, std::string_view formula)
{
    return std::any_of(terms.begin(), terms.end(), [formula](const CellTerm& t) { return t.formula == formula; });
}

// The electrons of a balanced half-reaction; 0 when it has none or was refused.
std::int64_t ElectronsOf(const CChemEquation& chem)
{
    if (chem.m_error == 0)
        for (int t = 0; t < chem.TermCount(); ++t)
            if (std::string_view(chem.TermText(t)) == "e^-")
                return std::stoll(std::string(chem.Coefficient(t)));
    return 0;
}

CellElectrode BalanceElectrode(const std::string& skeleton, Medium medium)
{
    return {BalanceInMedium(skeleton.c_str(), medium == Medium::None ? Medium::Acidic : medium).chem, 1, {}};
}

// The terms of an electrode with its coefficients times its factor.
struct ScaledTerms {
    std::vector<AnswerTerm> terms;
    std::vector<std::string> digits;
};

ScaledTerms Scale(const CellElectrode& electrode)
{
    const CChemEquation& chem = *electrode.chem;
    ScaledTerms scaled;
    for (int t = 0; t < chem.TermCount(); ++t)
        scaled.digits.push_back(std::to_string(std::stoll(std::string(chem.Coefficient(t))) * electrode.factor));
    for (int t = 0; t < chem.TermCount(); ++t)
        scaled.terms.push_back(
            {chem.TermText(t), chem.TermSuffix(t), scaled.digits[static_cast<std::size_t>(t)], chem.TermIsLoss(t), {}});
    return scaled;
}

// A species of the overall equation summed from the electrodes.
struct Species {
    std::string formula;
    std::string suffix;
    std::int64_t count = 0;   // positive on the left, negative on the right
};

void AddSpecies(std::vector<Species>& all, std::string_view formula, std::string_view suffix, std::int64_t count)
{
    auto found = std::find_if(all.begin(), all.end(), [formula](const Species& s) { return s.formula == formula; });
    if (found == all.end())
        all.push_back({std::string(formula), std::string(suffix), count});
    else
        found->count += count;
}

// The overall equation of a galvanic cell: the two electrodes added, the
// electrons and what stands on both sides cancelled, H^+ and OH^- on one
// side joined into water. The electrodes' first species lead their sides.
std::string SumOfElectrodes(const CChemEquation& negative, const CChemEquation& positive, std::int64_t negativeFactor,
                            std::int64_t positiveFactor)
{
    std::vector<Species> all;
    std::vector<std::string> leaders[2];
    for (const auto& [chem, factor] : {std::pair{&negative, negativeFactor}, std::pair{&positive, positiveFactor}}) {
        for (int t = 0; t < chem->TermCount(); ++t) {
            const std::string_view formula = chem->TermText(t);
            if (formula == "e^-")
                continue;
            const bool left = t < chem->Reactants();
            const std::int64_t count = std::stoll(std::string(chem->Coefficient(t))) * factor;
            AddSpecies(all, formula, chem->TermSuffix(t), left ? count : -count);
            if (t == 0 || t == chem->Reactants())
                leaders[left ? 0 : 1].emplace_back(formula);
        }
    }
    AddSpecies(all, "H^+", "", 0);
    AddSpecies(all, "OH^-", "", 0);
    AddSpecies(all, "H2O", "", 0);
    const auto countOf = [&all](std::string_view formula) {
        return std::find_if(all.begin(), all.end(), [formula](const Species& s) { return s.formula == formula; });
    };
    const std::int64_t acid = countOf("H^+")->count;
    const std::int64_t base = countOf("OH^-")->count;
    if (acid != 0 && base != 0 && (acid > 0) == (base > 0)) {
        const std::int64_t water = acid > 0 ? std::min(acid, base) : std::max(acid, base);
        countOf("H^+")->count -= water;
        countOf("OH^-")->count -= water;
        countOf("H2O")->count += water;
    }
    // The electrodes' leading species first on their sides, the rest as they came.
    const auto rank = [&leaders](const Species& s) {
        const std::vector<std::string>& side = leaders[s.count > 0 ? 0 : 1];
        return std::find(side.begin(), side.end(), s.formula) - side.begin();
    };
    std::stable_sort(all.begin(), all.end(), [&rank](const Species& a, const Species& b) { return rank(a) < rank(b); });
    std::string sides[2];
    for (const Species& s : all) {
        if (s.count == 0)
            continue;
        std::string& text = sides[s.count > 0 ? 0 : 1];
        text.append(text.empty() ? "" : "+").append(s.formula).append(s.count > 0 ? "" : s.suffix);
    }
    return sides[0] + "=" + sides[1];
}

std::unique_ptr<CChemEquation> Refused(int code)
{
    auto chem = std::make_unique<CChemEquation>();
    chem->m_error = code;
    return chem;
}

// Both electrodes with the same electrons, and the overall equation balanced.
void Complete(CellEquations& cell, CellElectrode oxidation, CellElectrode reduction, const std::string& overall,
              Medium medium, int refusal)
{
    const std::int64_t lost = ElectronsOf(*oxidation.chem);
    const std::int64_t gained = ElectronsOf(*reduction.chem);
    if (lost <= 0 || gained <= 0) {
        cell.overall = Refused(refusal);
        return;
    }
    cell.electrons = std::lcm(lost, gained);
    oxidation.factor = cell.electrons / lost;
    reduction.factor = cell.electrons / gained;
    oxidation.text = FormatElectrode(oxidation, AnswerFormat::Text);
    reduction.text = FormatElectrode(reduction, AnswerFormat::Text);
    const std::string text = overall.empty()
                                 ? SumOfElectrodes(*oxidation.chem, *reduction.chem, oxidation.factor, reduction.factor)
                                 : overall;
    cell.overall = BalanceInMedium(text.c_str(), medium).chem;
    // A reaction typed whole must be the one the electrodes add up to (H2+O2=H*O is not).
    if (cell.overall->m_error == 0) {
        const EquationAnalysis analysis = AnalyseEquation(*cell.overall);
        if (!analysis.analysed || !analysis.transfer.decided || analysis.transfer.transferred != Fraction(cell.electrons)) {
            cell.overall = Refused(refusal);
            return;
        }
    }
    cell.oxidation = std::move(oxidation);
    cell.reduction = std::move(reduction);
}

// ---- 原电池 -------------------------------------------------------------------

// A fuel and what it gives in acid (or neutral solution) and in base.
struct Fuel {
    const char* formula;
    const char* acidic;
    const char* basic;
};

// clang-format off
constexpr Fuel kFuels[] = {
    {"H2", "H^+", "H2O"},        {"CH4", "CO2", "CO3^2-"},   {"CH3OH", "CO2", "CO3^2-"},
    {"C2H5OH", "CO2", "CO3^2-"}, {"CO", "CO2", "CO3^2-"},    {"N2H4", "N2", "N2"},
};
// clang-format on

// 金属活动性顺序 with the ion each metal gives at a negative electrode.
struct Metal {
    const char* symbol;
    std::int32_t charge;
};

constexpr Metal kActivity[] = {{"K", 1},  {"Ca", 2}, {"Na", 1}, {"Mg", 2}, {"Al", 3}, {"Zn", 2}, {"Fe", 2},
                               {"Sn", 2}, {"Pb", 2}, {"H", 1},  {"Cu", 2}, {"Hg", 2}, {"Ag", 1}};

int ActivityOf(std::string_view symbol)
{
    for (std::size_t i = 0; i < std::size(kActivity); ++i)
        if (symbol == kActivity[i].symbol)
            return static_cast<int>(i);
    return -1;
}

// What a cation gives at a positive electrode or a cathode: Fe^3+ goes to
// Fe^2+, H^+ to hydrogen, another metal ion to its metal.
std::string ReducedSkeleton(const Ion& cation)
{
    if (cation.formula == "Fe" && cation.charge == 3)
        return "Fe^3+=Fe^2+";
    if (cation.formula == "H")
        return "H^+=H2↑";
    return IonText(cation) + "=" + cation.formula;
}

// The cation a term brings to a positive electrode: typed as an ion, or the
// cation of a salt or an acid.
std::optional<Ion> OxidantCation(const std::string& formula)
{
    const std::size_t caret = formula.find('^');
    if (caret != std::string::npos) {
        const std::string charge = formula.substr(caret + 1);
        if (charge.empty() || charge.back() != '+')
            return std::nullopt;
        const int size = charge.size() == 1 ? 1 : std::atoi(charge.c_str());
        return Ion{formula.substr(0, caret), size};
    }
    const std::optional<Electrolyte> salt = SplitElectrolyte(formula);
    if (!salt)
        return std::nullopt;
    return salt->cation;
}

void WriteGalvanic(CellEquations& cell, const std::vector<CellTerm>& terms, const std::string& overall, Medium medium)
{
    const auto refuse = [&cell] { cell.overall = Refused(kErrCellUnknown); };
    if (Holds(terms, "O2")) {
        const Fuel* fuel = nullptr;
        for (const Fuel& known : kFuels)
            if (Holds(terms, known.formula))
                fuel = &known;
        if (fuel == nullptr || medium == Medium::None || terms.size() != 2)
            return refuse();
        const bool basic = medium == Medium::Basic;
        return Complete(
            cell, BalanceElectrode(std::string(fuel->formula) + "=" + (basic ? fuel->basic : fuel->acidic), medium),
            BalanceElectrode(medium == Medium::Acidic ? "O2=H2O" : "O2=OH^-", medium), overall, medium, kErrCellUnknown);
    }
    if (Holds(terms, "Pb") && Holds(terms, "PbO2")) {
        if (medium != Medium::None && medium != Medium::Acidic)
            return refuse();
        // With the acid named, the overall equation in molecules, as textbooks write it.
        const std::string molecules = overall.empty() && Holds(terms, "H2SO4") ? "Pb+PbO2+H2SO4=PbSO4+H2O" : overall;
        return Complete(cell, BalanceElectrode("Pb+SO4^2-=PbSO4", Medium::Acidic),
                        BalanceElectrode("PbO2+SO4^2-=PbSO4", Medium::Acidic), molecules, Medium::Acidic, kErrCellUnknown);
    }
    // A metal and an oxidant: the metal dissolves, the oxidant's cation is reduced.
    if (terms.size() != 2)
        return refuse();
    for (int first = 0; first < 2; ++first) {
        const std::string& metal = terms[static_cast<std::size_t>(first)].formula;
        const int activity = ActivityOf(metal);
        const std::optional<Ion> cation = OxidantCation(terms[static_cast<std::size_t>(1 - first)].formula);
        if (activity < 0 || metal == "H" || !cation)
            continue;
        const bool ferric = cation->formula == "Fe" && cation->charge == 3;
        if (!ferric && ActivityOf(cation->formula) <= activity)
            return refuse();
        const Ion dissolved{metal, kActivity[activity].charge};
        return Complete(cell, BalanceElectrode(metal + "=" + IonText(dissolved), Medium::Acidic),
                        BalanceElectrode(ReducedSkeleton(*cation), Medium::Acidic), overall, medium, kErrCellUnknown);
    }
    refuse();
}

// ---- 电解池 -------------------------------------------------------------------

// 阴极: the cations that discharge from solution before water, in order
// (Ag^+ > Fe^3+ > Cu^2+ > H^+(酸) > Pb^2+ > Sn^2+ > Fe^2+ > Zn^2+); those
// after water (Al^3+, Mg^2+, Na^+, Ca^2+, K^+ ...) never do, but do from a melt.
constexpr Metal kCathodeOrder[] = {{"Ag", 1}, {"Fe", 3}, {"Cu", 2}, {"H", 1}, {"Pb", 2}, {"Sn", 2}, {"Fe", 2}, {"Zn", 2}};
constexpr Metal kAfterWater[] = {{"Al", 3}, {"Mg", 2}, {"Na", 1}, {"Ca", 2}, {"K", 1}, {"Ba", 2}, {"Li", 1}};

// 阳极 with inert electrodes: S^2- > I^- > Br^- > Cl^- > OH^- (water) > 含氧酸根 > F^-.
struct AnodeIon {
    const char* formula;
    const char* skeleton;   // "" for an ion that never discharges from solution
};
constexpr AnodeIon kAnodeOrder[] = {{"S", "S^2-=S"}, {"I", "I^-=I2"}, {"Br", "Br^-=Br2"}, {"Cl", "Cl^-=Cl2↑"}};
constexpr const char* kOxoAnions[] = {"SO4", "NO3", "CO3", "PO4", "ClO4", "F"};

bool InTable(const Ion& cation, std::span<const Metal> table)
{
    return std::any_of(table.begin(), table.end(),
                       [&cation](const Metal& m) { return cation.formula == m.symbol && cation.charge == m.charge; });
}

void WriteElectrolytic(CellEquations& cell, const std::vector<CellTerm>& terms, Medium medium)
{
    const auto refuse = [&cell] { cell.overall = Refused(kErrDischargeUndecided); };
    const bool water = Holds(terms, "H2O");
    const bool molten = std::any_of(terms.begin(), terms.end(), [](const CellTerm& t) { return t.molten; });
    std::vector<const CellTerm*> electrolytes;
    for (const CellTerm& term : terms)
        if (term.formula != "H2O")
            electrolytes.push_back(&term);
    if (electrolytes.size() != 1 || (molten && water))
        return refuse();
    const std::optional<Electrolyte> ions = SplitElectrolyte(electrolytes.front()->formula);
    if (!ions)
        return refuse();
    const Ion& cation = ions->cation;
    const Ion& anion = ions->anion;
    const std::string& formula = electrolytes.front()->formula;
    const bool acid = cation.formula == "H";
    const bool base = anion.formula == "OH";
    if (medium == Medium::None)
        medium = molten ? Medium::None : acid ? Medium::Acidic : base ? Medium::Basic : Medium::Neutral;

    // Which ions discharge; water (or its H^+ and OH^-) where no ion does first.
    const bool cationDischarges = molten ? cation.formula != "H" && cation.formula != "NH4" : InTable(cation, kCathodeOrder);
    if (!cationDischarges && (molten || !InTable(cation, kAfterWater)))
        return refuse();
    const AnodeIon* anodeIon = nullptr;
    for (const AnodeIon& known : kAnodeOrder)
        if (anion.formula == known.formula && anion.charge == (known.formula[0] == 'S' ? -2 : -1))
            anodeIon = &known;
    const bool oxide = molten && anion.formula == "O" && anion.charge == -2;
    const bool oxo = std::any_of(std::begin(kOxoAnions), std::end(kOxoAnions),
                                 [&anion](const char* f) { return anion.formula == f; });
    if (molten ? anodeIon == nullptr && !oxide : anodeIon == nullptr && !oxo && !base)
        return refuse();

    const std::string cathodeSkeleton = cationDischarges           ? ReducedSkeleton(cation)
                                        : medium == Medium::Acidic ? "H^+=H2↑"
                                                                   : "H2O=H2↑";
    const std::string anodeSkeleton = anodeIon != nullptr       ? anodeIon->skeleton
                                      : oxide                   ? "O^2-=O2↑"
                                      : medium == Medium::Basic ? "OH^-=O2↑"
                                                                : "H2O=O2↑";

    // The overall equation in molecules: what the cathode leaves (a base
    // where water is reduced), then what the anode leaves (an acid where
    // water is oxidised).
    const bool waterAtCathode = !cationDischarges || acid;
    const bool waterAtAnode = anodeIon == nullptr && !oxide;
    std::string reactants = formula + (molten ? "(l)" : "");
    std::vector<std::string> products;
    if (waterAtCathode && waterAtAnode) {
        reactants = "H2O";
        products = {"H2↑", "O2↑"};
    } else {
        const std::string cathodeProduct = cation.formula == "H"                          ? "H2↑"
                                           : cation.formula == "Fe" && cation.charge == 3 ? CompoundOf({"Fe", 2}, anion)
                                                                                          : cation.formula;
        const std::string anodeProduct = oxide ? "O2↑" : std::string(anodeSkeleton.substr(anodeSkeleton.find('=') + 1));
        if (waterAtCathode && !acid)
            products = {CompoundOf(cation, {"OH", -1}), "H2↑", anodeProduct};
        else if (waterAtAnode)
            products = {cathodeProduct, "O2↑", CompoundOf({"H", 1}, anion)};
        else
            products = {cathodeProduct, anodeProduct};
        if ((waterAtCathode && !acid) || waterAtAnode)
            reactants += "+H2O";
    }
    std::string overall = reactants + "=通电=";
    for (std::size_t p = 0; p < products.size(); ++p)
        overall += (p == 0 ? "" : "+") + products[p];
    Complete(cell, BalanceElectrode(anodeSkeleton, medium), BalanceElectrode(cathodeSkeleton, medium), overall, Medium::None,
             kErrDischargeUndecided);
}

}   // namespace

bool ParseCellKind(std::string_view name, CellKind& kind)
{
    if (name == "galvanic" || name == "electrolytic") {
        kind = name == "galvanic" ? CellKind::Galvanic : CellKind::Electrolytic;
        return true;
    }
    return false;
}

std::string FormatElectrode(const CellElectrode& electrode, AnswerFormat format)
{
    const ScaledTerms scaled = Scale(electrode);
    const CChemEquation& chem = *electrode.chem;
    const AnswerView view{scaled.terms, chem.Reactants(), chem.Sign()[0] != '\0' ? chem.Sign() : "="};
    return FormatAnswer(view, format);
}

const char* OxidationElectrodeName(CellKind kind) { return kind == CellKind::Galvanic ? "负极" : "阳极"; }
const char* ReductionElectrodeName(CellKind kind) { return kind == CellKind::Galvanic ? "正极" : "阴极"; }

CellEquations WriteCell(const char* typed, CellKind kind, Medium medium)
{
    CellEquations cell;
    cell.kind = kind;
    const std::string text = typed != nullptr ? typed : "";
    bool whole = false;
    const std::vector<CellTerm> terms = ReadReactants(text, whole);
    // Only formulas the engine reads go on to the rules.
    const bool empty = std::any_of(terms.begin(), terms.end(), [](const CellTerm& t) { return !ReadsAsTerm(t.formula); });
    if (kind == CellKind::Galvanic && !empty)
        WriteGalvanic(cell, terms, whole ? text : std::string(), medium);
    else if (kind == CellKind::Electrolytic && !empty && !whole)
        WriteElectrolytic(cell, terms, medium);
    else
        cell.overall = Refused(kind == CellKind::Galvanic ? kErrCellUnknown : kErrDischargeUndecided);
    return cell;
}

}   // namespace korvel

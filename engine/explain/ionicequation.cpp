#include "explain/ionicequation.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <numeric>
#include <string_view>

#include "balance/chemequation.h"
#include "chemistry/formulareader.h"
#include "chemistry/substancefacts.h"
#include "core/errorcodes.h"

namespace korvel {

namespace {

// How one term of the molecular equation goes into the ionic one.
struct TermReading {
    std::string_view formula;
    bool product = false;
    std::int64_t coefficient = 1;
    SubstanceFacts facts;
    bool typedIon = false;
    bool split = false;
    CompoundIons ions;                // when split: one formula unit's ions in solution
    const char* whole = nullptr;      // why it stays whole: "难溶物", "弱电解质", ...
    bool solid = false;               // kept whole as a solid
    bool gas = false;                 // kept whole as a gas
    bool concentrated = false;        // (浓)
    bool markedSolid = false;         // (固), (s), or a suspension: (石灰乳), (浊液)
    bool molten = false;              // (熔融)
    bool solution = false;            // (aq), (溶液), (稀)
};

struct Species {
    std::string formula;
    std::int64_t left = 0;
    std::int64_t right = 0;
    int leftOrder = -1;
    int rightOrder = -1;
    const TermReading* wholeTerm = nullptr;   // the term of a species kept whole
};

bool HasText(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

void ReadAnnotation(TermReading& reading, std::string_view annotation)
{
    if (annotation == "(浓)")
        reading.concentrated = true;
    else if (annotation == "(固)" || annotation == "(s)" || annotation == "(石灰乳)" || annotation == "(浊液)")
        reading.markedSolid = true;
    else if (annotation == "(熔融)")
        reading.molten = true;
    else if (annotation == "(aq)" || annotation == "(溶液)" || annotation == "(稀)")
        reading.solution = true;
}

void KeepWhole(TermReading& reading, const char* why, bool solid)
{
    reading.whole = why;
    reading.solid = solid || reading.markedSolid;
    reading.gas = reading.facts.gas && !reading.solid;
}

// 拆 or not, by the rules of 必修第一册 第一章 第二节.
void DecideSplit(TermReading& reading)
{
    const SubstanceFacts& facts = reading.facts;
    const bool dissolves = Dissolves(facts.solubility);
    switch (facts.kind) {
    case SubstanceKind::StrongAcid:
        if (reading.concentrated && reading.formula == "H2SO4")
            return KeepWhole(reading, "浓硫酸", false);
        reading.split = true;
        break;
    case SubstanceKind::StrongBase:
        if (reading.markedSolid)
            return KeepWhole(reading, "固体", true);
        // 微溶 Ca(OH)2 is split only as a reactant in 澄清石灰水.
        if (!dissolves && (reading.product || facts.solubility != Solubility::Slight))
            return KeepWhole(reading, "微溶物", true);
        reading.split = true;
        break;
    case SubstanceKind::Salt:
        if (reading.markedSolid)
            return KeepWhole(reading, "固体", true);
        if (dissolves) {
            reading.split = true;
            break;
        }
        if (facts.solubility == Solubility::Unknown)
            return KeepWhole(reading, "溶解性不明", false);
        return KeepWhole(reading, facts.solubility == Solubility::Slight ? "微溶物" : "难溶物", true);
    case SubstanceKind::WeakAcid:
    case SubstanceKind::WeakBase: {
        const bool insoluble = !dissolves && facts.solubility != Solubility::Unknown;
        return KeepWhole(reading, insoluble ? "难溶物" : "弱电解质", insoluble);
    }
    case SubstanceKind::Water: return KeepWhole(reading, "水", false);
    case SubstanceKind::Element:
        return KeepWhole(reading, "单质", !facts.gas && reading.formula != "Br2" && reading.formula != "Hg");
    case SubstanceKind::Oxide: return KeepWhole(reading, "氧化物", !facts.gas && reading.formula != "H2O2");
    case SubstanceKind::Organic: return KeepWhole(reading, "有机物", false);
    case SubstanceKind::Unknown: return KeepWhole(reading, facts.gas ? "气体" : "不在物质表中", false);
    }
    if (reading.split)
        for (const IonCount& piece : facts.ions) {
            // HSO4⁻ splits into H⁺ and SO4²⁻ in solution.
            if (StaysWholeInSolution(piece.ion)) {
                reading.ions.push_back(piece);
            } else {
                reading.ions.push_back({{"H", 1}, piece.count});
                reading.ions.push_back({{"SO4", -2}, piece.count});
            }
        }
}

bool Multiply(std::int64_t a, std::int64_t b, std::int64_t& product)
{
    return !__builtin_mul_overflow(a, b, &product);
}

std::string Amount(std::int64_t count, std::string_view formula)
{
    std::string text = count == 1 ? std::string() : std::to_string(count);
    text += formula;
    return text;
}

std::string ChargeText(std::int64_t charge)
{
    return charge > 0 ? "+" + std::to_string(charge) : std::to_string(charge);
}

class IonicWriter {
public:
    explicit IonicWriter(const CChemEquation& chem) : m_chem(chem) {}

    IonicEquation Write()
    {
        m_ionic.sign = m_chem.Sign();
        if (!ReadTerms() || !Refuse(RefusalOfReaction()))
            return m_ionic;
        if (std::none_of(m_terms.begin(), m_terms.end(),
                         [](const TermReading& reading) { return reading.split || reading.typedIon; })) {
            Refuse("各物质都不拆成离子,离子方程式与化学方程式相同");
            return m_ionic;
        }
        if (!Gather())
            return m_ionic;
        const std::string splitLine = SplitLine();
        const std::string removed = Cancel();
        if (m_left == 0 || m_right == 0) {
            Refuse("两边的离子全部抵消,没有发生离子反应");
            return m_ionic;
        }
        Mark();
        m_ionic.text = FormatIonic(m_ionic, AnswerFormat::Text);
        m_ionic.steps = {std::string("写: ") + m_chem.GetResult(), splitLine, removed, CheckLine()};
        return m_ionic;
    }

private:
    bool Refuse(const std::string& reason)
    {
        if (reason.empty())
            return true;
        m_ionic.error = kErrNotIonic;
        m_ionic.reason = reason;
        m_ionic.terms.clear();
        return false;
    }

    bool ReadTerms()
    {
        for (int t = 0; t < m_chem.TermCount(); ++t) {
            TermReading reading;
            reading.formula = m_chem.TermText(t);
            reading.product = t >= m_chem.Reactants();
            const std::string_view coefficient = m_chem.Coefficient(t);
            if (std::from_chars(coefficient.data(), coefficient.data() + coefficient.size(), reading.coefficient).ec !=
                std::errc())
                return Refuse("系数太大");
            for (int k = 0; k < m_chem.TermAnnotationCount(t); ++k)
                ReadAnnotation(reading, m_chem.TermAnnotation(t, k));
            ReadAnnotation(reading, m_chem.TermSuffix(t));
            if (m_chem.TermIsLoss(t) || reading.formula == "e^-")
                return Refuse("含电子的电极反应式不另写离子方程式");
            if (m_chem.Charge(t) != 0) {
                reading.typedIon = true;
                reading.whole = "离子";
            } else {
                reading.facts = DescribeSubstance(reading.formula);
                DecideSplit(reading);
            }
            m_terms.push_back(std::move(reading));
        }
        return true;
    }

    // A reaction that does not run in aqueous solution, or "".
    std::string RefusalOfReaction() const
    {
        const std::string_view sign = m_chem.Sign();
        if (std::any_of(m_terms.begin(), m_terms.end(), [](const TermReading& reading) { return reading.molten; }))
            return "熔融状态下的反应不在水溶液中进行";
        if (HasText(sign, "点燃"))
            return "点燃的反应(燃烧)不在水溶液中进行";
        if (HasText(sign, "高温"))
            return "高温下的反应不在水溶液中进行";
        const auto reactants = std::span(m_terms).first(static_cast<std::size_t>(m_chem.Reactants()));
        if (std::all_of(reactants.begin(), reactants.end(),
                        [](const TermReading& reading) { return reading.facts.gas && !reading.solution; }))
            return "气体之间的反应不在水溶液中进行";
        const bool concentratedSulfuric = std::any_of(reactants.begin(), reactants.end(), [](const TermReading& reading) {
            return reading.concentrated && reading.formula == "H2SO4";
        });
        if (concentratedSulfuric && std::any_of(reactants.begin(), reactants.end(),
                                                [](const TermReading& reading) { return reading.solid; }))
            return "浓硫酸与固体的反应不是离子反应";
        if (!HasText(sign, "△") && !HasText(sign, "加热"))
            return "";
        if (reactants.size() == 1) {
            const SubstanceKind kind = reactants[0].facts.kind;
            if (!reactants[0].solution && !reactants[0].typedIon &&
                (kind == SubstanceKind::Salt || kind == SubstanceKind::StrongBase || kind == SubstanceKind::Oxide ||
                 (kind == SubstanceKind::WeakBase && !Dissolves(reactants[0].facts.solubility))))
                return "固体受热分解不是离子反应";
            return "";
        }
        // Heated with several reactants: in solution only with water, an
        // acid, a dissolved strong base or a term marked as a solution.
        const bool inSolution = std::any_of(reactants.begin(), reactants.end(), [](const TermReading& reading) {
            const SubstanceKind kind = reading.facts.kind;
            return reading.solution || reading.typedIon || kind == SubstanceKind::Water ||
                   (kind == SubstanceKind::StrongAcid && !reading.whole) || kind == SubstanceKind::WeakAcid ||
                   (kind == SubstanceKind::StrongBase && Dissolves(reading.facts.solubility));
        });
        return inSolution ? "" : "固体之间加热的反应不是离子反应";
    }

    Species& Find(const std::string& formula)
    {
        const auto found = std::find_if(m_species.begin(), m_species.end(),
                                        [&](const Species& species) { return species.formula == formula; });
        if (found != m_species.end())
            return *found;
        m_species.push_back({formula});
        return m_species.back();
    }

    bool Add(const std::string& formula, std::int64_t count, bool product, const TermReading* whole)
    {
        Species& species = Find(formula);
        std::int64_t& amount = product ? species.right : species.left;
        int& order = product ? species.rightOrder : species.leftOrder;
        if (order < 0)
            order = m_order++;
        if (__builtin_add_overflow(amount, count, &amount))
            return Refuse("系数太大");
        if (whole != nullptr)
            species.wholeTerm = whole;
        return true;
    }

    // The species of both sides, each term's ions with its coefficient.
    bool Gather()
    {
        m_species.reserve(m_terms.size() * 4);
        for (std::size_t t = 0; t < m_terms.size(); ++t) {
            const TermReading& reading = m_terms[t];
            if (!reading.split) {
                std::string formula(reading.formula);
                if (reading.typedIon) {
                    const std::size_t caret = reading.formula.find_first_of("^{");
                    formula = IonText({reading.formula.substr(0, caret), m_chem.Charge(static_cast<int>(t))});
                }
                if (!Add(formula, reading.coefficient, reading.product, &reading))
                    return false;
                continue;
            }
            IonicSplit split{static_cast<int>(t), {}};
            for (const IonCount& piece : reading.ions) {
                std::int64_t count = 0;
                if (!Multiply(piece.count, reading.coefficient, count))
                    return Refuse("系数太大");
                const std::string ion = IonText(piece.ion);
                split.ions.push_back(Amount(count, ion));
                if (!Add(ion, count, reading.product, nullptr))
                    return false;
            }
            m_ionic.splits.push_back(std::move(split));
        }
        return true;
    }

    // The 拆 line: every term written as it goes in, nothing removed yet.
    std::string SplitLine() const
    {
        std::string equation;
        std::string splitTerms;
        std::string wholeTerms;
        for (std::size_t t = 0; t < m_terms.size(); ++t) {
            const TermReading& reading = m_terms[t];
            if (static_cast<int>(t) == m_chem.Reactants())
                equation += m_chem.Sign();
            else if (t > 0)
                equation += "+";
            if (reading.split) {
                for (std::size_t i = 0; i < reading.ions.size(); ++i) {
                    if (i > 0)
                        equation += "+";
                    equation += Amount(reading.ions[i].count * reading.coefficient, IonText(reading.ions[i].ion));
                }
                splitTerms += (splitTerms.empty() ? "" : "、") + std::string(reading.formula);
            } else {
                equation += Amount(reading.coefficient, reading.formula);
                if (!reading.typedIon)
                    wholeTerms += (wholeTerms.empty() ? "" : "、") + std::string(reading.formula) + " " + reading.whole;
            }
        }
        std::string line = "拆: " + equation;
        if (!splitTerms.empty())
            line += " (拆成离子: " + splitTerms + (wholeTerms.empty() ? ")" : "; 不拆: " + wholeTerms + ")");
        else if (!wholeTerms.empty())
            line += " (不拆: " + wholeTerms + ")";
        return line;
    }

    // 删: the spectators from both sides, then a common factor of the whole
    // equation; the terms left, in the order they were written.
    std::string Cancel()
    {
        std::string removed;
        for (Species& species : m_species) {
            const std::int64_t both = std::min(species.left, species.right);
            if (both == 0)
                continue;
            species.left -= both;
            species.right -= both;
            m_ionic.spectators.push_back(Amount(both, species.formula));
            removed += (removed.empty() ? "" : "、") + m_ionic.spectators.back();
        }
        std::int64_t factor = 0;
        for (const Species& species : m_species)
            factor = std::gcd(factor, std::gcd(species.left, species.right));
        for (const bool product : {false, true}) {
            std::vector<const Species*> side;
            for (const Species& species : m_species)
                if ((product ? species.right : species.left) > 0)
                    side.push_back(&species);
            std::sort(side.begin(), side.end(), [product](const Species* a, const Species* b) {
                return (product ? a->rightOrder : a->leftOrder) < (product ? b->rightOrder : b->leftOrder);
            });
            for (const Species* species : side) {
                const std::int64_t amount = product ? species->right : species->left;
                m_ionic.terms.push_back({species->formula, amount / factor, product, {}});
                m_wholeOf.push_back(species->wholeTerm);
                (product ? m_right : m_left) += 1;
            }
        }
        std::string line = removed.empty() ? "删: 两边没有相同的离子" : "删: 两边各删去 " + removed;
        if (factor > 1)
            line += ", 系数约去公约数 " + std::to_string(factor);
        return line;
    }

    // ↑ on a gas product when no reactant is a gas, ↓ on a solid formed
    // when no reactant is a solid.
    void Mark()
    {
        bool gasIn = false;
        bool solidIn = false;
        for (const TermReading& reading : m_terms)
            if (!reading.product && !reading.split) {
                gasIn = gasIn || reading.gas;
                solidIn = solidIn || reading.solid;
            }
        for (std::size_t i = 0; i < m_ionic.terms.size(); ++i) {
            const TermReading* whole = m_wholeOf[i];
            if (!m_ionic.terms[i].product || whole == nullptr || whole->typedIon)
                continue;
            if (whole->gas && !gasIn)
                m_ionic.terms[i].mark = "\u2191";
            else if (whole->solid && !solidIn)
                m_ionic.terms[i].mark = "\u2193";
        }
    }

    // 查: atoms and charge on both sides.
    std::string CheckLine() const
    {
        std::map<std::string, std::int64_t> atoms;
        std::int64_t charge[2] = {0, 0};
        for (const IonicTerm& term : m_ionic.terms) {
            Formula formula = ReadFormula(term.formula);
            CountAtoms(formula.parts);
            const std::int64_t side = term.product ? -1 : 1;
            for (const FormulaPart& part : formula.parts)
                if (!part.IsGroup())
                    atoms[std::string(part.symbol.Text())] += side * part.atoms * term.coefficient;
            charge[term.product ? 1 : 0] += formula.charge * term.coefficient;
        }
        const bool atomsKept = std::all_of(atoms.begin(), atoms.end(), [](const auto& entry) { return entry.second == 0; });
        std::string line = "查: " + m_ionic.text + (atomsKept ? " 原子守恒" : " 原子不守恒");
        if (charge[0] == charge[1])
            line += ", 电荷守恒 (两边都是 " + ChargeText(charge[0]) + ")";
        else
            line += ", 电荷不守恒 (左边 " + ChargeText(charge[0]) + ", 右边 " + ChargeText(charge[1]) + ")";
        return line;
    }

    const CChemEquation& m_chem;
    IonicEquation m_ionic;
    std::vector<TermReading> m_terms;
    std::vector<Species> m_species;
    std::vector<const TermReading*> m_wholeOf;   // per ionic term: the term kept whole, or nullptr
    int m_order = 0;
    int m_left = 0;
    int m_right = 0;
};

}  // namespace

IonicEquation WriteIonicEquation(const CChemEquation& chem)
{
    if (chem.m_error != 0) {
        IonicEquation refused;
        refused.error = chem.m_error;
        return refused;
    }
    return IonicWriter(chem).Write();
}

std::string FormatIonic(const IonicEquation& ionic, AnswerFormat format)
{
    std::vector<std::string> coefficients;
    coefficients.reserve(ionic.terms.size());
    std::vector<AnswerTerm> terms;
    int reactants = 0;
    for (const IonicTerm& term : ionic.terms) {
        coefficients.push_back(std::to_string(term.coefficient));
        terms.push_back({term.formula, term.mark, coefficients.back(), false, {}});
        reactants += term.product ? 0 : 1;
    }
    return FormatAnswer(AnswerView{terms, reactants, ionic.sign}, format);
}

}  // namespace korvel

/*
 * Turns a balanced equation into its net ionic equation, with the written working as text lines.
 * An equation that carries an error is handed back with that code; otherwise a writer object is
 * used for one pass. The pass reads the terms as they stand in solution, tallies each species by
 * side, cancels what both sides share, sets the arrows and checks atoms and charge. The steps
 * share the writer's members and depend on their order: the tally needs the terms, the arrows need
 * the cancelled list, and the check quotes the finished text. A refusal at any step ends the pass
 * with a reason.
 */
#include "explain/ionicequation.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <string_view>

#include "balance/chemequation.h"
#include "chemistry/formulareader.h"
#include "core/errorcodes.h"
#include "balance/solutionreading.h"

namespace korvel {

namespace {

// The tally of one formula over the whole equation. The order fields stay -1 until the species is
// met on that side, then hold its place there.
struct Species {
    std::string formula;
    std::int64_t left = 0;
    std::int64_t right = 0;
    int leftOrder = -1;
    int rightOrder = -1;
    const SolutionTerm* wholeTerm = nullptr;   // the term of a species kept whole
};

// False when the product leaves 64 bits; the builtin reports overflow as true, hence the negation.
bool Multiply(std::int64_t a, std::int64_t b, std::int64_t& product) { return !__builtin_mul_overflow(a, b, &product); }

std::string Amount(std::int64_t count, std::string_view formula)
{
    std::string text = count == 1 ? std::string() : std::to_string(count);
    text += formula;
    return text;
}

// Zero and negative numbers already read correctly from to_string, so only a positive charge needs
// a sign: 2 gives "+2".
std::string ChargeText(std::int64_t charge)
{
    std::string text = std::to_string(charge);
    if (charge > 0)
        text.insert(text.begin(), '+');
    return text;
}

class IonicWriter {
public:
    explicit IonicWriter(const CChemEquation& chem) : m_chem(chem) {}

    IonicEquation Write()
    {
        m_ionic.sign = m_chem.Sign();
        SolutionReading reading = ReadInSolution(m_chem);
        // An empty refusal means the reading succeeded, and Refuse then returns true.
        if (!Refuse(reading.refusal))
            return m_ionic;
        // Species and m_wholeOf keep pointers into m_terms, so it must not be changed once Gather
        // has run.
        m_terms = std::move(reading.terms);
        // One split term or one typed ion is enough to go on.
        if (std::none_of(m_terms.begin(), m_terms.end(),
                         [](const SolutionTerm& reading) { return reading.split || reading.typedIon; })) {
            Refuse("各物质都不拆成离子，离子方程式与化学方程式相同");
            return m_ionic;
        }
        if (!Gather())
            return m_ionic;
        const std::string splitLine = SplitLine();
        const std::string removed = Cancel();
        // In NaCl+KNO3=NaNO3+KCl all four ions stand on both sides with equal counts, so nothing
        // is left to write.
        if (m_left == 0 || m_right == 0) {
            Refuse("两边的离子全部抵消，没有发生离子反应");
            return m_ionic;
        }
        // The marks go in before formatting so that the text has the arrows, and the text is set
        // before CheckLine, which quotes it.
        Mark();
        m_ionic.text = FormatIonic(m_ionic, AnswerFormat::Text);
        m_ionic.steps = {std::string("写: ") + m_chem.GetResult(), splitLine, removed, CheckLine()};
        return m_ionic;
    }

private:
    // Returns true for an empty reason and false for a real one, so callers can both test it and
    // return its result directly. Only the terms are cleared; splits and spectators gathered so
    // far remain.
    bool Refuse(const std::string& reason)
    {
        if (reason.empty())
            return true;
        m_ionic.error = kErrNotIonic;
        m_ionic.reason = reason;
        m_ionic.terms.clear();
        return false;
    }

    // Adding a species may move the others, so a returned reference holds only until the next
    // call.
    Species& Find(const std::string& formula)
    {
        const auto found = std::find_if(m_species.begin(), m_species.end(),
                                        [&](const Species& species) { return species.formula == formula; });
        if (found != m_species.end())
            return *found;
        m_species.push_back({formula});
        return m_species.back();
    }

    bool Add(const std::string& formula, std::int64_t count, bool product, const SolutionTerm* whole)
    {
        Species& species = Find(formula);
        std::int64_t& amount = product ? species.right : species.left;
        int& order = product ? species.rightOrder : species.leftOrder;
        // One counter serves both sides; the numbers are compared only within a side, so gaps do
        // no harm. A species met again keeps its first place.
        if (order < 0)
            order = m_order++;
        if (__builtin_add_overflow(amount, count, &amount))
            return Refuse("系数太大");
        // A later split ion passes nullptr and must not erase the term noted earlier.
        if (whole != nullptr)
            species.wholeTerm = whole;
        return true;
    }

    // The species of both sides, each term's ions with its coefficient.
    bool Gather()
    {
        m_species.reserve(m_terms.size() * 4);
        for (std::size_t t = 0; t < m_terms.size(); ++t) {
            const SolutionTerm& reading = m_terms[t];
            if (!reading.split) {
                std::string formula(reading.formula);
                // A typed ion is rebuilt through IonText so that its key matches the same ion from
                // a split salt; otherwise the two would not cancel. The charge comes from the
                // equation by term index, so m_terms must run parallel to its terms.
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
                // For 2CaCl2 the chloride count is 2 × 2 = 4.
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
            const SolutionTerm& reading = m_terms[t];
            if (static_cast<int>(t) == m_chem.Reactants())
                equation += m_chem.Sign();
            else if (t > 0)
                equation += "+";
            if (reading.split) {
                for (std::size_t i = 0; i < reading.ions.size(); ++i) {
                    if (i > 0)
                        equation += "+";
                    // Gather has already checked these same products for overflow, so SplitLine
                    // may run only after it succeeds.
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
            // Cancelling can be partial: in 3Cu+8HNO3=3Cu(NO3)2+2NO+4H2O nitrate is 8 against 6,
            // so 6 are spectators and 2 stay on the left.
            const std::int64_t both = std::min(species.left, species.right);
            if (both == 0)
                continue;
            species.left -= both;
            species.right -= both;
            m_ionic.spectators.push_back(Amount(both, species.formula));
            removed += (removed.empty() ? "" : "、") + m_ionic.spectators.back();
        }
        // Starting from 0 works because gcd(0, x) is x, and cancelled species add nothing.
        // Ba(OH)2+2HCl=BaCl2+2H2O leaves 2OH^-, 2H^+ and 2H2O, so the factor is 2 and each
        // coefficient becomes 1. The factor stays 0 only if nothing is left, and then no division
        // takes place.
        std::int64_t factor = 0;
        for (const Species& species : m_species)
            factor = std::gcd(factor, std::gcd(species.left, species.right));
        // Reactants go first because FormatIonic passes on just their number to divide the sides.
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
                // Pushed together with the term, so that Mark can use one index for both lists.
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
        // Looks at the reactants as written, before cancelling; split ones are dissolved and do
        // not count.
        for (const SolutionTerm& reading : m_terms)
            if (!reading.product && !reading.split) {
                gasIn = gasIn || reading.gas;
                solidIn = solidIn || reading.solid;
            }
        for (std::size_t i = 0; i < m_ionic.terms.size(); ++i) {
            const SolutionTerm* whole = m_wholeOf[i];
            // A null pointer means the species came only from split terms, so it is a dissolved
            // ion and gets no arrow.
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
            // Products count negatively, so a balanced element sums to 0.
            const std::int64_t side = term.product ? -1 : 1;
            for (const FormulaPart& part : formula.parts)
                if (!part.IsGroup())
                    atoms[std::string(part.symbol.Text())] += side * part.atoms * term.coefficient;
            // For MnO4^-+5Fe^2++8H^+ the left side gives -1+10+8 = 17, matched on the right by
            // Mn^2++5Fe^3+ with 2+15.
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
    std::vector<SolutionTerm> m_terms;
    std::vector<Species> m_species;
    std::vector<const SolutionTerm*> m_wholeOf;   // per ionic term: the term kept whole, or nullptr
    int m_order = 0;
    int m_left = 0;
    int m_right = 0;
};

}   // namespace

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
    // Reserved in full so that later pushes do not move the strings already handed to the answer
    // terms.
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

}   // namespace korvel

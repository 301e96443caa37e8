#include "equation_generator.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <set>
#include <type_traits>

#include "balance_space.h"

namespace {

using Part = CEquationGenerator::Part;
using Formula = CEquationGenerator::Formula;

const char* const kPool[] = {"H", "O", "C", "N", "Na", "Cl", "S", "Fe", "Ca", "K", "Mn", "P"};
constexpr int kPoolSize = static_cast<int>(std::size(kPool));

// Reaction signs other than "=", conditions among them, and what may follow a term.
const char* const kSigns[] = {"==",
                              "===",
                              "\u2192",
                              "->",
                              "\u21CC",
                              "\u21CB",
                              "<=>",
                              "=\u70B9\u71C3=",
                              "=\u25B3=",
                              "==\u901A\u7535==",
                              "=MnO2,\u25B3=",
                              "===\u9AD8\u6E29="};
const char* const kAnnotations[] = {"\u2191", "\u2193", "(s)", "(l)", "(g)", "(aq)"};

constexpr std::size_t kLongestSide = 49;
constexpr std::size_t kMostTerms = 20;
constexpr std::int64_t kLargestCount = 9999;

std::string Render(const Formula& formula)
{
    std::string text;
    for (const Part& part : formula) {
        if (part.group.empty()) {
            text += part.symbol;
            if (part.count > 1)
                text += std::to_string(part.count);
        } else {
            text += '(';
            text += Render(part.group);
            text += ')';
            if (part.multiplier > 1)
                text += std::to_string(part.multiplier);
        }
    }
    return text;
}

// Visits every symbol with its count times the multipliers around it.
template <typename Visit>
void ForEachAtom(const Formula& formula, std::int64_t factor, Visit&& visit)
{
    for (const Part& part : formula) {
        if (part.group.empty())
            visit(part.symbol, part.count * factor);
        else
            ForEachAtom(part.group, part.multiplier * factor, visit);
    }
}

// The length once groups are multiplied out: a symbol keeps digits exactly
// when its count, or a multiplier around it, is written, which here is when
// the product is 2 or more.
std::size_t ExpandedLength(const Formula& formula)
{
    std::size_t length = 0;
    ForEachAtom(formula, 1, [&length](const std::string& symbol, std::int64_t count) {
        length += symbol.size() + (count > 1 ? std::to_string(count).size() : 0);
    });
    return length;
}

// The characters of a charge as written, "" for none.
std::string ChargeText(std::int64_t charge, bool braces)
{
    if (charge == 0)
        return {};
    const std::string count = charge > 1 || charge < -1 ? std::to_string(charge < 0 ? -charge : charge) : "";
    const std::string text = count + (charge < 0 ? "-" : "+");
    return braces ? "{" + text + "}" : "^" + text;
}

// The same text with every printable ASCII character in its full-width form.
std::string FullWidth(const std::string& text)
{
    std::string wide;
    for (char c : text) {
        if (c < '!' || c > '~') {
            wide += c;
            continue;
        }
        const unsigned code = 0xFEE0u + static_cast<unsigned char>(c);
        wide += static_cast<char>(0xE0 | (code >> 12));
        wide += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        wide += static_cast<char>(0x80 | (code & 0x3F));
    }
    return wide;
}

std::vector<Part*> Symbols(Formula& formula)
{
    std::vector<Part*> symbols;
    for (Part& part : formula) {
        if (part.group.empty()) {
            symbols.push_back(&part);
        } else {
            const std::vector<Part*> inner = Symbols(part.group);
            symbols.insert(symbols.end(), inner.begin(), inner.end());
        }
    }
    return symbols;
}

std::vector<std::int64_t> PoolAtoms(const Formula& formula)
{
    std::vector<std::int64_t> atoms(kPoolSize, 0);
    ForEachAtom(formula, 1, [&atoms](const std::string& symbol, std::int64_t count) {
        const auto at = std::find_if(std::begin(kPool), std::end(kPool), [&symbol](const char* s) { return symbol == s; });
        atoms[static_cast<std::size_t>(at - std::begin(kPool))] += count;
    });
    return atoms;
}

std::vector<std::int64_t> Divisors(std::int64_t n, std::int64_t lowest, std::int64_t highest)
{
    std::vector<std::int64_t> divisors;
    for (std::int64_t d = lowest; d <= std::min(n, highest); ++d)
        if (n % d == 0)
            divisors.push_back(d);
    return divisors;
}

}   // namespace

int CEquationGenerator::Below(int bound) { return static_cast<int>(m_random() % static_cast<std::uint64_t>(bound)); }

bool CEquationGenerator::Chance(int percent) { return Below(100) < percent; }

int CEquationGenerator::PrintingBelow(int bound)
{
    return static_cast<int>(m_printing() % static_cast<std::uint64_t>(bound));
}

CEquationGenerator::Formula CEquationGenerator::RandomFormula(const std::vector<int>& pool)
{
    // A symbol other than the one before it where the pool allows: "NaNa3" says nothing "Na4" does not.
    const auto symbol = [&](const Formula& before) {
        Part part;
        do
            part.symbol = kPool[pool[static_cast<std::size_t>(Below(static_cast<int>(pool.size())))]];
        while (pool.size() > 1 && !before.empty() && before.back().symbol == part.symbol);
        part.count = Chance(45) ? 1 : 2 + Below(11);
        return part;
    };
    const auto group = [&](auto& self, int depth) -> Part {
        Part part;
        const int size = 1 + Below(3);
        for (int i = 0; i < size; ++i)
            part.group.push_back(depth < 2 && Chance(20) ? self(self, depth + 1) : symbol(part.group));
        part.multiplier = Chance(10) ? 1 : 2 + Below(5);
        return part;
    };
    Formula formula;
    const int size = 1 + Below(3);
    for (int i = 0; i < size; ++i)
        formula.push_back(Chance(25) ? group(group, 1) : symbol(formula));
    return formula;
}

// A formula with exactly these atoms (indexed like the pool), in a random
// order, with part of it as a bracket group where the counts allow one.
CEquationGenerator::Formula CEquationGenerator::ProductFormula(std::vector<std::int64_t> atoms)
{
    std::vector<int> present;
    for (int e = 0; e < kPoolSize; ++e)
        if (atoms[static_cast<std::size_t>(e)] > 0)
            present.push_back(e);
    std::shuffle(present.begin(), present.end(), m_random);

    // Symbols present[from, to) with counts divided by `divisor`, grouped
    // further where a common factor allows.
    const auto build = [&](auto& self, std::size_t from, std::size_t to, std::int64_t divisor, int depth) -> Formula {
        Formula formula;
        for (std::size_t i = from; i < to;) {
            const std::size_t span = std::min<std::size_t>(to - i, 1 + static_cast<std::size_t>(Below(3)));
            std::int64_t common = 0;
            for (std::size_t j = i; j < i + span; ++j)
                common = std::gcd(common, atoms[static_cast<std::size_t>(present[j])] / divisor);
            const std::vector<std::int64_t> multipliers = Divisors(common, 2, 6);
            if (depth < 2 && !multipliers.empty() && Chance(30)) {
                Part part;
                part.multiplier = static_cast<int>(
                    multipliers[static_cast<std::size_t>(Below(static_cast<int>(multipliers.size())))]);
                part.group = self(self, i, i + span, divisor * part.multiplier, depth + 1);
                formula.push_back(part);
                i += span;
            } else {
                Part part;
                part.symbol = kPool[present[i]];
                part.count = static_cast<int>(atoms[static_cast<std::size_t>(present[i])] / divisor);
                formula.push_back(part);
                ++i;
            }
        }
        return formula;
    };
    return build(build, 0, present.size(), 1, 0);
}

bool CEquationGenerator::BuildBalanced(Draft& draft)
{
    std::vector<int> pool(kPoolSize);
    std::iota(pool.begin(), pool.end(), 0);
    std::shuffle(pool.begin(), pool.end(), m_random);
    pool.resize(static_cast<std::size_t>(2 + Below(4)));

    const int roll = Below(10);
    draft.reactants = roll < 2 ? 1 : roll < 7 ? 2 : 3;
    std::vector<std::int64_t> totals(kPoolSize, 0);
    for (int r = 0; r < draft.reactants; ++r) {
        draft.terms.push_back(RandomFormula(pool));
        draft.balance.push_back(Chance(15) ? 4 : 1 + Below(3));
        const std::vector<std::int64_t> atoms = PoolAtoms(draft.terms.back());
        for (int e = 0; e < kPoolSize; ++e)
            totals[static_cast<std::size_t>(e)] += draft.balance.back() * atoms[static_cast<std::size_t>(e)];
    }

    // Share every element's total out among the products: each element goes
    // to one product and sometimes to others, in positive amounts.
    const int products = 1 + Below(3);
    std::vector<std::vector<std::int64_t>> shares(static_cast<std::size_t>(products),
                                                  std::vector<std::int64_t>(kPoolSize, 0));
    for (int e = 0; e < kPoolSize; ++e) {
        const std::int64_t total = totals[static_cast<std::size_t>(e)];
        if (total == 0)
            continue;
        std::vector<int> holders{Below(products)};
        for (int p = 0; p < products; ++p)
            if (p != holders[0] && static_cast<std::int64_t>(holders.size()) < total && Chance(35))
                holders.push_back(p);
        std::set<std::int64_t> cuts;
        while (cuts.size() + 1 < holders.size())
            cuts.insert(1 + static_cast<std::int64_t>(m_random() % static_cast<std::uint64_t>(total - 1)));
        cuts.insert(total);
        std::int64_t previous = 0;
        std::size_t h = 0;
        for (std::int64_t cut : cuts) {
            shares[static_cast<std::size_t>(holders[h++])][static_cast<std::size_t>(e)] = cut - previous;
            previous = cut;
        }
    }
    for (const std::vector<std::int64_t>& share : shares) {
        const std::int64_t common = std::accumulate(share.begin(), share.end(), std::int64_t{0},
                                                    [](std::int64_t a, std::int64_t b) { return std::gcd(a, b); });
        if (common == 0)
            return false;   // a product with nothing in it
        const std::vector<std::int64_t> coefficients = Divisors(common, 1, common);
        const std::int64_t coefficient =
            coefficients[static_cast<std::size_t>(Below(static_cast<int>(coefficients.size())))];
        std::vector<std::int64_t> atoms = share;
        for (std::int64_t& a : atoms)
            a /= coefficient;
        draft.terms.push_back(ProductFormula(atoms));
        draft.balance.push_back(coefficient);
    }
    return true;
}

// Changes one atom count, or moves one term to the other side.
bool CEquationGenerator::MakeUnbalanceable(Draft& draft)
{
    const int terms = static_cast<int>(draft.terms.size());
    draft.balance.clear();
    if (Chance(50)) {
        std::vector<Part*> symbols = Symbols(draft.terms[static_cast<std::size_t>(Below(terms))]);
        if (symbols.empty())
            return false;   // an electron
        Part& symbol = *symbols[static_cast<std::size_t>(Below(static_cast<int>(symbols.size())))];
        const int change = Chance(50) ? 1 + Below(2) : -1 - Below(2);
        if (symbol.count + change < 1)
            return false;
        symbol.count += change;
        return true;
    }
    const int from = Below(terms);
    const bool reactant = from < draft.reactants;
    if ((reactant ? draft.reactants : terms - draft.reactants) < 2)
        return false;
    int to = 0;
    if (reactant) {
        --draft.reactants;
        to = draft.reactants + Below(terms - draft.reactants);
    } else {
        to = Below(draft.reactants + 1);
        ++draft.reactants;
    }
    // The term moves together with the way it is written.
    const auto move = [from, to](auto& items) {
        if (items.empty())
            return;
        // A copy, not std::vector<bool>'s proxy, which the erase would move under it.
        const typename std::decay_t<decltype(items)>::value_type item = items[static_cast<std::size_t>(from)];
        items.erase(items.begin() + from);
        items.insert(items.begin() + to, item);
    };
    move(draft.terms);
    move(draft.charges);
    move(draft.dots);
    move(draft.braces);
    move(draft.losses);
    return true;
}

// Writes the draft out; false where it breaks a limit or leaves an element on one side.
bool CEquationGenerator::Finish(const Draft& draft, GeneratedEquation& equation) const
{
    if (draft.terms.size() > kMostTerms)
        return false;
    equation = GeneratedEquation{};
    equation.reactants = draft.reactants;
    equation.charges = draft.charges;
    std::size_t typed[2] = {0, 0};
    std::size_t expanded[2] = {0, 0};
    bool tooLarge = false;
    std::string text;
    for (std::size_t t = 0; t < draft.terms.size(); ++t) {
        const int side = static_cast<int>(t) < draft.reactants ? 0 : 1;
        const bool first = t == 0 || static_cast<int>(t) == draft.reactants;
        const Formula& formula = draft.terms[t];
        const bool loss = !draft.losses.empty() && draft.losses[t];
        if (loss && first)
            return false;   // a loss follows a term
        std::string term = Render(formula);
        std::size_t kept = 0;   // characters that expansion leaves as they are
        if (!draft.charges.empty()) {
            const bool dotted = !draft.dots[t].empty();
            if (dotted) {
                // The last group written as a hydrate part: "A(B)3" as "A·3B".
                const Formula head(formula.begin(), formula.end() - 1);
                const Part& group = formula.back();
                term = Render(head) + draft.dots[t] + (group.multiplier > 1 ? std::to_string(group.multiplier) : "")
                       + Render(group.group);
            }
            // A loss counts +1 on its side and is written as the electron it is.
            const std::string charge = ChargeText(loss ? -draft.charges[t] : draft.charges[t], draft.braces[t]);
            if (formula.empty())
                term = "e";
            term += charge;
            kept = charge.size() + (formula.empty() ? 1 : 0);
        }
        text += (t == 0 ? "" : first ? draft.sign : loss ? "-" : "+") + term + draft.annotations[t];
        // A dot of several bytes is one character.
        typed[side] += static_cast<std::size_t>(std::count_if(
                           term.begin(), term.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }))
                       + (first ? 0 : 1);
        expanded[side] += ExpandedLength(formula) + kept + (first ? 0 : 1);

        equation.counts.emplace_back(equation.elements.size(), 0);
        ForEachAtom(formula, 1, [&](const std::string& symbol, std::int64_t count) {
            tooLarge = tooLarge || count > kLargestCount;
            const auto at = std::find(equation.elements.begin(), equation.elements.end(), symbol);
            if (at == equation.elements.end()) {
                equation.elements.push_back(symbol);
                for (std::vector<std::int64_t>& row : equation.counts)
                    row.push_back(0);
            }
            equation.counts.back()[static_cast<std::size_t>(
                std::find(equation.elements.begin(), equation.elements.end(), symbol) - equation.elements.begin())] += count;
        });
    }
    equation.text = draft.fullWidth ? FullWidth(text) : text;
    if (tooLarge || std::max({typed[0], typed[1], expanded[0], expanded[1]}) > kLongestSide)
        return false;
    for (std::size_t e = 0; e < equation.elements.size(); ++e) {
        bool onSide[2] = {false, false};
        for (std::size_t t = 0; t < equation.counts.size(); ++t)
            onSide[static_cast<int>(t) < draft.reactants ? 0 : 1] |= equation.counts[t][e] > 0;
        if (!onSide[0] || !onSide[1])
            return false;
    }
    return true;
}

// Charges on some terms, then an electron term that takes up what the charges
// leave over at the draft's balance. The way it is written is chosen here too.
bool CEquationGenerator::AddCharges(Draft& draft)
{
    const std::size_t terms = draft.terms.size();
    draft.charges.assign(terms, 0);
    std::int64_t left = 0;
    for (std::size_t t = 0; t < terms; ++t) {
        if (Chance(45))
            draft.charges[t] = Chance(50) ? 1 + Below(3) : -1 - Below(3);
        left += (static_cast<int>(t) < draft.reactants ? 1 : -1) * draft.balance[t] * draft.charges[t];
    }
    if (std::all_of(draft.charges.begin(), draft.charges.end(), [](std::int64_t q) { return q == 0; }))
        return false;
    draft.losses.assign(terms, false);
    if (left != 0) {
        // An electron, charge -1, on the side whose charge is too high; one
        // taken up by the products is sometimes written as given off by the
        // reactants, where it counts +1.
        const bool loss = left < 0 && PrintingBelow(100) < 40;
        const std::size_t at = left > 0 || loss ? static_cast<std::size_t>(draft.reactants) : terms;
        draft.terms.insert(draft.terms.begin() + static_cast<std::ptrdiff_t>(at), Formula{});
        draft.charges.insert(draft.charges.begin() + static_cast<std::ptrdiff_t>(at), loss ? 1 : -1);
        draft.balance.insert(draft.balance.begin() + static_cast<std::ptrdiff_t>(at), left > 0 ? left : -left);
        draft.losses.insert(draft.losses.begin() + static_cast<std::ptrdiff_t>(at), loss);
        draft.reactants += left > 0 || loss ? 1 : 0;
    }
    static const char* const kDots[] = {"\u00B7", "\u2022", "*", "."};
    for (const Formula& formula : draft.terms) {
        const bool dotted = formula.size() >= 2 && !formula.back().group.empty() && Chance(30);
        draft.dots.push_back(dotted ? kDots[Below(4)] : "");
        draft.braces.push_back(Chance(25));
    }
    draft.fullWidth = Chance(15);
    return true;
}

// The reaction sign, a condition with it, and an arrow or a state symbol
// after some formulas: printed forms that add nothing to the chemistry.
void CEquationGenerator::Print(Draft& draft)
{
    draft.sign = PrintingBelow(100) < 55 ? "=" : kSigns[PrintingBelow(static_cast<int>(std::size(kSigns)))];
    draft.annotations.clear();
    for (const Formula& formula : draft.terms) {
        const bool annotated = !formula.empty() && PrintingBelow(100) < 15;
        draft.annotations.push_back(annotated ? kAnnotations[PrintingBelow(static_cast<int>(std::size(kAnnotations)))] : "");
    }
}

// Decides the kind of a spoilt equation by a rank computation over its atoms
// and charges; `keep` is false where more than one vector of balances leaves it open.
bool CEquationGenerator::Complete(const Draft& draft, bool spoilt, GeneratedEquation& equation) const
{
    if (!Finish(draft, equation))
        return false;
    bool keep = false;
    equation = Classify(draft, std::move(equation), spoilt, keep);
    return keep;
}

GeneratedEquation CEquationGenerator::Classify(const Draft& draft, GeneratedEquation equation, bool spoilt, bool& keep) const
{
    keep = true;
    if (!spoilt) {
        equation.kind = GeneratedEquation::Kind::Balanceable;
        equation.balance = draft.balance;
        return equation;
    }
    // A spoilt equation is kept where its balances are decided by one
    // vector or none: mixed signs or none make it unbalanceable.
    std::vector<std::vector<std::int64_t>> conserved = equation.counts;
    if (!equation.charges.empty())
        for (std::size_t t = 0; t < conserved.size(); ++t)
            conserved[t].push_back(equation.charges[t]);
    const BalanceSpace space = FindBalanceSpace(conserved, equation.reactants);
    if (space.freedom > 1) {
        keep = false;
        return equation;
    }
    if (space.UniquePositive()) {
        equation.kind = GeneratedEquation::Kind::Balanceable;
        for (const CExactBalance::Integer& x : space.only) {
            std::int64_t value = 0;
            if (!CExactBalance::Fits(x, value))
                break;
            equation.balance.push_back(value);
        }
        keep = equation.balance.size() == space.only.size();
    } else {
        equation.kind = GeneratedEquation::Kind::Unbalanceable;
    }
    return equation;
}

GeneratedEquation CEquationGenerator::Next()
{
    for (;;) {
        Draft draft;
        if (!BuildBalanced(draft))
            continue;
        const bool spoil = Chance(35);
        if (spoil && !MakeUnbalanceable(draft))
            continue;
        Print(draft);
        GeneratedEquation equation;
        if (Complete(draft, spoil, equation))
            return equation;
    }
}

GeneratedEquation CEquationGenerator::NextCharged()
{
    for (;;) {
        Draft draft;
        if (!BuildBalanced(draft) || !AddCharges(draft))
            continue;
        const bool spoil = Chance(35);
        if (spoil) {
            // Change one charge, or spoil the atoms as Next does.
            draft.balance.clear();
            const std::size_t t = static_cast<std::size_t>(Below(static_cast<int>(draft.terms.size())));
            if (Chance(50)) {
                if (draft.terms[t].empty())
                    continue;   // an electron's charge stays -1
                draft.charges[t] += Chance(50) ? 1 : -1;
            } else if (!MakeUnbalanceable(draft)) {
                continue;
            }
        }
        Print(draft);
        GeneratedEquation equation;
        if (Complete(draft, spoil, equation))
            return equation;
    }
}

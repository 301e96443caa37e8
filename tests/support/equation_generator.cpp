#include "equation_generator.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <set>

#include "balance_space.h"

namespace {

using Part = CEquationGenerator::Part;
using Formula = CEquationGenerator::Formula;

const char* const kPool[] = {"H", "O", "C", "N", "Na", "Cl", "S", "Fe", "Ca", "K", "Mn", "P"};
constexpr int kPoolSize = static_cast<int>(std::size(kPool));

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

}  // namespace

int CEquationGenerator::Below(int bound)
{
    return static_cast<int>(m_random() % static_cast<std::uint64_t>(bound));
}

bool CEquationGenerator::Chance(int percent)
{
    return Below(100) < percent;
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
                part.multiplier = static_cast<int>(multipliers[static_cast<std::size_t>(Below(static_cast<int>(multipliers.size())))]);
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
    std::vector<std::vector<std::int64_t>> shares(static_cast<std::size_t>(products), std::vector<std::int64_t>(kPoolSize, 0));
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
        const std::int64_t coefficient = coefficients[static_cast<std::size_t>(Below(static_cast<int>(coefficients.size())))];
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
    Formula moved = draft.terms[static_cast<std::size_t>(from)];
    draft.terms.erase(draft.terms.begin() + from);
    if (reactant) {
        --draft.reactants;
        draft.terms.insert(draft.terms.begin() + draft.reactants + Below(terms - draft.reactants), moved);
    } else {
        draft.terms.insert(draft.terms.begin() + Below(draft.reactants + 1), moved);
        ++draft.reactants;
    }
    return true;
}

// Writes the draft out; false where it breaks a limit or leaves an element on one side.
bool CEquationGenerator::Finish(const Draft& draft, GeneratedEquation& equation) const
{
    if (draft.terms.size() > kMostTerms)
        return false;
    equation = GeneratedEquation{};
    equation.reactants = draft.reactants;
    std::size_t typed[2] = {0, 0};
    std::size_t expanded[2] = {0, 0};
    bool tooLarge = false;
    for (std::size_t t = 0; t < draft.terms.size(); ++t) {
        const int side = static_cast<int>(t) < draft.reactants ? 0 : 1;
        const bool first = t == 0 || static_cast<int>(t) == draft.reactants;
        const std::string term = Render(draft.terms[t]);
        equation.text += (t == 0 ? "" : first ? "=" : "+") + term;
        typed[side] += term.size() + (first ? 0 : 1);
        expanded[side] += ExpandedLength(draft.terms[t]) + (first ? 0 : 1);

        equation.counts.emplace_back(equation.elements.size(), 0);
        ForEachAtom(draft.terms[t], 1, [&](const std::string& symbol, std::int64_t count) {
            tooLarge = tooLarge || count > kLargestCount;
            const auto at = std::find(equation.elements.begin(), equation.elements.end(), symbol);
            if (at == equation.elements.end()) {
                equation.elements.push_back(symbol);
                for (std::vector<std::int64_t>& row : equation.counts)
                    row.push_back(0);
            }
            equation.counts.back()[static_cast<std::size_t>(std::find(equation.elements.begin(), equation.elements.end(), symbol)
                                                            - equation.elements.begin())] += count;
        });
    }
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

GeneratedEquation CEquationGenerator::Next()
{
    for (;;) {
        Draft draft;
        if (!BuildBalanced(draft))
            continue;
        const bool spoil = Chance(35);
        if (spoil && !MakeUnbalanceable(draft))
            continue;
        GeneratedEquation equation;
        if (!Finish(draft, equation))
            continue;
        if (!spoil) {
            equation.kind = GeneratedEquation::Kind::Balanceable;
            equation.balance = draft.balance;
            return equation;
        }
        // A spoilt equation is kept where its balances are decided by one
        // vector or none: mixed signs or none make it unbalanceable.
        const BalanceSpace space = FindBalanceSpace(equation.counts, equation.reactants);
        if (space.freedom > 1)
            continue;
        if (space.UniquePositive()) {
            equation.kind = GeneratedEquation::Kind::Balanceable;
            for (const CExactBalance::Integer& x : space.only) {
                std::int64_t value = 0;
                if (!CExactBalance::Fits(x, value))
                    break;
                equation.balance.push_back(value);
            }
            if (equation.balance.size() != space.only.size())
                continue;
        } else {
            equation.kind = GeneratedEquation::Kind::Unbalanceable;
        }
        return equation;
    }
}

#include "chemistry/electrontransfer.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "chemistry/elementfacts.h"
#include "chemistry/mixedvalence.h"

namespace korvel {

namespace {

// Atoms of one element in one state in one term, in the balanced equation.
struct Chunk {
    int term;
    Fraction state;
    std::int64_t atoms;
};

struct ElementChunks {
    std::vector<Chunk> left;
    std::vector<Chunk> right;
    bool undecided = false;
    bool averaged = false;
    bool overflow = false;
};

ElementChunks Collect(ElementSymbol element, EquationTerms terms, const std::vector<std::vector<SiteState>>& states)
{
    ElementChunks chunks;
    std::int64_t totals[2] = {0, 0};
    chunks.left.reserve(terms.size());
    chunks.right.reserve(terms.size());
    for (int t = 0; t < static_cast<int>(terms.size()); ++t) {
        for (const SiteState& site : states[static_cast<std::size_t>(t)]) {
            if (site.symbol != element)
                continue;
            chunks.undecided = chunks.undecided || !site.decided;
            chunks.averaged = chunks.averaged || site.averaged;
            const bool product = terms[static_cast<std::size_t>(t)].product;
            std::int64_t atoms = 0;
            std::int64_t& total = product ? totals[1] : totals[0];
            // Every sum of these atoms below stays within the side's total.
            chunks.overflow = chunks.overflow
                              || __builtin_mul_overflow(site.atoms, terms[static_cast<std::size_t>(t)].coefficient, &atoms)
                              || __builtin_add_overflow(total, atoms, &total);
            (product ? chunks.right : chunks.left).push_back({t, site.state, atoms});
        }
    }
    return chunks;
}

Fraction Sum(const std::vector<Chunk>& chunks)
{
    Fraction sum;
    for (const Chunk& chunk : chunks)
        sum += chunk.state * Fraction(chunk.atoms);
    return sum;
}

// Takes `count` atoms of `state` out of the chunks, first term first.
void Remove(std::vector<Chunk>& chunks, const Fraction& state, std::int64_t count)
{
    for (Chunk& chunk : chunks) {
        if (count == 0)
            break;
        if (chunk.state != state)
            continue;
        const std::int64_t taken = std::min(count, chunk.atoms);
        chunk.atoms -= taken;
        count -= taken;
    }
    std::erase_if(chunks, [](const Chunk& c) { return c.atoms == 0; });
}

std::int64_t AtomsIn(const std::vector<Chunk>& chunks, const Fraction& state)
{
    std::int64_t atoms = 0;
    for (const Chunk& chunk : chunks)
        if (chunk.state == state)
            atoms += chunk.atoms;
    return atoms;
}

// What a reactant is to hydrogen: water, or a base (its H in OH).
enum class HydrogenSource { Other, Water, Base };

bool IsWater(const EquationTerm& term, const std::vector<SiteState>& sites)
{
    return term.charge == 0 && sites.size() == 2 && sites[0].symbol == ElementSymbol("H") && sites[0].atoms == 2
           && sites[0].decided && sites[0].state == Fraction(1) && sites[1].symbol == ElementSymbol("O")
           && sites[1].atoms == 1 && sites[1].decided && sites[1].state == Fraction(-2);
}

HydrogenSource SourceOf(const EquationTerm& term, const std::vector<SiteState>& sites)
{
    if (term.product)
        return HydrogenSource::Other;
    if (IsWater(term, sites))
        return HydrogenSource::Water;
    const bool base = std::any_of(sites.begin(), sites.end(), [](const SiteState& site) {
        return site.symbol == ElementSymbol("H") && site.ion != nullptr && std::string_view(site.ion) == "OH";
    });
    return base ? HydrogenSource::Base : HydrogenSource::Other;
}

// Where the hydrogen of a base and of water could both be the reduced atoms
// (2Al+2NaOH+2H2O=2NaAlO2+3H2), the water is, as textbooks teach it: the
// base's hydrogen ends in water, and the water is the oxidant.
bool ReduceWaterForBase(std::vector<Chunk>& left, const std::vector<HydrogenSource>& sources)
{
    auto water = std::find_if(left.begin(), left.end(), [&sources](const Chunk& c) {
        return sources[static_cast<std::size_t>(c.term)] == HydrogenSource::Water;
    });
    if (water == left.end())
        return false;
    bool taken = false;
    for (Chunk& chunk : left) {
        if (sources[static_cast<std::size_t>(chunk.term)] != HydrogenSource::Base || chunk.state != water->state)
            continue;
        water->atoms += chunk.atoms;
        chunk.atoms = 0;
        taken = true;
    }
    std::erase_if(left, [](const Chunk& c) { return c.atoms == 0; });
    return taken;
}

// The changes of one element: spectators first, then lowest with lowest.
// `sources`: for hydrogen, what each term is to it; empty otherwise.
// `waterForBase`: set where the water took the base's hydrogen.
std::vector<StateChange> Pair(ElementSymbol element, ElementChunks chunks, const std::vector<HydrogenSource>& sources,
                              bool& waterForBase)
{
    std::vector<Fraction> seen;
    for (const Chunk& chunk : chunks.left)
        if (std::find(seen.begin(), seen.end(), chunk.state) == seen.end())
            seen.push_back(chunk.state);
    for (const Fraction& state : seen) {
        const std::int64_t kept = std::min(AtomsIn(chunks.left, state), AtomsIn(chunks.right, state));
        Remove(chunks.left, state, kept);
        Remove(chunks.right, state, kept);
    }
    if (!sources.empty())
        waterForBase = ReduceWaterForBase(chunks.left, sources);
    // A term holds each state of an element once, so state and term order them fully.
    auto byState = [](const Chunk& a, const Chunk& b) { return a.state != b.state ? a.state < b.state : a.term < b.term; };
    std::sort(chunks.left.begin(), chunks.left.end(), byState);
    std::sort(chunks.right.begin(), chunks.right.end(), byState);
    std::vector<StateChange> changes;
    std::size_t l = 0, r = 0;
    while (l < chunks.left.size() && r < chunks.right.size()) {
        Chunk& from = chunks.left[l];
        Chunk& to = chunks.right[r];
        const std::int64_t atoms = std::min(from.atoms, to.atoms);
        if (!changes.empty() && changes.back().fromTerm == from.term && changes.back().toTerm == to.term
            && changes.back().from == from.state && changes.back().to == to.state) {
            changes.back().atoms += atoms;
        } else {
            StateChange change;
            change.element = element;
            change.from = from.state;
            change.to = to.state;
            change.fromTerm = from.term;
            change.toTerm = to.term;
            change.atoms = atoms;
            change.kind = to.state > from.state ? ElectronKind::Loss : ElectronKind::Gain;
            changes.push_back(change);
        }
        from.atoms -= atoms;
        to.atoms -= atoms;
        l += from.atoms == 0 ? 1 : 0;
        r += to.atoms == 0 ? 1 : 0;
    }
    for (StateChange& change : changes) {
        change.electronsPerAtom = (change.to - change.from).Abs();
        change.electrons = change.electronsPerAtom * Fraction(change.atoms);
    }
    return changes;
}


// One site of a term in one role, with the formula units it plays it in.
struct SiteShare {
    int term;
    ElementSymbol element;
    Fraction state;
    Fraction units;
    std::int64_t atoms;       // that play it, in the equation
    std::int64_t siteAtoms;   // in one formula unit
};

// Adds the formula units one change makes a term play in one role; a term
// whose several elements play the role (FeS2) plays it with the most units
// any one of them needs.
void Share(std::vector<RoleShare>& shares, std::vector<SiteShare>& sites, int term, ElementSymbol element,
           const Fraction& state, std::int64_t siteAtoms, std::int64_t atoms)
{
    const Fraction units = Fraction(atoms) / Fraction(siteAtoms);
    auto site = std::find_if(sites.begin(), sites.end(),
                             [&](const SiteShare& s) { return s.term == term && s.element == element && s.state == state; });
    if (site == sites.end()) {
        sites.push_back({term, element, state, units, atoms, siteAtoms});
        site = sites.end() - 1;
    } else {
        site->units += units;
        if (__builtin_add_overflow(site->atoms, atoms, &site->atoms))
            site->atoms = std::numeric_limits<std::int64_t>::max();
    }
    auto share = std::find_if(shares.begin(), shares.end(), [term](const RoleShare& s) { return s.term == term; });
    if (share == shares.end()) {
        shares.push_back({term, site->units, siteAtoms == 1});
        return;
    }
    share->countable = share->countable && siteAtoms == 1;
    if (site->units > share->units)
        share->units = site->units;
}

// The atoms of a change that really change: where one end is a metal's
// average and the other one of its parts, only the other part's atoms.
std::int64_t ChangingAtoms(const StateChange& change, const std::vector<std::vector<SiteState>>& states)
{
    const int ends[] = {change.fromTerm, change.toTerm};
    const Fraction* stateAt[] = {&change.from, &change.to};
    for (int end = 0; end < 2; ++end) {
        for (const SiteState& site : states[static_cast<std::size_t>(ends[end])]) {
            if (site.symbol != change.element || !site.decided || site.state != *stateAt[end])
                continue;
            const std::optional<ValenceParts> parts = SplitAverage(site);
            const Fraction& other = *stateAt[1 - end];
            if (!parts || (other != Fraction(parts->lower) && other != Fraction(parts->upper)))
                continue;
            const Fraction atoms = change.electrons / Fraction(parts->upper - parts->lower);
            if (atoms.IsValid() && atoms.IsInteger())
                return atoms.Numerator();
        }
    }
    return change.atoms;
}

// The formula units that act in each share (RoleShare::acting), from its sites.
// `waterForBase`: the water took a base's hydrogen, and each of its units
// that acts gives up one H (2Al+2NaOH+2H2O is 2Al+6H2O, 3 : 1).
void CountActing(std::vector<RoleShare>& shares, const std::vector<SiteShare>& sites, EquationTerms terms,
                 const std::vector<std::vector<SiteState>>& states, bool waterForBase)
{
    for (RoleShare& share : shares) {
        const EquationTerm& term = terms[static_cast<std::size_t>(share.term)];
        const bool water = IsWater(term, states[static_cast<std::size_t>(share.term)]);
        std::int64_t acting = 0;
        bool known = true;
        for (const SiteShare& site : sites) {
            if (site.term != share.term)
                continue;
            std::int64_t whole = 0;
            std::int64_t units = 0;
            const bool hydrogenOfWater = water && site.element == ElementSymbol("H");
            const bool allUnits = !__builtin_mul_overflow(term.coefficient, site.siteAtoms, &whole) && whole == site.atoms;
            if (site.siteAtoms == 1 || (hydrogenOfWater && (waterForBase || !allUnits)))
                units = site.atoms;
            else if (allUnits)
                units = term.coefficient;
            known = known && units > 0;
            acting = std::max(acting, units);
        }
        share.acting = known ? acting : 0;
    }
}

}   // namespace

ElectronTransfer AnalyseElectronTransfer(EquationTerms terms)
{
    ElectronTransfer transfer;
    std::vector<ElementSymbol> elements;
    elements.reserve(8);
    transfer.states.reserve(terms.size());
    Fraction electronTerms;   // electrons written as terms: products minus reactants
    for (const EquationTerm& term : terms) {
        const Formula formula = ReadFormula(term.text);
        if (formula.electron)
            electronTerms += Fraction(term.product ? term.coefficient : -term.coefficient);
        transfer.states.push_back(OxidationStates(formula, term.charge));
        for (const SiteState& site : transfer.states.back())
            if (std::find(elements.begin(), elements.end(), site.symbol) == elements.end())
                elements.push_back(site.symbol);
    }
    bool waterForBase = false;
    for (const ElementSymbol element : elements) {
        ElementChunks chunks = Collect(element, terms, transfer.states);
        // Atoms beyond 64 bits leave the element open like an undecided state.
        if (chunks.undecided || chunks.overflow) {
            transfer.undecided.emplace_back(element.Text());
            continue;
        }
        const bool sameSum = Sum(chunks.left) == Sum(chunks.right);
        const bool averaged = chunks.averaged;
        std::vector<HydrogenSource> sources;
        if (element == ElementSymbol("H"))
            for (std::size_t t = 0; t < terms.size(); ++t)
                sources.push_back(SourceOf(terms[t], transfer.states[t]));
        std::vector<StateChange> changes = Pair(element, std::move(chunks), sources, waterForBase);
        if (!changes.empty() && sameSum && averaged) {
            // Fe3O4 is FeO·Fe2O3: its average splits without a transfer. For
            // organic carbon the averages cannot tell (esterification or not).
            const ElementFacts* facts = FindElement(element.Text());
            if (facts == nullptr || !facts->metal)
                transfer.undecided.emplace_back(element.Text());
            continue;
        }
        transfer.changes.insert(transfer.changes.end(), changes.begin(), changes.end());
    }

    for (StateChange& change : transfer.changes)
        change.changingAtoms = ChangingAtoms(change, transfer.states);
    std::vector<SiteShare> siteShares[4];
    for (const StateChange& change : transfer.changes) {
        const bool loss = change.kind == ElectronKind::Loss;
        (loss ? transfer.lost : transfer.gained) += change.electrons;
        std::int64_t& atoms = loss ? transfer.oxidisedAtoms : transfer.reducedAtoms;
        if (__builtin_add_overflow(atoms, change.changingAtoms, &atoms))
            atoms = std::numeric_limits<std::int64_t>::max();
        const auto& fromSites = transfer.states[static_cast<std::size_t>(change.fromTerm)];
        const auto& toSites = transfer.states[static_cast<std::size_t>(change.toTerm)];
        Share(loss ? transfer.reductants : transfer.oxidants, siteShares[loss ? 0 : 1], change.fromTerm, change.element,
              change.from, AtomsInState(fromSites, change.element, change.from), change.atoms);
        Share(loss ? transfer.oxidationProducts : transfer.reductionProducts, siteShares[loss ? 2 : 3], change.toTerm,
              change.element, change.to, AtomsInState(toSites, change.element, change.to), change.atoms);
        for (const StateChange& other : transfer.changes) {
            if (other.element != change.element || other.kind == change.kind)
                continue;
            transfer.disproportionation = transfer.disproportionation || other.from == change.from;
            transfer.comproportionation = transfer.comproportionation || (loss && change.from < other.from);
        }
    }
    CountActing(transfer.oxidants, siteShares[1], terms, transfer.states, waterForBase);
    CountActing(transfer.reductants, siteShares[0], terms, transfer.states, waterForBase);
    transfer.transferred = transfer.lost > transfer.gained ? transfer.lost : transfer.gained;
    transfer.decided = transfer.undecided.empty() && transfer.lost.IsValid() && transfer.gained.IsValid()
                       && transfer.lost - transfer.gained == electronTerms;
    return transfer;
}

}   // namespace korvel

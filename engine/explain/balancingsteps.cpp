#include "explain/balancingsteps.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <numeric>
#include <optional>
#include <string_view>

#include "chemistry/formulareader.h"
#include "chemistry/mixedvalence.h"
#include "chemistry/namingrules.h"

namespace korvel {

namespace {

constexpr std::string_view kElectron = "e⁻";
constexpr std::string_view kIndent = "   ";

// Steps are built from many short pieces: appended in one go they cost one
// allocation a line, and GCC 12's -Wrestrict does not misread them at -O3 as
// it does `"text" + std::string`.
void Append(std::string& text, std::initializer_list<std::string_view> pieces)
{
    std::size_t size = text.size();
    for (std::string_view piece : pieces)
        size += piece.size();
    text.reserve(size);
    for (std::string_view piece : pieces)
        text.append(piece);
}

// The pieces joined into a new string.
std::string Cat(std::initializer_list<std::string_view> pieces)
{
    std::string text;
    Append(text, pieces);
    return text;
}


// Where a term is written: an electron given off stands on the left as a
// loss ("CH4-8e^-+..."), and the steps count it where it is written.
bool WrittenOnLeft(const EquationTerm& term) { return !term.product || term.loss; }

// The charge a term adds to the side it is written on: +1 for an electron written as a loss.
std::int32_t WrittenCharge(const EquationTerm& term) { return term.loss ? -term.charge : term.charge; }

// What stands before term t: "=" at the first product, "-" before a loss, else "+".
std::string_view Separator(EquationTerms terms, std::size_t t, std::string_view equals, std::string_view minus,
                           std::string_view plus)
{
    if (!WrittenOnLeft(terms[t]) && WrittenOnLeft(terms[t - 1]))
        return equals;
    return terms[t].loss ? minus : plus;
}


// "2×5e⁻", "10×e⁻", "5e⁻", "e⁻"; the total where the share per atom is a fraction.
std::string Electrons(std::int64_t atoms, const Fraction& perAtom)
{
    if (!perAtom.IsInteger())
        return Cat({(perAtom * Fraction(atoms)).Text(), kElectron});
    return Cat({atoms == 1 ? "" : std::to_string(atoms), atoms == 1 ? "" : "×", perAtom == Fraction(1) ? "" : perAtom.Text(),
                kElectron});
}

// "2×5", "5", "2"; a count of 1 is dropped.
std::string Times(std::int64_t count, const Fraction& value)
{
    return count == 1 ? value.Text() : Cat({std::to_string(count), "×", value.Text()});
}

// "NH4⁺", "SO4²⁻": an ion with its charge raised.
std::string IonText(const char* ion, std::int32_t charge)
{
    static const char* const kDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = ion;
    const std::int32_t size = charge < 0 ? -charge : charge;
    if (size > 1) {
        const std::string digits = std::to_string(size);
        for (char digit : digits)
            text += kDigits[digit - '0'];
    }
    return text.append(charge < 0 ? "⁻" : "⁺");
}

// "e⁻" for one electron, "10e⁻" for ten.
std::string ElectronCount(const Fraction& count) { return Cat({count == Fraction(1) ? "" : count.Text(), kElectron}); }

// Per element, its atoms in one formula unit of each term, in order of first appearance.
struct AtomTable {
    std::vector<ElementSymbol> elements;
    std::vector<std::int64_t> counts;   // term by term, an entry per element

    std::int64_t At(std::size_t t, std::size_t e) const { return counts[t * elements.size() + e]; }
};

// From the sites of each term, which hold every element of the term.
AtomTable CountElements(const ElectronTransfer& transfer)
{
    AtomTable table;
    table.elements.reserve(8);
    for (const auto& sites : transfer.states) {
        for (const SiteState& site : sites)
            if (std::find(table.elements.begin(), table.elements.end(), site.symbol) == table.elements.end())
                table.elements.push_back(site.symbol);
    }
    const std::size_t width = table.elements.size();
    table.counts.assign(transfer.states.size() * width, 0);
    for (std::size_t t = 0; t < transfer.states.size(); ++t) {
        for (const SiteState& site : transfer.states[t]) {
            const auto e = std::find(table.elements.begin(), table.elements.end(), site.symbol) - table.elements.begin();
            std::int64_t& cell = table.counts[t * width + static_cast<std::size_t>(e)];
            if (__builtin_add_overflow(cell, site.atoms, &cell))
                cell = std::numeric_limits<std::int64_t>::max();
        }
    }
    return table;
}

std::string ChargeText(std::int64_t charge)
{
    return charge > 0 ? Cat({"+", std::to_string(charge)}) : std::to_string(charge);
}

// Adds coefficient times count to a sum; false when that leaves 64 bits.
bool AddTimes(std::int64_t& sum, std::int64_t coefficient, std::int64_t count)
{
    std::int64_t product = 0;
    return !__builtin_mul_overflow(coefficient, count, &product) && !__builtin_add_overflow(sum, product, &sum);
}

// The last step, common to both methods: atoms, electrons and charge.
void CheckLines(EquationTerms terms, const AtomTable& table, const ElectronTransfer* transfer,
                std::vector<std::string>& lines)
{
    // The counts of the left side; the text without them where they leave 64 bits.
    std::string counts;
    bool fits = true;
    for (std::size_t e = 0; e < table.elements.size(); ++e) {
        std::int64_t left = 0;
        for (std::size_t t = 0; t < terms.size(); ++t)
            if (!terms[t].product)
                fits = AddTimes(left, terms[t].coefficient, table.At(t, e)) && fits;
        Append(counts, {e == 0 ? "" : "，", table.elements[e].Text(), " ", std::to_string(left)});
    }
    lines.push_back("5. 查守恒：");
    lines.push_back(Cat({kIndent, "原子：", fits ? counts : "", fits ? "，" : "", "两边相等"}));
    if (transfer != nullptr)
        lines.push_back(Cat({kIndent, "电子：失去 ", ElectronCount(transfer->lost), "，得到 ",
                             ElectronCount(transfer->gained), "，得失相等"}));
    if (std::any_of(terms.begin(), terms.end(), [](const EquationTerm& t) { return t.charge != 0; })) {
        std::int64_t sides[2] = {0, 0};
        bool chargeFits = true;
        for (const EquationTerm& term : terms)
            chargeFits = AddTimes(sides[WrittenOnLeft(term) ? 0 : 1], term.coefficient, WrittenCharge(term)) && chargeFits;
        if (chargeFits)
            lines.push_back(Cat({kIndent, "电荷：左边 ", ChargeText(sides[0]), "，右边 ", ChargeText(sides[1])}));
    }
}

// ---- 待定系数法 --------------------------------------------------------------

std::string Letter(std::size_t t) { return std::string(1, static_cast<char>('a' + t)); }

// "2a + b", or "0" for no term.
std::string Sum(const std::vector<std::pair<std::int64_t, std::size_t>>& addends)
{
    std::string text;
    for (const auto& [count, t] : addends) {
        if (!text.empty())
            text += count < 0 ? " - " : " + ";
        else if (count < 0)
            text += "-";
        const std::int64_t size = count < 0 ? -count : count;
        Append(text, {size == 1 ? "" : std::to_string(size), Letter(t)});
    }
    return text.empty() ? "0" : text;
}

std::vector<std::string> UndeterminedCoefficients(EquationTerms terms, const ElectronTransfer& transfer)
{
    std::vector<std::string> lines = {"待定系数法"};
    std::string setup = "1. 设系数：";
    for (std::size_t t = 0; t < terms.size(); ++t) {
        if (t > 0)
            setup += Separator(terms, t, " = ", " - ", " + ");
        Append(setup, {Letter(t), " ", terms[t].text});
    }
    lines.push_back(setup);
    lines.push_back("2. 列方程（每种元素一个）：");
    const AtomTable table = CountElements(transfer);
    for (std::size_t e = 0; e < table.elements.size(); ++e) {
        std::vector<std::pair<std::int64_t, std::size_t>> sides[2];
        for (std::size_t t = 0; t < terms.size(); ++t)
            if (table.At(t, e) != 0)
                sides[terms[t].product ? 1 : 0].emplace_back(table.At(t, e), t);
        lines.push_back(Cat({kIndent, table.elements[e].Text(), "：", Sum(sides[0]), " = ", Sum(sides[1])}));
    }
    if (std::any_of(terms.begin(), terms.end(), [](const EquationTerm& t) { return t.charge != 0; })) {
        std::vector<std::pair<std::int64_t, std::size_t>> sides[2];
        for (std::size_t t = 0; t < terms.size(); ++t)
            if (terms[t].charge != 0)
                sides[WrittenOnLeft(terms[t]) ? 0 : 1].emplace_back(WrittenCharge(terms[t]), t);
        lines.push_back(Cat({kIndent, "电荷：", Sum(sides[0]), " = ", Sum(sides[1])}));
    }
    // 定一法: the term with the most atoms is set to 1.
    std::size_t one = 0;
    std::int64_t most = -1;
    for (std::size_t t = 0; t < terms.size(); ++t) {
        std::int64_t atoms = 0;
        for (std::size_t e = 0; e < table.elements.size(); ++e)
            atoms += table.At(t, e);
        if (atoms > most) {
            most = atoms;
            one = t;
        }
    }
    std::string solution = Cat({"3. 解方程：令 ", Letter(one), " = 1，得 "});
    bool first = true;
    for (std::size_t t = 0; t < terms.size(); ++t) {
        if (t == one)
            continue;
        const Fraction value = Fraction(terms[t].coefficient) / Fraction(terms[one].coefficient);
        Append(solution, {first ? "" : "，", Letter(t), " = ", value.Text()});
        first = false;
    }
    lines.push_back(solution);
    if (terms[one].coefficient != 1) {
        std::string whole = Cat({kIndent, "各系数乘以 ", std::to_string(terms[one].coefficient), "："});
        for (std::size_t t = 0; t < terms.size(); ++t)
            Append(whole, {t == 0 ? "" : "，", Letter(t), " = ", std::to_string(terms[t].coefficient)});
        lines.push_back(whole);
    }
    lines.push_back(Cat({"4. 配系数：", BalancedEquationText(terms)}));
    CheckLines(terms, table, nullptr, lines);
    return lines;
}

// ---- 化合价升降法 ------------------------------------------------------------

// What the least common multiple is taken of for one direction: the
// electrons per formula unit of one term, or per atom where no term will do.
struct Anchor {
    // A site of the anchor term that changes: atoms per formula unit, electrons per atom.
    struct Site {
        ElementSymbol element;
        Fraction state;
        std::int64_t atoms;
        Fraction step;
    };
    int term = -1;                // -1: per atom
    bool whole = false;           // every formula unit of the term takes part
    Fraction units;               // the units (or atoms) that take part in the equation
    Fraction perUnit;             // electrons per unit
    std::vector<Site> sites;      // of a term
    ElementSymbol element = {};   // of a per-atom anchor
};

// The atoms of an element in one formula of an ion's text.
std::int64_t AtomsOf(const char* ion, ElementSymbol element)
{
    std::int64_t atoms = 0;
    for (const FormulaPart& part : ReadFormula(ion).parts)
        if (!part.IsGroup() && part.symbol == element)
            atoms += part.atoms;
    return atoms;
}


// Term t as the anchor of the changes `group`, if every one passes through it
// and every site involved changes alike in the same share of its units.
std::optional<Anchor> AnchorAt(EquationTerms terms, const ElectronTransfer& transfer,
                               const std::vector<const StateChange*>& group, int t)
{
    if (!std::all_of(group.begin(), group.end(), [t](const StateChange* c) { return c->fromTerm == t || c->toTerm == t; }))
        return std::nullopt;
    Anchor anchor;
    anchor.term = t;
    std::vector<std::int64_t> changed;   // atoms of each site that change in the equation
    for (const StateChange* change : group) {
        const Fraction state = change->fromTerm == t ? change->from : change->to;
        auto site = std::find_if(anchor.sites.begin(), anchor.sites.end(),
                                 [&](const Anchor::Site& s) { return s.element == change->element && s.state == state; });
        if (site == anchor.sites.end()) {
            anchor.sites.push_back({change->element, state, 0, change->electronsPerAtom});
            changed.push_back(0);
            site = anchor.sites.end() - 1;
        } else if (site->step != change->electronsPerAtom) {
            return std::nullopt;
        }
        changed[static_cast<std::size_t>(site - anchor.sites.begin())] += change->atoms;
    }
    for (std::size_t i = 0; i < anchor.sites.size(); ++i) {
        Anchor::Site& site = anchor.sites[i];
        site.atoms = AtomsInState(transfer.states[static_cast<std::size_t>(t)], site.element, site.state);
        if (site.atoms == 0)
            return std::nullopt;
        const Fraction units = Fraction(changed[i]) / Fraction(site.atoms);
        if (i > 0 && units != anchor.units)
            return std::nullopt;
        anchor.units = units;
        anchor.perUnit += site.step * Fraction(site.atoms);
    }
    anchor.whole = anchor.units == Fraction(terms[static_cast<std::size_t>(t)].coefficient);
    return anchor;
}

// "1 + 2×5 = 11": the electrons per unit, site by site.
std::string Breakdown(const Anchor& anchor)
{
    std::string text;
    for (std::size_t i = 0; i < anchor.sites.size(); ++i)
        Append(text, {i == 0 ? "" : " + ", Times(anchor.sites[i].atoms, anchor.sites[i].step)});
    const std::string total = anchor.perUnit.Text();
    if (anchor.sites.size() > 1 || (!text.empty() && text != total))
        Append(text, {" = ", total});
    return text.empty() ? total : text;
}

// The one ion all the anchor's sites sit in ("NH4⁺"), where one of it is in
// a formula unit; empty otherwise.
std::string AnchorIon(const ElectronTransfer& transfer, const Anchor& anchor)
{
    if (anchor.term < 0)
        return {};
    std::string ion;
    for (std::size_t i = 0; i < anchor.sites.size(); ++i) {
        const Anchor::Site& wanted = anchor.sites[i];
        std::string own;
        for (const SiteState& site : transfer.states[static_cast<std::size_t>(anchor.term)])
            if (site.symbol == wanted.element && site.decided && site.state == wanted.state && site.ion != nullptr
                && AtomsOf(site.ion, wanted.element) == wanted.atoms)
                own = IonText(site.ion, site.ionCharge);
        if (own.empty() || (i > 0 && own != ion))
            return {};
        ion = own;
    }
    return ion;
}

// A term whose acting units each change one atom of a site of several
// (NaH+H2O: one H of the water), as the anchor counted in those units.
std::optional<Anchor> OneAtomAUnit(EquationTerms terms, const ElectronTransfer& transfer,
                                   const std::vector<const StateChange*>& group, ElectronKind kind)
{
    const StateChange* first = group.front();
    std::int64_t atoms = 0;
    for (const StateChange* change : group) {
        if (change->fromTerm != first->fromTerm || change->element != first->element || change->from != first->from
            || change->electronsPerAtom != first->electronsPerAtom)
            return std::nullopt;
        atoms += change->atoms;
    }
    if (AtomsInState(transfer.states[static_cast<std::size_t>(first->fromTerm)], first->element, first->from) < 2)
        return std::nullopt;
    const auto& shares = kind == ElectronKind::Gain ? transfer.oxidants : transfer.reductants;
    const auto share = std::find_if(shares.begin(), shares.end(),
                                    [first](const RoleShare& s) { return s.term == first->fromTerm; });
    if (share == shares.end() || share->acting != atoms || !first->electronsPerAtom.IsInteger())
        return std::nullopt;
    Anchor anchor;
    anchor.term = first->fromTerm;
    anchor.units = Fraction(atoms);
    anchor.perUnit = first->electronsPerAtom;
    anchor.sites.push_back({first->element, first->from, 1, first->electronsPerAtom});
    anchor.whole = atoms == terms[static_cast<std::size_t>(anchor.term)].coefficient;
    return anchor;
}

// The anchor of one direction: a term whose every unit takes part, else one
// with a whole number of units taking part, reactants first; else the atom.
std::optional<Anchor> FindAnchor(EquationTerms terms, const ElectronTransfer& transfer, ElectronKind kind, bool productsOnly)
{
    std::vector<const StateChange*> group;
    for (const StateChange& change : transfer.changes)
        if (change.kind == kind)
            group.push_back(&change);
    std::optional<Anchor> best;
    auto rank = [](const Anchor& a) { return (a.whole ? 0 : 2) + (a.units.IsInteger() ? 0 : 1); };
    for (int pass = 0; pass < 2; ++pass) {
        for (int t = 0; t < static_cast<int>(terms.size()); ++t) {
            if (terms[static_cast<std::size_t>(t)].product != (pass == 1) || (productsOnly && pass == 0))
                continue;
            const auto anchor = AnchorAt(terms, transfer, group, t);
            if (anchor && anchor->perUnit.IsInteger() && (!best || rank(*anchor) < rank(*best)))
                best = anchor;
        }
    }
    if (best && best->units.IsInteger())
        return best;
    if (productsOnly)
        return std::nullopt;
    if (auto oneAtomEach = OneAtomAUnit(terms, transfer, group, kind))
        return oneAtomEach;
    // One element changing alike in every atom: count atoms.
    const StateChange* first = group.front();
    if (std::all_of(group.begin(), group.end(),
                    [first](const StateChange* c) {
                        return c->element == first->element && c->electronsPerAtom == first->electronsPerAtom;
                    })
        && first->electronsPerAtom.IsInteger()) {
        Anchor anchor;
        anchor.element = first->element;
        anchor.perUnit = first->electronsPerAtom;
        for (const StateChange* change : group)
            anchor.units += Fraction(change->atoms);
        return anchor;
    }
    return std::nullopt;
}

// The anchor as the steps name it; where both directions anchor in one
// compound (NH4NO3), by the ions its two sites sit in.
std::string AnchorName(EquationTerms terms, const Anchor& anchor, ElectronKind kind, const std::string& ion)
{
    const char* role = kind == ElectronKind::Loss ? "（被氧化）" : "（被还原）";
    if (anchor.term < 0)
        return Cat({anchor.element.Text(), " 原子", role});
    const std::string_view name = !ion.empty() ? std::string_view(ion) : terms[static_cast<std::size_t>(anchor.term)].text;
    return Cat({name, anchor.whole ? "" : role});
}

// A name followed by more text: a blank unless it ends in a full-width bracket.
std::string Spaced(const std::string& name) { return name.ends_with("）") ? name : Cat({name, " "}); }

bool IsStrongAcid(std::string_view text)
{
    return text == "HCl" || text == "HBr" || text == "HI" || text == "HNO3" || text == "H2SO4";
}

// One direction of the transfer, rise or fall, with what its least common
// multiple is taken of.
struct Direction {
    std::optional<Anchor> anchor;
    ElectronKind kind;
    std::string ion;   // where both directions anchor in one compound: the ion of this one's sites
};

// Both directions, in the order their first change is listed. One reactant
// that both loses and gains (2KClO3=2KCl+3O2) anchors them from the products
// where they allow it, else by the ions of its two sites.
std::array<Direction, 2> FindDirections(EquationTerms terms, const ElectronTransfer& transfer)
{
    Direction rise{FindAnchor(terms, transfer, ElectronKind::Loss, false), ElectronKind::Loss, {}};
    Direction fall{FindAnchor(terms, transfer, ElectronKind::Gain, false), ElectronKind::Gain, {}};
    if (rise.anchor && fall.anchor && rise.anchor->term >= 0 && rise.anchor->term == fall.anchor->term) {
        auto productRise = FindAnchor(terms, transfer, ElectronKind::Loss, true);
        auto productFall = FindAnchor(terms, transfer, ElectronKind::Gain, true);
        if (productRise && productFall) {
            rise.anchor = std::move(productRise);
            fall.anchor = std::move(productFall);
        } else {
            rise.ion = AnchorIon(transfer, *rise.anchor);
            fall.ion = AnchorIon(transfer, *fall.anchor);
            if (rise.ion.empty() || fall.ion.empty() || rise.ion == fall.ion)
                rise.ion = fall.ion = "";
        }
    }
    if (transfer.changes.front().kind == ElectronKind::Loss)
        return {std::move(rise), std::move(fall)};
    return {std::move(fall), std::move(rise)};
}

bool BothAnchored(const std::array<Direction, 2>& directions) { return directions[0].anchor && directions[1].anchor; }

// The elements that change, in the order of their first change.
std::vector<ElementSymbol> ChangingElements(const ElectronTransfer& transfer)
{
    std::vector<ElementSymbol> elements;
    for (const StateChange& change : transfer.changes)
        if (std::find(elements.begin(), elements.end(), change.element) == elements.end())
            elements.push_back(change.element);
    return elements;
}

// 1. 标变价: each changing element's states in the terms it changes in.
void MarkStates(EquationTerms terms, const ElectronTransfer& transfer, const std::vector<ElementSymbol>& elements,
                std::vector<std::string>& lines)
{
    lines.push_back("1. 标变价：");
    for (const ElementSymbol element : elements) {
        std::string line = Cat({kIndent, element.Text(), "："});
        bool firstTerm = true;
        for (int t = 0; t < static_cast<int>(terms.size()); ++t) {
            std::vector<const SiteState*> states;
            for (const StateChange& change : transfer.changes) {
                if (change.element != element || (change.fromTerm != t && change.toTerm != t))
                    continue;
                const Fraction state = change.fromTerm == t ? change.from : change.to;
                for (const SiteState& site : transfer.states[static_cast<std::size_t>(t)])
                    if (site.symbol == element && site.decided && site.state == state
                        && std::find(states.begin(), states.end(), &site) == states.end())
                        states.push_back(&site);
            }
            if (states.empty())
                continue;
            Append(line, {firstTerm ? "" : "，", terms[static_cast<std::size_t>(t)].text, " 中 "});
            firstTerm = false;
            for (std::size_t i = 0; i < states.size(); ++i) {
                Append(line, {i == 0 ? "" : "和 ", states[i]->state.SignedText()});
                if (states.size() > 1 && states[i]->ion != nullptr)
                    Append(line, {"（", IonText(states[i]->ion, states[i]->ionCharge), "）"});
            }
        }
        lines.push_back(line);
    }
}

// 2. 列变化: each change of state once per element, then what each anchor
// of the two directions rises or falls by.
void ListChanges(EquationTerms terms, const ElectronTransfer& transfer, const std::vector<ElementSymbol>& elements,
                 const std::array<Direction, 2>& directions, std::vector<std::string>& lines)
{
    lines.push_back("2. 列变化：");
    std::vector<std::pair<Fraction, Fraction>> listed;
    for (const ElementSymbol element : elements) {
        for (const StateChange& change : transfer.changes) {
            if (change.element != element)
                continue;
            const bool repeated = std::any_of(listed.begin(), listed.end(), [&change](const auto& l) {
                return l.first == change.from && l.second == change.to;
            });
            if (repeated)
                continue;
            listed.emplace_back(change.from, change.to);
            lines.push_back(
                Cat({kIndent, element.Text(), "：", change.from.SignedText(), " → ", change.to.SignedText(), "，",
                     change.kind == ElectronKind::Loss ? "升高 " : "降低 ", change.electronsPerAtom.Text()}));
        }
        listed.clear();
    }
    if (!BothAnchored(directions))
        return;
    for (const auto& [anchor, kind, ion] : directions) {
        const char* verb = kind == ElectronKind::Loss ? "升高 " : "降低 ";
        lines.push_back(Cat({kIndent, "每个 ", Spaced(AnchorName(terms, *anchor, kind, ion)), verb, Breakdown(*anchor)}));
    }
}

// Why the anchors' coefficients are multiplied by a whole k: the first term
// they would leave with a fraction that holds several atoms of a changing
// element ("，因为每个 Fe2(SO4)3 含 2 个 Fe"); empty where none tells.
std::string MultiplierReason(EquationTerms terms, const ElectronTransfer& transfer, const Fraction& k)
{
    if (!k.IsInteger() || k.Numerator() < 2)
        return {};
    const std::int64_t factor = k.Numerator();
    const AtomTable table = CountElements(transfer);
    const std::vector<ElementSymbol> changing = ChangingElements(transfer);
    for (std::size_t t = 0; t < terms.size(); ++t) {
        if (terms[t].coefficient % factor == 0)
            continue;
        for (std::size_t e = 0; e < table.elements.size(); ++e) {
            const std::int64_t atoms = table.At(t, e);
            if (atoms > 1 && std::gcd(atoms, factor) > 1
                && std::find(changing.begin(), changing.end(), table.elements[e]) != changing.end())
                return Cat({"，因为每个 ", terms[t].text, " 含 ", std::to_string(atoms), " 个 ", table.elements[e].Text()});
        }
    }
    return {};
}

// 3. 求总数: the least common multiple of the rise and the fall per anchor,
// and the anchors' coefficients from it; where the anchors do not give
// them alike, the totals alone.
void EqualiseTotals(EquationTerms terms, const ElectronTransfer& transfer, const std::array<Direction, 2>& directions,
                    std::vector<std::string>& lines)
{
    if (BothAnchored(directions)) {
        const std::int64_t lcm = std::lcm(directions[0].anchor->perUnit.Numerator(),
                                          directions[1].anchor->perUnit.Numerator());
        std::string numbers, multipliers;
        Fraction k;
        bool alike = true;
        for (const auto& [anchor, kind, ion] : directions) {
            const Anchor& a = *anchor;
            const Fraction times(lcm / a.perUnit.Numerator());
            const Fraction factor = a.units / times;
            alike = alike && factor.IsValid() && (!k.IsValid() || k.IsZero() || factor == k);
            k = factor;
            Append(numbers, {numbers.empty() ? "" : " 与 ", a.perUnit.Text()});
            const std::string multiplier = Cat({Spaced(AnchorName(terms, a, kind, ion)), "配 ", times.Text()});
            if (multiplier != multipliers)
                Append(multipliers, {multipliers.empty() ? "" : "，", multiplier});
        }
        if (alike) {
            lines.push_back(Cat({"3. 求总数：", numbers, " 的最小公倍数为 ", std::to_string(lcm)}));
            lines.push_back(Cat({kIndent, multipliers}));
            if (k.Numerator() == 1 && k.Denominator() != 1)
                lines.push_back(Cat({kIndent, "以上系数再同除以 ", std::to_string(k.Denominator())}));
            else if (k != Fraction(1))
                lines.push_back(Cat({kIndent, "以上系数再同乘以 ", k.Text(), MultiplierReason(terms, transfer, k)}));
            return;
        }
    }
    lines.push_back(Cat({"3. 求总数：升高总数与降低总数都是 ", transfer.lost.Text(), "，按此定变价物质的系数"}));
}

// 4. 配系数: the rest by inspection, ions by their charge, and the share of
// a term that keeps its state.
void BalanceTheRest(EquationTerms terms, const ElectronTransfer& transfer, std::vector<std::string>& lines)
{
    lines.push_back("4. 配系数：其余物质用观察法配平");
    for (std::size_t t = 0; t < terms.size(); ++t) {
        const bool changes = std::any_of(transfer.changes.begin(), transfer.changes.end(), [t](const StateChange& c) {
            return c.fromTerm == static_cast<int>(t) || c.toTerm == static_cast<int>(t);
        });
        if (terms[t].charge != 0 && !changes)
            lines.push_back(Cat({kIndent, "由电荷守恒，", terms[t].text, " 配 ", std::to_string(terms[t].coefficient)}));
    }
    for (const auto* shares : {&transfer.oxidants, &transfer.reductants}) {
        for (const RoleShare& share : *shares) {
            const EquationTerm& term = terms[static_cast<std::size_t>(share.term)];
            const bool bothRoles = std::any_of(transfer.oxidants.begin(), transfer.oxidants.end(),
                                               [&](const RoleShare& s) { return s.term == share.term; })
                                   && std::any_of(transfer.reductants.begin(), transfer.reductants.end(),
                                                  [&](const RoleShare& s) { return s.term == share.term; });
            if (bothRoles || !share.countable || share.units >= Fraction(term.coefficient))
                continue;
            const std::int64_t rest = term.coefficient - share.units.Numerator();
            lines.push_back(Cat({kIndent, std::to_string(term.coefficient), " 个 ", term.text, " 中 ", share.units.Text(),
                                 " 个", shares == &transfer.oxidants ? "被还原" : "被氧化", "，其余 ", std::to_string(rest),
                                 " 个", IsStrongAcid(term.text) ? "只起酸的作用" : "化合价不变"}));
        }
    }
    lines.push_back(Cat({kIndent, BalancedEquationText(terms)}));
}

// 化合价升降法 in the five steps a teacher writes; the last, 查守恒, is
// common to both methods.
std::vector<std::string> RisingAndFalling(EquationTerms terms, const ElectronTransfer& transfer)
{
    const std::array<Direction, 2> directions = FindDirections(terms, transfer);
    const std::vector<ElementSymbol> elements = ChangingElements(transfer);
    std::vector<std::string> lines = {"化合价升降法"};
    lines.reserve(24);
    MarkStates(terms, transfer, elements, lines);
    ListChanges(terms, transfer, elements, directions, lines);
    EqualiseTotals(terms, transfer, directions, lines);
    BalanceTheRest(terms, transfer, lines);
    CheckLines(terms, CountElements(transfer), &transfer, lines);
    return lines;
}

std::string RoleText(EquationTerms terms, const std::vector<RoleShare>& shares)
{
    std::string text;
    for (const RoleShare& share : shares) {
        const EquationTerm& term = terms[static_cast<std::size_t>(share.term)];
        // "KMnO4（高锰酸钾）", "HCl（氯化氢，16 个中 10 个）": the name and the count in one pair of brackets.
        const auto names = NamesOfFormula(term.text);
        const bool counted = share.countable && share.units != Fraction(term.coefficient);
        Append(text, {text.empty() ? "" : "、", term.text});
        if (names || counted)
            Append(text, {"（", names ? std::string_view(names->name) : "", names && counted ? "，" : ""});
        if (counted)
            Append(text, {std::to_string(term.coefficient), " 个中 ", share.units.Text(), " 个"});
        if (names || counted)
            Append(text, {"）"});
    }
    return text;
}

// Whether every atom that changes in `term` starts from one site: 歧化, in
// which some of its units are the oxidant and others the reductant.
bool OneSiteBothWays(const ElectronTransfer& transfer, int term)
{
    const StateChange* first = nullptr;
    for (const StateChange& change : transfer.changes) {
        if (change.fromTerm != term)
            continue;
        if (first == nullptr)
            first = &change;
        else if (change.element != first->element || change.from != first->from)
            return false;
    }
    return first != nullptr;
}

// 氧化剂与还原剂的物质的量之比, where each role is one substance: in the
// formula units that act (RoleShare::acting); for 歧化 of one substance, of
// the shares of its units (3Cl2+6KOH, 5 : 1). None where one substance plays
// both roles through different sites (2KMnO4=K2MnO4+MnO2+O2).
std::optional<Fraction> AgentRatio(const ElectronTransfer& transfer)
{
    if (transfer.oxidants.size() != 1 || transfer.reductants.size() != 1)
        return std::nullopt;
    const RoleShare& oxidant = transfer.oxidants.front();
    const RoleShare& reductant = transfer.reductants.front();
    Fraction ratio;
    if (oxidant.term == reductant.term) {
        if (!OneSiteBothWays(transfer, oxidant.term))
            return std::nullopt;
        ratio = oxidant.units / reductant.units;
    } else {
        if (oxidant.acting <= 0 || reductant.acting <= 0)
            return std::nullopt;
        ratio = Fraction(oxidant.acting) / Fraction(reductant.acting);
    }
    return ratio.IsValid() ? std::optional<Fraction>(ratio) : std::nullopt;
}

// "Cl、O": the elements that change in one direction, in the order of their changes.
std::string ElementsThat(const ElectronTransfer& transfer, ElectronKind kind)
{
    std::vector<ElementSymbol> elements;
    for (const StateChange& change : transfer.changes)
        if (change.kind == kind && std::find(elements.begin(), elements.end(), change.element) == elements.end())
            elements.push_back(change.element);
    std::string text;
    for (const ElementSymbol element : elements)
        Append(text, {text.empty() ? "" : "、", element.Text()});
    return text;
}

// The atom ratio names what it compares: one element both ways
// ("被氧化与被还原的 Cl 原子数之比："), else the elements of each side.
std::string AtomRatioLabel(const ElectronTransfer& transfer)
{
    const std::string oxidised = ElementsThat(transfer, ElectronKind::Loss);
    const std::string reduced = ElementsThat(transfer, ElectronKind::Gain);
    if (oxidised == reduced)
        return Cat({"被氧化与被还原的 ", oxidised, " 原子数之比："});
    return Cat({"被氧化的 ", oxidised, " 与被还原的 ", reduced, " 的原子数之比："});
}

// "Fe2O3": the oxide of `atoms` atoms of a metal in one state, "2PbO" for
// several units of it; adds its oxygen atoms to `oxygen`. Empty where the
// atoms make no whole units.
std::string OxideText(ElementSymbol metal, std::int32_t state, std::int64_t atoms, std::int64_t& oxygen)
{
    const std::int64_t perUnit = state % 2 == 0 ? 1 : 2;
    const std::int64_t oxygenPerUnit = state * perUnit / 2;
    if (atoms % perUnit != 0)
        return {};
    const std::int64_t units = atoms / perUnit;
    oxygen += units * oxygenPerUnit;
    return Cat({units > 1 ? std::to_string(units) : "", metal.Text(), perUnit > 1 ? "2" : "", "O",
                oxygenPerUnit > 1 ? std::to_string(oxygenPerUnit) : ""});
}

// Why nothing changes: where a metal's average only splits into its parts
// (Fe3O4+8HCl), that the parts keep their states, naming the two oxides
// where the term is an oxide of the metal alone; else that no state changes.
std::string NoChangeReason(EquationTerms terms, const ElectronTransfer& transfer)
{
    for (std::size_t t = 0; t < terms.size(); ++t) {
        const std::vector<SiteState>& sites = transfer.states[t];
        for (const SiteState& site : sites) {
            const std::optional<ValenceParts> parts = SplitAverage(site);
            if (!parts)
                continue;
            const std::string keep = Cat({"其中 +", std::to_string(parts->lower), " 价和 +", std::to_string(parts->upper),
                                          " 价的 ", site.symbol.Text(), " 化合价都不变，没有元素的化合价发生变化"});
            std::int64_t oxygen = 0;
            const std::string lower = OxideText(site.symbol, parts->lower, parts->lowerAtoms, oxygen);
            const std::string upper = OxideText(site.symbol, parts->upper, parts->upperAtoms, oxygen);
            const bool oxide = sites.size() == 2 && sites[1].symbol == ElementSymbol("O") && sites[1].atoms == oxygen
                               && !lower.empty() && !upper.empty();
            if (!oxide)
                return Cat({terms[t].text, " 中", keep});
            return Cat({terms[t].text, " 可看作 ", lower, "·", upper, "，", keep});
        }
    }
    return "没有元素的化合价发生变化";
}

}   // namespace

std::string BalancedEquationText(EquationTerms terms)
{
    std::string text;
    for (std::size_t t = 0; t < terms.size(); ++t) {
        if (t > 0)
            text += Separator(terms, t, "=", "-", "+");
        if (terms[t].coefficient > 1)
            text += std::to_string(terms[t].coefficient);
        text += terms[t].text;
    }
    return text;
}

std::vector<BridgeChange> BridgeChanges(const ElectronTransfer& transfer)
{
    std::vector<BridgeChange> shown;
    std::vector<bool> joined(transfer.changes.size(), false);
    for (std::size_t i = 0; i < transfer.changes.size(); ++i) {
        if (joined[i])
            continue;
        const StateChange& change = transfer.changes[i];
        BridgeChange bridge{change, {change.toTerm}};
        if (!change.electrons.IsInteger()) {
            BridgeChange sum = bridge;
            for (std::size_t j = i + 1; j < transfer.changes.size(); ++j) {
                const StateChange& other = transfer.changes[j];
                if (other.fromTerm != change.fromTerm || other.element != change.element || other.from != change.from
                    || other.to != change.to || other.kind != change.kind)
                    continue;
                sum.change.atoms += other.atoms;
                sum.change.changingAtoms += other.changingAtoms;
                sum.change.electrons += other.electrons;
                if (std::find(sum.toTerms.begin(), sum.toTerms.end(), other.toTerm) == sum.toTerms.end())
                    sum.toTerms.push_back(other.toTerm);
            }
            if (sum.change.electrons.IsValid() && sum.change.electrons.IsInteger()) {
                for (std::size_t j = i + 1; j < transfer.changes.size(); ++j) {
                    const StateChange& other = transfer.changes[j];
                    joined[j] = joined[j]
                                || (other.fromTerm == change.fromTerm && other.element == change.element
                                    && other.from == change.from && other.to == change.to && other.kind == change.kind);
                }
                bridge = std::move(sum);
            }
        }
        shown.push_back(std::move(bridge));
    }
    return shown;
}

std::string BridgeLabel(const StateChange& change)
{
    const bool loss = change.kind == ElectronKind::Loss;
    return Cat({loss ? "失去 " : "得到 ", Electrons(change.atoms, change.electronsPerAtom),
                loss ? "，化合价升高，被氧化" : "，化合价降低，被还原"});
}

std::vector<std::string> BalancingSteps(EquationTerms terms, const ElectronTransfer& transfer)
{
    if (transfer.decided && transfer.lost.Sign() > 0 && transfer.gained.Sign() > 0)
        return RisingAndFalling(terms, transfer);
    return UndeterminedCoefficients(terms, transfer);
}

std::vector<std::string> TransferSummary(EquationTerms terms, const ElectronTransfer& transfer)
{
    std::vector<std::string> lines;
    if (!transfer.undecided.empty()) {
        std::string elements;
        for (const std::string& element : transfer.undecided)
            Append(elements, {elements.empty() ? "" : "、", element});
        lines.push_back(Cat({"无法确定 ", elements, " 的化合价变化，电子转移从略"}));
    }
    if (!transfer.IsRedox()) {
        if (transfer.undecided.empty())
            lines.push_back(Cat({"非氧化还原反应：", NoChangeReason(terms, transfer)}));
        return lines;
    }
    for (const BridgeChange& shown : BridgeChanges(transfer)) {
        const StateChange& change = shown.change;
        std::string products;
        for (const int t : shown.toTerms)
            Append(products, {products.empty() ? "" : "、", terms[static_cast<std::size_t>(t)].text});
        lines.push_back(
            Cat({change.element.Text(), "：", terms[static_cast<std::size_t>(change.fromTerm)].text, " → ", products, "，",
                 change.from.SignedText(), " → ", change.to.SignedText(), "，", BridgeLabel(change)}));
    }
    // clang-format off
    const std::pair<const char*, const std::vector<RoleShare>*> roles[] = {
        {"氧化剂：", &transfer.oxidants},
        {"还原剂：", &transfer.reductants},
        {"氧化产物：", &transfer.oxidationProducts},
        {"还原产物：", &transfer.reductionProducts},
    };
    // clang-format on
    for (const auto& [label, shares] : roles)
        if (!shares->empty())
            lines.push_back(Cat({label, RoleText(terms, *shares)}));
    if (transfer.decided)
        lines.push_back(Cat({"转移电子数：", transfer.transferred.Text()}));
    if (const std::optional<Fraction> ratio = AgentRatio(transfer))
        lines.push_back(Cat({"氧化剂与还原剂的物质的量之比：", std::to_string(ratio->Numerator()), " : ",
                             std::to_string(ratio->Denominator())}));
    if (transfer.oxidisedAtoms > 0 && transfer.reducedAtoms > 0) {
        const std::int64_t divisor = std::gcd(transfer.oxidisedAtoms, transfer.reducedAtoms);
        lines.push_back(Cat({AtomRatioLabel(transfer), std::to_string(transfer.oxidisedAtoms / divisor), " : ",
                             std::to_string(transfer.reducedAtoms / divisor)}));
    }
    if (transfer.disproportionation)
        lines.push_back("歧化反应：同一价态的元素一部分化合价升高，一部分降低");
    if (transfer.comproportionation)
        lines.push_back("归中反应：同种元素的高价与低价向中间靠拢，价态不交叉");
    return lines;
}

}   // namespace korvel

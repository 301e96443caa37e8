#include "chemistry/oxidationstates.h"

#include <algorithm>
#include <limits>
#include <span>

#include "chemistry/elementfacts.h"
#include "core/checkedarithmetic.h"
#include "core/inlinelist.h"

namespace korvel {

namespace {

// A site whose states a table fixes.
struct FixedSite {
    const char* symbol;
    std::int32_t numerator;
    std::int32_t atoms;
};

// A formula with a known meaning: a polyatomic ion, found wherever a formula
// is written with it, or a compound the rules cannot reach, found only as a
// whole term. `sites` fixes the states where the rules would not find them.
struct KnownUnit {
    const char* text;
    std::int32_t charge;
    bool whole;
    std::span<const FixedSite> sites;
};

// Peroxo compounds: the rules would give the central atom one state too many.
constexpr FixedSite kPeroxodisulfate[] = {{"S", 6, 2}, {"O", -2, 6}, {"O", -1, 2}};
constexpr FixedSite kPeroxomonosulfuric[] = {{"H", 1, 2}, {"S", 6, 1}, {"O", -2, 3}, {"O", -1, 2}};
constexpr FixedSite kChromiumPeroxide[] = {{"Cr", 6, 1}, {"O", -2, 1}, {"O", -1, 4}};
// A disulfide: S2 2- beside Fe 2+.
constexpr FixedSite kPyrite[] = {{"Fe", 2, 1}, {"S", -1, 2}};
// Textbooks follow its hydrolysis to NH3 and HClO.
constexpr FixedSite kNitrogenTrichloride[] = {{"N", -3, 1}, {"Cl", 1, 3}};
// Exam conventions: chalcopyrite as Cu 2+, Fe 2+ and S 2-; the carbonyls'
// metal at 0 beside CO.
constexpr FixedSite kChalcopyrite[] = {{"Cu", 2, 1}, {"Fe", 2, 1}, {"S", -2, 2}};
constexpr FixedSite kIronCarbonyl[] = {{"Fe", 0, 1}, {"C", 2, 5}, {"O", -2, 5}};
constexpr FixedSite kNickelCarbonyl[] = {{"Ni", 0, 1}, {"C", 2, 4}, {"O", -2, 4}};

// Alternatives of one text (the two hexacyanoferrates) stand together.
// clang-format off
constexpr KnownUnit kUnits[] = {
    {"NH4", 1, false, {}},      {"NO3", -1, false, {}},   {"NO2", -1, false, {}},    {"SO4", -2, false, {}},
    {"HSO4", -1, false, {}},    {"SO3", -2, false, {}},   {"HSO3", -1, false, {}},   {"S2O3", -2, false, {}},
    {"S2O8", -2, false, kPeroxodisulfate},                {"S4O6", -2, false, {}},   {"CO3", -2, false, {}},
    {"HCO3", -1, false, {}},    {"C2O4", -2, false, {}},  {"HC2O4", -1, false, {}},  {"CH3COO", -1, false, {}},
    {"HCOO", -1, false, {}},    {"PO4", -3, false, {}},   {"HPO4", -2, false, {}},   {"H2PO4", -1, false, {}},
    {"OH", -1, false, {}},      {"ClO", -1, false, {}},   {"ClO2", -1, false, {}},   {"ClO3", -1, false, {}},
    {"ClO4", -1, false, {}},    {"BrO3", -1, false, {}},  {"IO3", -1, false, {}},    {"MnO4", -1, false, {}},
    {"Cr2O7", -2, false, {}},   {"CrO4", -2, false, {}},  {"CN", -1, false, {}},     {"SCN", -1, false, {}},
    {"AlO2", -1, false, {}},    {"SiO3", -2, false, {}},  {"AsO4", -3, false, {}},
    {"Fe(CN)6", -4, false, {}}, {"Fe(CN)6", -3, false, {}},
    {"FeS2", 0, true, kPyrite}, {"NCl3", 0, true, kNitrogenTrichloride}, {"CrO5", 0, true, kChromiumPeroxide},
    {"H2SO5", 0, true, kPeroxomonosulfuric}, {"CuFeS2", 0, true, kChalcopyrite}, {"Fe(CO)5", 0, true, kIronCarbonyl},
    {"Ni(CO)4", 0, true, kNickelCarbonyl},
};
// clang-format on

// One element's atoms at one place of the formula, with their state.
struct Piece {
    int position = 0;   // the part of the formula they sit in
    int order = 0;      // among pieces of one part, as the table lists them
    ElementSymbol symbol = {};
    bool decided = false;
    Fraction state;
    std::int64_t atoms = 0;
    const char* ion = nullptr;
    std::int32_t ionCharge = 0;
    bool averaged = false;
};
// The working lists of one formula hold a few entries each: kept in place, a
// term's states cost no allocation beyond its result.
using Pieces = InlineList<Piece, 8>;
using Indices = InlineList<int, 16>;

bool Decided(const Pieces& pieces)
{
    return std::all_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.decided; });
}

constexpr ElementSymbol kHydrogen("H");
constexpr ElementSymbol kBoron("B");
constexpr ElementSymbol kCarbon("C");
constexpr ElementSymbol kNitrogen("N");
constexpr ElementSymbol kOxygen("O");
constexpr ElementSymbol kFluorine("F");
constexpr ElementSymbol kAluminium("Al");
constexpr ElementSymbol kSilicon("Si");

// Atom counts saturate rather than wrap (SaturatingMultiply too); the
// pipeline keeps them far below.
std::int64_t Plus(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<std::int64_t>::max() : sum;
}

// ---- the rules on the atoms no ion takes ----------------------------------

// What the rules know of the whole formula.
struct Context {
    bool hydride = false;   // every element besides H is a metal, B or Si
    bool organic = false;   // H, and C outside the ions
};

// All the atoms of one element that no ion takes.
struct Slot {
    ElementSymbol symbol = {};
    const ElementFacts* facts = nullptr;
    std::int64_t atoms = 0;
    bool decided = false;
    bool firm = false;   // set by a rule that holds whatever the rest gives
    Fraction state;
};
using Slots = InlineList<Slot, 8>;

enum class Outcome { Decided, Open, Inconsistent };

bool InRange(const ElementFacts* facts, const Fraction& state)
{
    return facts == nullptr || (state >= Fraction(facts->lowestState) && state <= Fraction(facts->highestState));
}

// The firm rules: F, the metals of groups 1 and 2, Al, H, and N in organic compounds.
void SetFirm(Slot& slot, const Context& context)
{
    const ElementFacts* facts = slot.facts;
    if (facts == nullptr)
        return;
    std::int32_t state = 0;
    const ElementSymbol symbol = slot.symbol;
    if (symbol == kFluorine)
        state = -1;
    else if (facts->metal && facts->group == 1)
        state = 1;
    else if (facts->metal && facts->group == 2)
        state = 2;
    else if (symbol == kAluminium)
        state = 3;
    else if (symbol == kHydrogen)
        state = context.hydride ? -1 : 1;
    else if (symbol == kNitrogen && context.organic)
        state = -3;
    else
        return;
    slot.state = state;
    slot.decided = true;
    slot.firm = true;
}

// The lowest state a non-metal takes beside less electronegative elements, 0 for none.
std::int32_t NegativeState(const ElementFacts* facts)
{
    if (facts == nullptr || facts->metal || facts->group < 14 || facts->group > 17)
        return 0;
    return facts->group - 18;
}

// The open slot of the element more electronegative than every other open one, or -1.
int MostElectronegative(const Slots& slots)
{
    int best = -1;
    int bestValue = -1;
    bool tie = false;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        const Slot& slot = slots[static_cast<std::size_t>(i)];
        if (slot.decided)
            continue;
        const int value = slot.facts != nullptr ? slot.facts->electronegativity : 0;
        if (value > bestValue) {
            best = i;
            bestValue = value;
            tie = false;
        } else if (value == bestValue) {
            tie = true;
        }
    }
    return best >= 0 && !tie && slots[static_cast<std::size_t>(best)].facts != nullptr ? best : -1;
}

Outcome ApplyRules(Slots& slots, const Fraction& charge, const Context& context)
{
    for (Slot& slot : slots)
        SetFirm(slot, context);
    const bool oxygen = std::any_of(slots.begin(), slots.end(), [](const Slot& s) { return s.symbol == kOxygen; });
    Outcome outcome = Outcome::Open;
    while (true) {
        Fraction known;
        int open = 0;
        int last = -1;
        for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
            const Slot& slot = slots[static_cast<std::size_t>(i)];
            if (slot.decided) {
                known += slot.state * Fraction(slot.atoms);
            } else {
                ++open;
                last = i;
            }
        }
        if (open == 0) {
            outcome = known == charge ? Outcome::Decided : Outcome::Inconsistent;
            break;
        }
        if (open == 1) {
            Slot& slot = slots[static_cast<std::size_t>(last)];
            slot.state = (charge - known) / Fraction(slot.atoms);
            slot.decided = slot.state.IsValid();
            outcome = slot.decided && InRange(slot.facts, slot.state) ? Outcome::Decided : Outcome::Inconsistent;
            break;
        }
        auto oxide = std::find_if(slots.begin(), slots.end(),
                                  [](const Slot& s) { return !s.decided && s.symbol == kOxygen; });
        if (oxide != slots.end()) {
            oxide->state = -2;
            oxide->decided = true;
            continue;
        }
        const int most = MostElectronegative(slots);
        const std::int32_t negative = most < 0 ? 0 : NegativeState(slots[static_cast<std::size_t>(most)].facts);
        // A halogen is -1 beside less electronegative elements; beside oxygen
        // the others may well be the centre of an oxo-anion.
        if (negative == -1 || (negative < 0 && !oxygen)) {
            slots[static_cast<std::size_t>(most)].state = negative;
            slots[static_cast<std::size_t>(most)].decided = true;
            continue;
        }
        break;
    }
    if (outcome == Outcome::Inconsistent) {
        const bool anyLoose = std::any_of(slots.begin(), slots.end(), [](const Slot& s) { return !s.firm; });
        for (Slot& slot : slots)
            if (!slot.firm || !anyLoose)
                slot.decided = false;
    }
    return outcome;
}

// ---- known units, prepared once -------------------------------------------

struct PreparedUnit {
    const KnownUnit* unit = nullptr;
    Formula formula;
    Pieces pieces;          // an ion's own sites, positions within the ion
    int alternatives = 1;   // units of the same text from this one on
    bool firstOfText = true;
    ElementSymbol first = {};   // the symbol it begins with
};

using Units = std::vector<PreparedUnit>;
Pieces Analyse(const Units& units, const Formula& formula, const Fraction& charge, int ionLimit);

const Units& KnownUnits()
{
    static const Units kPrepared = [] {
        Units units;
        for (const KnownUnit& unit : kUnits) {
            PreparedUnit prepared;
            prepared.unit = &unit;
            prepared.formula = ReadFormula(unit.text);
            prepared.first = prepared.formula.parts[0].symbol;
            if (!units.empty() && std::string_view(units.back().unit->text) == unit.text) {
                prepared.firstOfText = false;
                auto first = std::find_if(units.begin(), units.end(), [&unit](const PreparedUnit& u) {
                    return std::string_view(u.unit->text) == unit.text;
                });
                ++first->alternatives;
            }
            units.push_back(std::move(prepared));
        }
        // By the symbol they begin with, and the longest first, so that HCO3
        // is found before H; alternatives stay together.
        std::stable_sort(units.begin(), units.end(), [](const PreparedUnit& a, const PreparedUnit& b) {
            return a.first != b.first ? a.first < b.first : a.formula.parts.size() > b.formula.parts.size();
        });
        // An ion's own states come from the smaller ions inside it (CN in Fe(CN)6).
        std::vector<PreparedUnit*> bySize;
        for (PreparedUnit& unit : units)
            bySize.push_back(&unit);
        std::stable_sort(bySize.begin(), bySize.end(), [](const PreparedUnit* a, const PreparedUnit* b) {
            return a->formula.parts.size() < b->formula.parts.size();
        });
        for (PreparedUnit* unit : bySize) {
            if (!unit->unit->whole && unit->unit->sites.empty())
                unit->pieces = Analyse(units, unit->formula, unit->unit->charge,
                                       static_cast<int>(unit->formula.parts.size()));
        }
        return units;
    }();
    return kPrepared;
}

// Whether the parts of `unit` are the parts of `formula` from `at` on, as
// siblings under `parent`: the same symbols, counts and groups.
bool SameRun(const Formula& formula, int at, int parent, const Formula& unit)
{
    const auto& parts = formula.parts;
    const auto& own = unit.parts;
    if (at + static_cast<int>(own.size()) > static_cast<int>(parts.size()))
        return false;
    for (std::size_t k = 0; k < own.size(); ++k) {
        const FormulaPart& a = parts[static_cast<std::size_t>(at) + k];
        const FormulaPart& b = own[k];
        const int relativeParent = a.parent == parent ? -1 : a.parent - at;
        if (a.symbol != b.symbol || a.count != b.count || relativeParent != b.parent || (a.IsGroup() && a.end - at != b.end))
            return false;
    }
    return true;
}

// The sites a table fixes, placed on the first part of each element.
Pieces FixedPieces(const PreparedUnit& unit, int at, std::int64_t times)
{
    Pieces pieces;
    for (const FixedSite& site : unit.unit->sites) {
        Piece piece;
        piece.position = at;
        for (std::size_t k = 0; k < unit.formula.parts.size(); ++k)
            if (unit.formula.parts[k].symbol == ElementSymbol(site.symbol)) {
                piece.position = at + static_cast<int>(k);
                break;
            }
        piece.symbol = ElementSymbol(site.symbol);
        piece.decided = true;
        piece.state = site.numerator;
        piece.atoms = SaturatingMultiply(site.atoms, times);
        if (!unit.unit->whole) {
            piece.ion = unit.unit->text;
            piece.ionCharge = unit.unit->charge;
        }
        pieces.push_back(piece);
    }
    return pieces;
}

// ---- one formula ------------------------------------------------------------

// An ion found in the formula: unit index, its first part, how often it occurs.
struct Instance {
    int unit;
    int at;
    std::int64_t times;
};
using Instances = InlineList<Instance, 8>;

// Splits the siblings [first, end) under `parent` into ions and the atoms
// no ion takes. Only units with fewer than `ionLimit` parts are looked for.
void Segment(const Units& units, const Formula& formula, int parent, int first, int end, int ionLimit, Instances& instances,
             Indices& rest)
{
    const auto& parts = formula.parts;
    const std::int64_t times = parent < 0 ? 1 : parts[static_cast<std::size_t>(parent)].atoms;
    for (int i = first; i < end;) {
        int found = -1;
        const ElementSymbol symbol = parts[static_cast<std::size_t>(i)].symbol;
        auto candidate = std::lower_bound(units.begin(), units.end(), symbol,
                                          [](const PreparedUnit& u, ElementSymbol s) { return u.first < s; });
        for (; candidate != units.end() && candidate->first == symbol && found < 0; ++candidate) {
            const int size = static_cast<int>(candidate->formula.parts.size());
            if (!candidate->unit->whole && candidate->firstOfText && size < ionLimit && i + size <= end
                && SameRun(formula, i, parent, candidate->formula))
                found = static_cast<int>(candidate - units.begin());
        }
        if (found >= 0) {
            instances.push_back({found, i, times});
            i += static_cast<int>(units[static_cast<std::size_t>(found)].formula.parts.size());
        } else if (parts[static_cast<std::size_t>(i)].IsGroup()) {
            Segment(units, formula, i, i + 1, parts[static_cast<std::size_t>(i)].end, ionLimit, instances, rest);
            i = parts[static_cast<std::size_t>(i)].end;
        } else {
            rest.push_back(i++);
        }
    }
}

// `rest`: the parts no ion takes. Carbon that only sits in ions (CO3, CN,
// CH3COO) makes no organic compound.
Context ContextOf(const Formula& formula, const Indices& rest)
{
    Context context;
    bool hydrogen = false, onlyElectropositive = true;
    for (const FormulaPart& part : formula.parts) {
        if (part.IsGroup())
            continue;
        const ElementSymbol symbol = part.symbol;
        hydrogen = hydrogen || symbol == kHydrogen;
        const ElementFacts* facts = FindElement(symbol.Text());
        if (symbol != kHydrogen && !(facts != nullptr && (facts->metal || symbol == kBoron || symbol == kSilicon)))
            onlyElectropositive = false;
    }
    context.hydride = hydrogen && onlyElectropositive;
    context.organic = hydrogen && std::any_of(rest.begin(), rest.end(), [&formula](int i) {
                          return formula.parts[static_cast<std::size_t>(i)].symbol == kCarbon;
                      });
    return context;
}

// The rules on the given parts with the given charge; the pieces of those
// parts, and whether the result may stand.
Pieces ApplyRulesToParts(const Formula& formula, const Indices& partIndices, const Fraction& charge, const Context& context,
                         bool& valid)
{
    Slots slots;
    slots.reserve(partIndices.size());
    for (int index : partIndices) {
        const FormulaPart& part = formula.parts[static_cast<std::size_t>(index)];
        auto slot = std::find_if(slots.begin(), slots.end(), [&part](const Slot& s) { return s.symbol == part.symbol; });
        if (slot == slots.end()) {
            // Filled in place: a copy of a slot just written on the stack stalls on its reload.
            Slot& fresh = slots.emplace_back();
            fresh.symbol = part.symbol;
            fresh.facts = FindElement(part.symbol.Text());
            slot = slots.end() - 1;
        }
        slot->atoms = Plus(slot->atoms, part.atoms);
    }
    // With no atoms left, the ions alone must carry the charge.
    valid = slots.empty() ? charge.IsZero() : ApplyRules(slots, charge, context) == Outcome::Decided;
    Pieces pieces;
    pieces.reserve(partIndices.size());
    for (int index : partIndices) {
        const FormulaPart& part = formula.parts[static_cast<std::size_t>(index)];
        const Slot& slot = *std::find_if(slots.begin(), slots.end(),
                                         [&part](const Slot& s) { return s.symbol == part.symbol; });
        Piece& piece = pieces.emplace_back();
        piece.position = index;
        piece.symbol = part.symbol;
        piece.decided = slot.decided;
        piece.state = slot.state;
        piece.atoms = part.atoms;
        const bool metal = slot.facts != nullptr && slot.facts->metal;
        piece.averaged = slot.decided && ((context.organic && slot.symbol == kCarbon) || (metal && !slot.state.IsInteger()));
    }
    return pieces;
}

// Beside the ions, the most electronegative of the other elements (H aside)
// must take a negative state; otherwise an ion was read where the formula
// meant none (NO2Cl holds no nitrite, NaOCN no cyanide).
bool PlausibleRest(const Pieces& rest)
{
    const ElementFacts* most = nullptr;
    const Piece* mostPiece = nullptr;
    bool tie = false;
    for (const Piece& piece : rest) {
        const ElementFacts* facts = FindElement(piece.symbol.Text());
        if (facts == nullptr || piece.symbol == kHydrogen || (most != nullptr && facts == most))
            continue;
        if (most == nullptr || facts->electronegativity > most->electronegativity) {
            most = facts;
            mostPiece = &piece;
            tie = false;
        } else if (facts->electronegativity == most->electronegativity) {
            tie = true;
        }
    }
    return most == nullptr || tie || most->metal || mostPiece->state.Sign() < 0;
}

// The states with the polyatomic ions found in the formula; empty pieces
// when none of the readings decides every site.
Pieces WithIons(const Units& units, const Formula& formula, const Instances& instances, const Indices& rest,
                const Fraction& charge, const Context& context)
{
    if (instances.empty())
        return {};
    // Ions with several charges: try each, the same for every occurrence of
    // one text, and keep the reading whose other states are whole numbers.
    Indices ambiguous;
    for (const Instance& instance : instances)
        if (units[static_cast<std::size_t>(instance.unit)].alternatives > 1
            && std::find(ambiguous.begin(), ambiguous.end(), instance.unit) == ambiguous.end())
            ambiguous.push_back(instance.unit);
    int readings = 1;
    for (int unit : ambiguous)
        readings *= units[static_cast<std::size_t>(unit)].alternatives;
    Pieces chosen;
    int whole = 0, consistent = 0;
    Pieces firstConsistent;
    for (int reading = 0; reading < readings; ++reading) {
        Pieces pieces;
        pieces.reserve(formula.parts.size() + 2);
        Fraction residual = charge;
        bool usable = true;
        for (const Instance& instance : instances) {
            int unitIndex = instance.unit;
            int code = reading;
            for (int a : ambiguous) {
                const int count = units[static_cast<std::size_t>(a)].alternatives;
                if (a == instance.unit)
                    unitIndex += code % count;
                code /= count;
            }
            const PreparedUnit& unit = units[static_cast<std::size_t>(unitIndex)];
            residual -= Fraction(unit.unit->charge) * Fraction(instance.times);
            const Pieces fixed = unit.unit->sites.empty() ? Pieces() : FixedPieces(unit, 0, 1);
            for (const Piece& own : unit.unit->sites.empty() ? unit.pieces : fixed) {
                Piece& piece = pieces.emplace_back(own);
                piece.position += instance.at;
                piece.atoms = SaturatingMultiply(piece.atoms, instance.times);
                if (piece.ion == nullptr) {
                    piece.ion = unit.unit->text;
                    piece.ionCharge = unit.unit->charge;
                }
                usable = usable && piece.decided;
            }
        }
        bool valid = true;
        const Pieces free = ApplyRulesToParts(formula, rest, residual, context, valid);
        if (!usable || !valid || !residual.IsValid() || !PlausibleRest(free))
            continue;
        pieces.append(free.begin(), free.end());
        if (readings == 1)
            return pieces;
        const bool integral = std::all_of(free.begin(), free.end(), [](const Piece& p) { return p.state.IsInteger(); });
        ++consistent;
        if (consistent == 1)
            firstConsistent = pieces;
        if (integral) {
            ++whole;
            chosen = std::move(pieces);
        }
    }
    if (whole == 1)
        return chosen;
    if (whole == 0 && consistent == 1)
        return firstConsistent;
    return {};
}

// A mixed salt written without its ions (CaOCl2, 漂白粉's Ca(ClO)Cl): where
// the sum leaves a non-metal beside oxygen at 0 or a fraction, its atoms are
// read as its monatomic anion and an oxo-anion of the table that takes all
// the oxygen, if the rest of the formula then follows from the rules.
// Empty pieces where no such reading stands.
Pieces MixedSalt(const Units& units, const Formula& formula, const Indices& elements, const Pieces& plain,
                 const Fraction& charge, const Context& context)
{
    const auto oxygen = std::find_if(plain.begin(), plain.end(), [](const Piece& p) { return p.symbol == kOxygen; });
    if (oxygen == plain.end() || !Decided(plain))
        return {};
    std::int64_t oxygenAtoms = 0;
    for (const Piece& piece : plain)
        if (piece.symbol == kOxygen)
            oxygenAtoms = Plus(oxygenAtoms, piece.atoms);
    for (const Piece& candidate : plain) {
        const ElementFacts* facts = FindElement(candidate.symbol.Text());
        const std::int32_t negative = NegativeState(facts);
        if (negative >= 0 || candidate.symbol == kOxygen || (candidate.state.IsInteger() && !candidate.state.IsZero()))
            continue;
        std::int64_t atoms = 0;
        for (const Piece& piece : plain)
            if (piece.symbol == candidate.symbol)
                atoms = Plus(atoms, piece.atoms);
        for (const PreparedUnit& unit : units) {
            const auto& parts = unit.formula.parts;
            if (unit.unit->whole || unit.unit->charge >= 0 || parts.size() != 2 || parts[0].symbol != candidate.symbol
                || parts[1].symbol != kOxygen || oxygenAtoms % parts[1].atoms != 0)
                continue;
            const std::int64_t times = oxygenAtoms / parts[1].atoms;
            const std::int64_t inAnion = SaturatingMultiply(times, parts[0].atoms);
            if (inAnion >= atoms)
                continue;
            const Fraction residual = charge - Fraction(unit.unit->charge) * Fraction(times)
                                      - Fraction(negative) * Fraction(atoms - inAnion);
            Indices rest;
            for (int index : elements) {
                const ElementSymbol symbol = formula.parts[static_cast<std::size_t>(index)].symbol;
                if (symbol != candidate.symbol && symbol != kOxygen)
                    rest.push_back(index);
            }
            bool valid = true;
            Pieces pieces = ApplyRulesToParts(formula, rest, residual, context, valid);
            if (!valid || !residual.IsValid())
                continue;
            bool placed = false;   // every atom of the element goes to its first part
            for (const Piece& piece : plain) {
                if (piece.symbol == kOxygen) {
                    pieces.push_back(piece);
                } else if (piece.symbol == candidate.symbol && !placed) {
                    Piece inUnit = piece, alone = piece;
                    inUnit.state = (Fraction(unit.unit->charge) + Fraction(2 * parts[1].atoms)) / Fraction(parts[0].atoms);
                    inUnit.atoms = inAnion;
                    alone.state = negative;
                    alone.atoms = atoms - inAnion;
                    pieces.push_back(inUnit);
                    pieces.push_back(alone);
                    placed = true;
                }
            }
            for (Piece& piece : pieces)
                piece.averaged = false;
            return pieces;
        }
    }
    return {};
}

// A copy of parts [first, end) as a formula of its own.
Formula Slice(const Formula& formula, int first, int end)
{
    Formula slice;
    for (int i = first; i < end; ++i) {
        FormulaPart part = formula.parts[static_cast<std::size_t>(i)];
        part.parent = part.parent < first ? -1 : part.parent - first;
        if (part.IsGroup())
            part.end -= first;
        slice.parts.push_back(part);
    }
    CountAtoms(slice.parts);
    return slice;
}

Pieces Analyse(const Units& units, const Formula& formula, const Fraction& charge, int ionLimit)
{
    const auto& parts = formula.parts;
    if (std::none_of(parts.begin(), parts.end(), [](const FormulaPart& p) { return !p.IsGroup(); }))
        return {};
    // Hydrate parts are neutral units of their own: CaO2·8H2O holds a peroxide and water.
    if (auto hydrate = std::find_if(parts.begin(), parts.end(), [](const FormulaPart& p) { return p.hydrate; });
        hydrate != parts.end() && ionLimit == std::numeric_limits<int>::max()) {
        const int first = static_cast<int>(hydrate - parts.begin());
        Pieces pieces = Analyse(units, Slice(formula, 0, first), charge, ionLimit);
        for (int g = first; g < static_cast<int>(parts.size()); g = parts[static_cast<std::size_t>(g)].end) {
            const FormulaPart& group = parts[static_cast<std::size_t>(g)];
            for (Piece piece : Analyse(units, Slice(formula, g + 1, group.end), 0, ionLimit)) {
                piece.position += g + 1;
                piece.atoms = SaturatingMultiply(piece.atoms, group.count);
                pieces.push_back(piece);
            }
        }
        return pieces;
    }
    if (ionLimit == std::numeric_limits<int>::max()) {
        // Only the units that begin with the formula's first symbol can be the whole of it.
        const ElementSymbol symbol = parts[0].symbol;
        auto unit = std::lower_bound(units.begin(), units.end(), symbol,
                                     [](const PreparedUnit& u, ElementSymbol s) { return u.first < s; });
        for (; unit != units.end() && unit->first == symbol; ++unit)
            if (unit->formula.parts.size() == parts.size() && unit->unit->whole && charge == Fraction(unit->unit->charge)
                && SameRun(formula, 0, -1, unit->formula))
                return FixedPieces(*unit, 0, 1);
    }
    Indices elements;
    elements.reserve(parts.size());
    for (int i = 0; i < static_cast<int>(parts.size()); ++i)
        if (!parts[static_cast<std::size_t>(i)].IsGroup())
            elements.push_back(i);
    // An element alone has its charge spread over its atoms; no ion need be looked for.
    const bool single = std::all_of(elements.begin(), elements.end(), [&](int i) {
        return parts[static_cast<std::size_t>(i)].symbol == parts[static_cast<std::size_t>(elements[0])].symbol;
    });
    if (single) {
        std::int64_t atoms = 0;
        for (int i : elements)
            atoms = Plus(atoms, parts[static_cast<std::size_t>(i)].atoms);
        const Fraction state = charge / Fraction(atoms);
        Pieces pieces;
        pieces.reserve(elements.size());
        for (int i : elements) {
            Piece& piece = pieces.emplace_back();
            piece.position = i;
            piece.symbol = parts[static_cast<std::size_t>(i)].symbol;
            piece.atoms = parts[static_cast<std::size_t>(i)].atoms;
            piece.state = state;
            piece.decided = state.IsValid() && InRange(FindElement(piece.symbol.Text()), state);
        }
        return pieces;
    }
    Instances instances;
    Indices rest;
    instances.reserve(parts.size());
    rest.reserve(parts.size());
    Segment(units, formula, -1, 0, static_cast<int>(parts.size()), ionLimit, instances, rest);
    const Context context = ContextOf(formula, rest);
    bool valid = true;
    // Carbon in organic compounds gets the average, whatever groups it is
    // written in; an ion's own states come from the rules where they can.
    const bool ofIon = ionLimit != std::numeric_limits<int>::max();
    if (context.organic || ofIon) {
        Pieces plain = ApplyRulesToParts(formula, elements, charge, context, valid);
        if (Decided(plain))
            return plain;
    }
    Pieces withIons = WithIons(units, formula, instances, rest, charge, context);
    if (!withIons.empty())
        return withIons;
    Pieces plain = ApplyRulesToParts(formula, elements, charge, context, valid);
    if (!ofIon && !context.organic && instances.empty()) {
        Pieces mixed = MixedSalt(units, formula, elements, plain, charge, context);
        if (!mixed.empty())
            return mixed;
    }
    return plain;
}

}   // namespace

std::vector<SiteState> OxidationStates(const Formula& formula, std::int32_t charge)
{
    std::vector<SiteState> sites;
    OxidationStates(formula, charge, sites);
    return sites;
}

void OxidationStates(const Formula& formula, std::int32_t charge, std::vector<SiteState>& sites)
{
    sites.clear();
    if (formula.electron)
        return;
    Pieces pieces = Analyse(KnownUnits(), formula, charge, std::numeric_limits<int>::max());
    for (std::size_t i = 0; i < pieces.size(); ++i)
        pieces[i].order = static_cast<int>(i);
    const auto inFormulaOrder = [](const Piece& a, const Piece& b) {
        return a.position != b.position ? a.position < b.position : a.order < b.order;
    };
    // Pieces without ions come in order already.
    if (!std::is_sorted(pieces.begin(), pieces.end(), inFormulaOrder))
        std::sort(pieces.begin(), pieces.end(), inFormulaOrder);
    sites.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        auto same = std::find_if(sites.begin(), sites.end(), [&piece](const SiteState& s) {
            return s.symbol == piece.symbol && s.decided == piece.decided && (!s.decided || s.state == piece.state);
        });
        if (same == sites.end()) {
            SiteState& site = sites.emplace_back();
            site.symbol = piece.symbol;
            site.decided = piece.decided;
            site.state = piece.decided ? piece.state : Fraction();
            site.atoms = piece.atoms;
            site.ion = piece.ion;
            site.ionCharge = piece.ionCharge;
            site.averaged = piece.averaged;
            continue;
        }
        same->atoms = Plus(same->atoms, piece.atoms);
        if (same->ion != piece.ion) {
            same->ion = nullptr;
            same->ionCharge = 0;
        }
        same->averaged = same->averaged || piece.averaged;
    }
}

bool AllDecided(const std::vector<SiteState>& states)
{
    return std::all_of(states.begin(), states.end(), [](const SiteState& s) { return s.decided; });
}

std::int64_t AtomsInState(const std::vector<SiteState>& states, ElementSymbol element, const Fraction& state)
{
    std::int64_t atoms = 0;
    for (const SiteState& site : states)
        if (site.symbol == element && site.decided && site.state == state)
            atoms = Plus(atoms, site.atoms);
    return atoms;
}

}   // namespace korvel

#include "explain/skeletoncompletion.h"

#include <algorithm>
#include <charconv>

#include "chemistry/atomsbystate.h"
#include "chemistry/formulareader.h"
#include "text/typedtext.h"

namespace korvel {

namespace {

// A species the medium may add, and the sides it may go on.
struct Species {
    const char* formula;
    bool left;    // may stand among the reactants
    bool right;   // may stand among the products
};

// The species of each medium, the electron last.
std::vector<Species> SpeciesOf(Medium medium)
{
    switch (medium) {
    case Medium::Acidic: return {{"H^+", true, true}, {"H2O", true, true}};
    case Medium::Basic: return {{"OH^-", true, true}, {"H2O", true, true}};
    case Medium::Neutral: return {{"H2O", true, false}, {"H^+", false, true}, {"OH^-", false, true}};
    case Medium::None: break;
    }
    return {};
}

// Where each species goes in one attempt: 0 absent, 1 reactants, 2 products.
using Placement = std::vector<int>;


// The byte offset of character `character` of UTF-8 `text`.
std::size_t ByteOfCharacter(std::string_view text, int character)
{
    std::size_t at = 0;
    for (int seen = 0; at < text.size(); ++at) {
        if (!IsContinuation(text[at])) {
            if (seen == character)
                return at;
            ++seen;
        }
    }
    return at;
}

std::unique_ptr<CChemEquation> BalanceText(const std::string& text)
{
    auto chem = std::make_unique<CChemEquation>();
    chem->SetEquation(text.c_str());
    chem->Balance();
    return chem;
}

// One balance, and the answer does not rest on the counting search's pick
// among several.
bool Decided(const CChemEquation& chem)
{
    return chem.m_error == 0 && (chem.IndependentBalances() == 1 || chem.Stats().source == ResultSource::Redox);
}

// How the answer of `chem` treats the oxidation states found on both sides:
// how many lose atoms to other states (an oxo-anion's oxygen oxidised, say)
// and how many change their count at all. The added species must take no
// part in the electron transfer, so the completion that keeps the states
// best is the one; losing atoms is worse than gaining them, which is where
// a reduced oxidant ends up (a peroxide's oxygen in water). A state loses
// atoms rightly where the typed reactants hold its element in no other state
// and the typed products hold it in another: the skeleton itself changes it
// (the hydrogen of H2O in H2O=H2, the oxygen of OH^- in OH^-=O2).
// `brought` counts the states an added species brings in for an element the
// skeleton holds only in others (the oxygen of water beside H2O2=O2).
struct StateKeeping {
    int losing = 0;
    int brought = 0;
    bool electron = false;   // the completion adds e^-
    int changed = 0;
};

struct Attempt {
    Placement placement;
    std::unique_ptr<CChemEquation> chem;
    StateKeeping keeping;
};

// Per term of `chem`: added by `placement` of `species`. The added terms
// stand last on their sides, in the order of `species`.
std::vector<bool> AddedTerms(const CChemEquation& chem, const Placement& placement)
{
    std::vector<bool> added(static_cast<std::size_t>(chem.TermCount()), false);
    int leftEnd = chem.Reactants();
    int rightEnd = chem.TermCount();
    for (std::size_t s = placement.size(); s-- > 0;) {
        if (placement[s] == 1)
            added[static_cast<std::size_t>(--leftEnd)] = true;
        else if (placement[s] == 2)
            added[static_cast<std::size_t>(--rightEnd)] = true;
    }
    return added;
}

StateKeeping KeepingOfStates(const CChemEquation& chem, const std::vector<bool>& added)
{
    const int terms = chem.TermCount();
    std::string_view formulas[kMaxTerms];
    std::int32_t charges[kMaxTerms];
    std::int64_t coefficients[kMaxTerms];
    for (int t = 0; t < terms; ++t) {
        const std::string_view digits = chem.Coefficient(t);
        if (std::from_chars(digits.data(), digits.data() + digits.size(), coefficients[t]).ec != std::errc())
            return {kMaxTerms, kMaxTerms, false, kMaxTerms};
        formulas[t] = chem.TermText(t);
        charges[t] = chem.Charge(t);
    }
    const auto count = static_cast<std::size_t>(terms);
    const std::vector<StateAtoms> rows = CountAtomsByState({formulas, count}, {charges, count}, chem.Reactants()).states;
    // Whether typed terms of a side (0 reactants, 1 products, 2 either) or added ones hold the row's atoms.
    const auto held = [&](const StateAtoms& row, int side, bool byAdded) {
        for (int t = 0; t < terms; ++t)
            if (row.atoms[t] != 0 && added[static_cast<std::size_t>(t)] == byAdded
                && (side == 2 || (t < chem.Reactants() ? 0 : 1) == side))
                return true;
        return false;
    };
    const auto elementHeld = [&](const StateAtoms& row, int side) {
        return std::any_of(rows.begin(), rows.end(), [&](const StateAtoms& other) {
            return other.element == row.element && other.state != row.state && held(other, side, false);
        });
    };
    StateKeeping keeping;
    for (const StateAtoms& row : rows) {
        if (held(row, 2, true) && !held(row, 2, false) && elementHeld(row, 2))
            ++keeping.brought;
        if (!row.OnBothSides())
            continue;
        Fraction sides[2];
        for (int t = 0; t < terms; ++t)
            sides[t < chem.Reactants() ? 0 : 1] += Fraction(row.atoms[t]) * Fraction(coefficients[t]);
        const bool changedByTheSkeleton = held(row, 0, false) && !elementHeld(row, 0) && elementHeld(row, 1);
        keeping.losing += sides[0] > sides[1] && !changedByTheSkeleton ? 1 : 0;
        keeping.changed += sides[0] != sides[1] ? 1 : 0;
    }
    return keeping;
}

bool Includes(const Placement& larger, const Placement& smaller)
{
    for (std::size_t s = 0; s < smaller.size(); ++s)
        if (smaller[s] != 0 && (s >= larger.size() || larger[s] != smaller[s]))
            return false;
    return true;
}

// The order textbooks write a half-reaction's reactants in: the first typed
// reactant, the electron (as a loss, "-e^-", where it is given off), the
// species the medium added, then the other typed reactants.
std::vector<int> HalfReactionOrder(const CChemEquation& chem, const std::vector<bool>& added, int electron)
{
    std::vector<int> order = {0, electron};
    for (int pass = 0; pass < 2; ++pass)
        for (int t = 1; t < chem.Reactants(); ++t)
            if (t != electron && added[static_cast<std::size_t>(t)] == (pass == 0))
                order.push_back(t);
    for (int t = chem.Reactants(); t < chem.TermCount(); ++t)
        if (t != electron)
            order.push_back(t);
    return order;
}

// Moves an added electron of `completed`, and the medium's reactants with
// it, to where textbooks write them.
void WriteAsHalfReaction(CompletedEquation& completed)
{
    const CChemEquation& chem = *completed.chem;
    int electron = -1;
    for (int t = 0; t < chem.TermCount(); ++t)
        if (completed.added[static_cast<std::size_t>(t)] && std::string_view(chem.TermText(t)) == "e^-")
            electron = t;
    if (electron < 1 || completed.added[0])
        return;
    const std::vector<int> order = HalfReactionOrder(chem, completed.added, electron);
    std::string text;
    std::vector<bool> added;
    const bool given = electron >= chem.Reactants();   // an electron product becomes a loss on the left
    const std::size_t reactants = static_cast<std::size_t>(chem.Reactants() + (given ? 1 : 0));
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int t = order[i];
        if (i == reactants)
            text += chem.Sign()[0] != '\0' ? chem.Sign() : "=";
        else if (i > 0)
            text += (t == electron && given) || chem.TermIsLoss(t) ? "-" : "+";
        text.append(chem.TermText(t)).append(chem.TermSuffix(t));
        added.push_back(completed.added[static_cast<std::size_t>(t)]);
    }
    auto moved = BalanceText(text);
    if (moved->m_error != 0 || moved->TermCount() != chem.TermCount())
        return;
    completed.chem = std::move(moved);
    completed.added = std::move(added);
}

// Completes `completed`, a skeleton that balances neither as typed nor
// without the medium, with the species of its medium. Apart from
// BalanceInMedium: it keeps the code an equation without a medium runs small.
[[gnu::noinline]] void CompleteInMedium(CompletedEquation& completed, const std::string& text, Medium medium)
{
    // The skeleton's sides end at the sign and at the end of the text.
    const std::size_t signByte = ByteOfCharacter(text, completed.chem->SignPosition());
    // A species the skeleton already holds is not added again.
    std::vector<Species> species;
    for (const Species& candidate : SpeciesOf(medium)) {
        bool typed = false;
        for (int t = 0; t < completed.chem->TermCount(); ++t)
            typed = typed || std::string_view(completed.chem->TermText(t)) == candidate.formula;
        if (!typed)
            species.push_back(candidate);
    }
    std::vector<Attempt> decided;
    bool several = false;
    // The medium alone does not do where nothing balances, or where every
    // balance brings in a state (2H2O2=O2+2H2O for H2O2=O2).
    const auto done = [](const Attempt& attempt) { return attempt.keeping.brought == 0; };
    for (int pass = 0; pass < 2 && (pass == 0 || std::none_of(decided.begin(), decided.end(), done)); ++pass) {
        // A half-reaction gets the electron only where the medium alone does not do.
        if (pass == 1)
            species.push_back({"e^-", true, true});
        const std::size_t count = species.size();
        std::size_t placements = 1;
        for (std::size_t s = 0; s < count; ++s)
            placements *= 3;
        for (std::size_t index = 1; index < placements; ++index) {
            Placement placement(count);
            std::size_t rest = index;
            bool allowed = true;
            for (std::size_t s = 0; s < count; ++s, rest /= 3) {
                placement[s] = static_cast<int>(rest % 3);
                allowed = allowed && (placement[s] != 1 || species[s].left) && (placement[s] != 2 || species[s].right);
            }
            // H^+ and OH^- never stand together: they would make water.
            bool acid = false;
            bool base = false;
            for (std::size_t s = 0; s < count; ++s) {
                acid = acid || (placement[s] != 0 && std::string_view(species[s].formula) == "H^+");
                base = base || (placement[s] != 0 && std::string_view(species[s].formula) == "OH^-");
            }
            if (!allowed || (acid && base) || (pass == 1 && placement.back() == 0))
                continue;
            std::string left = text.substr(0, signByte);
            std::string right = text.substr(signByte);
            for (std::size_t s = 0; s < count; ++s)
                (placement[s] == 1 ? left : right) += placement[s] == 0 ? "" : std::string("+") + species[s].formula;
            auto chem = BalanceText(left + right);
            if (Decided(*chem)) {
                StateKeeping keeping = KeepingOfStates(*chem, AddedTerms(*chem, placement));
                keeping.electron = pass == 1;
                decided.push_back({std::move(placement), std::move(chem), keeping});
            } else if (chem->m_error == 0) {
                several = true;
            }
        }
    }
    // The completions that keep the states best, and of those the fewest
    // species: no other completion uses only some of them. Where even the
    // best one takes atoms from a state found on both sides, the skeleton
    // cannot be completed in this medium.
    const auto worse = [](const StateKeeping& a, const StateKeeping& b) {
        if (a.losing != b.losing)
            return a.losing > b.losing;
        if (a.brought != b.brought)
            return a.brought > b.brought;
        if (a.electron != b.electron)
            return a.electron;
        return a.changed > b.changed;
    };
    StateKeeping best{kMaxTerms, kMaxTerms, true, kMaxTerms};
    for (const Attempt& attempt : decided)
        if (worse(best, attempt.keeping))
            best = attempt.keeping;
    const bool completes = !decided.empty() && best.losing == 0;
    std::erase_if(decided,
                  [&](const Attempt& attempt) { return worse(attempt.keeping, best) || attempt.keeping.losing > 0; });
    std::vector<Attempt*> fewest;
    for (Attempt& attempt : decided) {
        bool minimal = true;
        for (const Attempt& other : decided)
            minimal = minimal
                      && (&other == &attempt || other.placement == attempt.placement
                          || !Includes(attempt.placement, other.placement));
        if (minimal)
            fewest.push_back(&attempt);
    }
    if (fewest.size() != 1) {
        // Several completions, or one only among several balances; none where
        // every completion takes atoms from a state found on both sides.
        const bool ambiguous = fewest.size() > 1 || (several && completes)
                               || (several && decided.empty() && best.losing == kMaxTerms);
        completed.chem->m_error = ambiguous ? kErrSeveralCompletions : kErrNoCompletion;
        return;
    }
    Attempt& chosen = *fewest.front();
    completed.chem = std::move(chosen.chem);
    completed.added = AddedTerms(*completed.chem, chosen.placement);
    WriteAsHalfReaction(completed);
}

}   // namespace

bool ParseMedium(std::string_view name, Medium& medium)
{
    const std::pair<std::string_view, Medium> kNames[] = {
        {"acidic", Medium::Acidic}, {"basic", Medium::Basic}, {"neutral", Medium::Neutral}};
    for (const auto& [known, value] : kNames)
        if (name == known) {
            medium = value;
            return true;
        }
    return false;
}

CompletedEquation BalanceInMedium(const char* typed, Medium medium)
{
    CompletedEquation completed;
    completed.medium = medium;
    const std::string text = typed != nullptr ? typed : "";
    completed.chem = BalanceText(text);
    completed.added.assign(static_cast<std::size_t>(std::max(completed.chem->TermCount(), 0)), false);
    const int code = completed.chem->m_error;
    if (medium == Medium::None || (code != kErrOneSided && code != kErrUnbalanceable))
        return completed;

    CompleteInMedium(completed, text, medium);
    return completed;
}

// The oxygen atoms of the user's own terms on one side, with their coefficients.
std::int64_t OwnOxygen(const CompletedEquation& completed, bool left)
{
    const CChemEquation& chem = *completed.chem;
    std::int64_t oxygen = 0;
    for (int t = 0; t < chem.TermCount(); ++t) {
        if (completed.added[static_cast<std::size_t>(t)] || (t < chem.Reactants()) != left)
            continue;
        const std::string_view text = chem.Coefficient(t);
        std::int64_t coefficient = 1;
        std::from_chars(text.data(), text.data() + text.size(), coefficient);
        for (const FormulaPart& part : ReadFormula(chem.TermText(t)).parts)
            if (!part.IsGroup() && part.symbol == ElementSymbol("O"))
                oxygen += coefficient * part.atoms;
    }
    return oxygen;
}

std::vector<std::string> CompletionLines(const CompletedEquation& completed)
{
    std::vector<std::string> lines;
    const CChemEquation& chem = *completed.chem;
    if (chem.m_error != 0)
        return lines;
    const char* medium = completed.medium == Medium::Acidic ? "酸性" : completed.medium == Medium::Basic ? "碱性" : "中性";
    for (int t = 0; t < chem.TermCount(); ++t) {
        if (!completed.added[static_cast<std::size_t>(t)])
            continue;
        const std::string formula = chem.TermText(t);
        const bool left = t < chem.Reactants();
        const std::string side = left ? "左边" : "右边";
        std::string why;
        if (formula == "e^-")
            why = "半反应，电荷由电子补足";
        else if (completed.medium == Medium::Neutral)
            why = left ? "中性溶液中由水参加反应" : std::string("中性溶液中生成 ") + (formula == "H^+" ? "H⁺" : "OH⁻");
        else if (formula == "H^+" || (formula == "H2O" && completed.medium == Medium::Basic))
            why = OwnOxygen(completed, left) > OwnOxygen(completed, !left) ? side + " O 多余" : side + "缺 H";
        else
            why = side + "少 O";
        const std::string coefficient(chem.Coefficient(t));
        const std::string shown = formula == "H^+" ? "H⁺" : formula == "OH^-" ? "OH⁻" : formula == "e^-" ? "e⁻" : formula;
        const char* verb = chem.TermIsLoss(t) ? "减 " : "补 ";
        lines.push_back(std::string(medium) + "：" + why + "，" + side + verb + (coefficient == "1" ? "" : coefficient)
                        + shown);
    }
    return lines;
}

}   // namespace korvel

/*
 * Splits the formula of a simple salt, acid or base into one cation and one anion, and writes ions
 * and neutral compounds as text. The split reads from left to right, each count moving the
 * position to where the next part starts. Only the cation's charge is looked up, from the
 * oxidation state of the leading element; the anion's follows from the whole being neutral.
 */
#include "chemistry/electrolyteions.h"

#include <cctype>
#include <numeric>

#include "chemistry/elementfacts.h"
#include "chemistry/formulareader.h"
#include "chemistry/oxidationstates.h"

namespace korvel {

namespace {

// The element symbol at the start of `text`, or "" where none is.
std::string_view SymbolAt(std::string_view text)
{
    if (text.empty() || !std::isupper(static_cast<unsigned char>(text[0])))
        return {};
    // A lower-case second letter is always taken into the symbol; if the pair is no element, the
    // first letter is not tried alone.
    const std::size_t length = text.size() > 1 && std::islower(static_cast<unsigned char>(text[1])) ? 2 : 1;
    return FindElement(text.substr(0, length)) != nullptr ? text.substr(0, length) : std::string_view();
}

// The count written at `at`, 1 where no digit is; `at` moves past it.
int CountAt(std::string_view text, std::size_t& at)
{
    int count = 0;
    // Reading stops once the count reaches 100, so it is at most 999. A written 0 gives 1, which
    // also keeps the count usable as a divisor.
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && count < 100)
        count = count * 10 + (text[at++] - '0');
    return count == 0 ? 1 : count;
}

// Whether the formula is one element with an optional count: "Cl", "O".
bool Monatomic(std::string_view formula)
{
    const std::string_view symbol = SymbolAt(formula);
    std::size_t at = symbol.size();
    CountAt(formula, at);
    return !symbol.empty() && at == formula.size();
}

}   // namespace

std::string IonText(const Ion& ion)
{
    const std::int32_t size = ion.charge < 0 ? -ion.charge : ion.charge;
    return ion.formula + "^" + (size == 1 ? "" : std::to_string(size)) + (ion.charge < 0 ? "-" : "+");
}

std::optional<Electrolyte> SplitElectrolyte(std::string_view formula)
{
    // Tested before the element symbol, which would otherwise take the N alone as the cation.
    const bool ammonium = formula.starts_with("NH4");
    const std::string_view symbol = ammonium ? formula.substr(0, 3) : SymbolAt(formula);
    if (symbol.empty())
        return std::nullopt;
    std::size_t at = symbol.size();
    const int cations = ammonium ? 1 : CountAt(formula, at);
    std::string_view anion = formula.substr(at);
    int anions = 1;
    if (anion.starts_with("(")) {
        const std::size_t close = anion.find(')');
        if (close == std::string_view::npos)
            return std::nullopt;
        std::size_t after = close + 1;
        anions = CountAt(anion, after);
        // Text after the multiplier, such as a hydrate part, means more than two ions' worth of
        // formula, so it is refused.
        if (after != anion.size())
            return std::nullopt;
        anion = anion.substr(1, close - 1);
    } else if (Monatomic(anion)) {
        // The count is read before the anion is cut to its symbol: "Cl2" gives 2, then "Cl".
        std::size_t digits = SymbolAt(anion).size();
        anions = CountAt(anion, digits);
        anion = SymbolAt(anion);
    }
    if (anion.empty() || anion.find_first_of("()^{}·.*") != std::string_view::npos || SymbolAt(anion).empty())
        return std::nullopt;
    std::int32_t charge = 1;
    if (!ammonium) {
        // The whole formula is read as neutral, and its first site must be the leading element. A
        // fractional state, such as an average of 8/3, is no charge of a single ion and is
        // refused.
        const std::vector<SiteState> sites = OxidationStates(ReadFormula(formula), 0);
        if (sites.empty() || sites.front().symbol.Text() != symbol || !sites.front().decided
            || !sites.front().state.IsInteger() || sites.front().state.Sign() <= 0)
            return std::nullopt;
        charge = static_cast<std::int32_t>(sites.front().state.Numerator());
    }
    // The cations' total charge is shared evenly among the anions: Al2(SO4)3 has 3 * 2 = 6 over 3,
    // so each SO4 gets -2.
    if ((charge * cations) % anions != 0)
        return std::nullopt;
    return Electrolyte{
        std::string(formula), {std::string(symbol), charge}, {std::string(anion), -(charge * cations / anions)}};
}

std::string CompoundOf(const Ion& cation, const Ion& anion)
{
    const std::int32_t negative = -anion.charge;
    // The least common multiple gives the smallest neutral ratio: Fe 3+ and SO4 2- meet at 6, so 2
    // and 3. The cation's charge must be positive and the anion's negative; a 0 would end up as a
    // divisor below.
    const std::int32_t common = std::lcm(cation.charge, negative);
    const std::int32_t cations = common / cation.charge;
    const std::int32_t anions = common / negative;
    const auto part = [](const std::string& formula, std::int32_t count, bool group) {
        if (count == 1)
            return formula;
        return (group ? "(" + formula + ")" : formula) + std::to_string(count);
    };
    // Brackets appear only around a group that occurs more than once: Ca(OH)2, but NaOH and FeCl2.
    return part(cation.formula, cations, !Monatomic(cation.formula))
           + part(anion.formula, anions, !Monatomic(anion.formula));
}

}   // namespace korvel

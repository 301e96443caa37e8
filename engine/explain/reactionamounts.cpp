/*
 * Works out what reacts and forms in a balanced equation, starting from quantities the user knows.
 * Each known quantity is matched to a term, turned into moles and divided by that term's
 * coefficient; the resulting extent then scales every term back to moles, grams and, for some
 * gases, litres. Refusals travel in the result's error field, so a caller tests that before
 * reading the amounts. Printing is a second stage that pairs amounts with terms by index, so it
 * needs the same terms in the same order.
 */
#include "explain/reactionamounts.h"

#include "chemistry/formulamass.h"
#include "chemistry/formulareader.h"
#include "chemistry/roomgases.h"
#include "chemistry/substancenames.h"
#include "core/errorcodes.h"

namespace korvel {

namespace {

// Held as the ratio 224/10, so 22.4 enters the arithmetic without binary rounding.
const Fraction kMolarVolume(224, 10);   // L/mol at 标准状况

bool IsElectron(const EquationTerm& term) { return ReadFormula(term.text).electron; }

// The amount of substance a known quantity stands for, invalid where it leaves 64 bits.
Fraction Moles(const GivenQuantity& quantity, Fraction molarMass)
{
    // The value is taken as grams or litres already; the unit the user typed matters only when
    // answers are printed.
    switch (quantity.kind) {
    case QuantityKind::Mass: return quantity.value / molarMass;
    case QuantityKind::Volume: return quantity.value / kMolarVolume;
    case QuantityKind::Amount: break;
    }
    return quantity.value;
}

}   // namespace

std::string_view BareFormula(std::string_view text)
{
    // At most one mark comes off, the first in this list that ends the text, so "CO2(g)↑" becomes
    // "CO2(g)".
    for (std::string_view mark : {"↑", "↓", "(g)", "(s)", "(l)", "(aq)"})
        if (text.ends_with(mark))
            return text.substr(0, text.size() - mark.size());
    return text;
}

namespace {

// A gas has a volume worth giving, except one met as a solution that was
// neither marked a gas nor given by its volume.
bool HasVolume(EquationTerms terms, std::size_t t, const ReactionAmounts& result)
{
    const std::string_view text = terms[t].text;
    if (!IsGasAtRoomConditions(text))
        return false;
    if (!IsUsuallyDissolved(BareFormula(text)))
        return true;
    // The volume must have been given for this very term; one given for another gas does not
    // count.
    for (std::size_t g = 0; g < result.givenTerms.size(); ++g)
        if (result.givenTerms[g] == t && result.given[g].kind == QuantityKind::Volume)
            return true;
    return text.ends_with("↑") || text.ends_with("(g)");
}

// The term a known quantity names: by its formula as typed, else by a name
// or 俗名 of the substance (高锰酸钾, 熟石灰); terms.size() for none.
std::size_t FindTerm(EquationTerms terms, std::string_view named)
{
    // Both sides are stripped of marks, so "O2" finds "O2↑". The first match wins where a formula
    // occurs twice.
    for (std::size_t t = 0; t < terms.size(); ++t)
        if (!IsElectron(terms[t]) && BareFormula(terms[t].text) == BareFormula(named))
            return t;
    const SubstanceName* entry = FindSubstanceByName(named);
    if (entry == nullptr || entry->kind == NameKind::Mixture)
        return terms.size();
    // Spellings form the outer loop, so an earlier spelling takes precedence over an earlier term.
    for (std::string_view spelling : FormulaSpellings(*entry))
        for (std::size_t t = 0; t < terms.size(); ++t)
            if (!IsElectron(terms[t]) && FormulaKey(BareFormula(terms[t].text)) == FormulaKey(spelling))
                return t;
    return terms.size();
}

}   // namespace

ReactionAmounts ComputeReactionAmounts(EquationTerms terms, std::span<const KnownAmount> known)
{
    ReactionAmounts result;
    // Returns a copy of the result as it stands, so molar masses and quantities read before the
    // refusal remain beside the code.
    const auto refuse = [&result](int code) {
        result.error = code;
        return result;
    };
    if (known.size() > 2)
        return refuse(kErrTooManyGivens);
    // Every term needs a molar mass, even when nothing is known, so one unreadable mass refuses
    // the whole equation. Masses come in tenths: 1580 becomes 158 g/mol.
    for (const EquationTerm& term : terms) {
        const auto tenths = FormulaMassTenths(ReadFormula(term.text));
        if (!tenths)
            return refuse(kErrAmountUncomputable);
        result.molarMasses.push_back(Fraction(*tenths, 10));
    }
    for (const KnownAmount& given : known) {
        const std::size_t found = FindTerm(terms, given.formula);
        if (found == terms.size())
            return refuse(kErrGivenNotInEquation);
        const QuantityReading reading = ReadGivenQuantity(given.quantity);
        if (reading.error != 0)
            return refuse(reading.error);
        // Moles divides any volume by the molar volume of a gas, which would give a meaningless
        // amount for a solid or liquid.
        if (reading.quantity.kind == QuantityKind::Volume && !IsGasAtRoomConditions(terms[found].text))
            return refuse(kErrVolumeOfNonGas);
        // Compares term indices, not typed text, so a substance given once by formula and once by
        // name is caught too.
        for (std::size_t earlier : result.givenTerms)
            if (earlier == found)
                return refuse(kErrSameGivenTwice);
        result.givenTerms.push_back(found);
        result.given.push_back(reading.quantity);
        result.givenTexts.emplace_back(given.quantity);
    }
    // Two quantities are compared to find which reactant runs out, which has no meaning for a
    // product. A single known quantity may be a product.
    if (result.givenTerms.size() == 2 && (terms[result.givenTerms[0]].product || terms[result.givenTerms[1]].product))
        return refuse(kErrGivensNotReactants);

    // The extent of the reaction: the known amount over its coefficient, the
    // smaller one where two reactants are known.
    std::vector<Fraction> extents;
    for (std::size_t g = 0; g < result.givenTerms.size(); ++g) {
        const std::size_t t = result.givenTerms[g];
        extents.push_back(Moles(result.given[g], result.molarMasses[t]) / Fraction(terms[t].coefficient));
    }
    // With nothing known this is a success, error 0, with molar masses filled in and amounts left
    // empty.
    if (extents.empty())
        return result;
    Fraction extent = extents[0];
    if (extents.size() == 2) {
        const auto order = extents[0] <=> extents[1];
        // For 2H2+O2=2H2O with 4 mol H2 and 3 mol O2 the extents are 2 and 3. H2 limits, and the
        // excess is (3-2)×1×32 = 32 g of O2. Equal extents leave both limiting and excess unset.
        if (order != std::partial_ordering::equivalent) {
            const std::size_t used = order == std::partial_ordering::less ? 0 : 1;
            result.limiting = result.givenTerms[used];
            result.excess = result.givenTerms[1 - used];
            extent = extents[used];
            const std::size_t left = *result.excess;
            result.excessGrams = (extents[1 - used] - extent) * Fraction(terms[left].coefficient) * result.molarMasses[left];
        }
    }
    for (std::size_t t = 0; t < terms.size(); ++t) {
        TermAmount amount;
        amount.moles = extent * Fraction(terms[t].coefficient);
        amount.grams = amount.moles * result.molarMasses[t];
        if (HasVolume(terms, t, result))
            amount.litres = amount.moles * kMolarVolume;
        if (!amount.grams.IsValid() || (amount.litres && !amount.litres->IsValid()))
            return refuse(kErrAmountUncomputable);
        result.amounts.push_back(amount);
    }
    // The loop above checks only amounts built on the chosen extent; the excess also rests on the
    // larger one, so it needs its own check.
    if (!result.excessGrams.IsValid())
        return refuse(kErrAmountUncomputable);
    // Where two quantities of the same kind use different units, the later one decides. A quantity
    // in moles leaves the defaults, g and L.
    for (const GivenQuantity& quantity : result.given) {
        if (quantity.kind == QuantityKind::Mass) {
            result.massUnit = quantity.unit;
            result.massPerUnit = quantity.perUnit;
        } else if (quantity.kind == QuantityKind::Volume) {
            result.volumeUnit = quantity.unit;
            result.volumePerUnit = quantity.perUnit;
        }
    }
    return result;
}

std::string MassInUnit(const ReactionAmounts& amounts, Fraction grams)
{
    return SignificantText(grams / amounts.massPerUnit) + " " + amounts.massUnit;
}

// Expects a result with error 0. The loop is bounded by the amounts, not the terms, so a result
// without known quantities gives no lines.
std::vector<std::string> AmountLines(const ReactionAmounts& amounts, EquationTerms terms)
{
    std::vector<std::string> lines;
    for (std::size_t t = 0; t < amounts.amounts.size(); ++t) {
        if (IsElectron(terms[t]))
            continue;
        const TermAmount& amount = amounts.amounts[t];
        std::string line = std::string(BareFormula(terms[t].text)) + ": " + MassInUnit(amounts, amount.grams) + ", "
                           + SignificantText(amount.moles) + " mol";
        if (amount.litres)
            line += ", " + SignificantText(*amount.litres / amounts.volumePerUnit) + " " + amounts.volumeUnit;
        lines.push_back(std::move(line));
    }
    // limiting and excess are set together, so testing excess is enough before both are
    // dereferenced.
    if (amounts.givenTerms.size() == 2) {
        if (!amounts.excess)
            lines.push_back("恰好完全反应");
        else
            lines.push_back(std::string(BareFormula(terms[*amounts.limiting].text)) + " 完全反应，"
                            + std::string(BareFormula(terms[*amounts.excess].text)) + " 过量 "
                            + MassInUnit(amounts, amounts.excessGrams));
    }
    return lines;
}

}   // namespace korvel

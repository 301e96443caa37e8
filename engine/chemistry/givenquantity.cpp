/*
 * Reads a typed quantity, which may be a product such as "200 g × 6.3%", into one exact value in
 * g, mol or L, and writes values back as text with about three significant digits. The reader
 * consumes its text from the front, factor by factor, counts the kinds of unit it meets and only
 * then judges whether the combination makes sense. The arithmetic stays in fractions and integers
 * throughout, so whether a printed value is exact can be decided without floating-point error.
 */
#include "chemistry/givenquantity.h"

#include <array>
#include <cstdint>
#include <optional>

#include "core/errorcodes.h"

namespace korvel {

namespace {

// Scaling by a power of ten in SignificantText can outgrow 64 bits.
__extension__ using Wide = __int128;

// `kind` is used directly as an index into the five-element arrays of ReadGivenQuantity, so a new
// kind needs larger arrays there.
struct UnitRow {
    std::string_view name;
    int kind;           // 0 mass, 1 amount, 2 volume, 3 concentration, 4 fraction
    Fraction perUnit;   // in g, mol, L, mol/L, or 1
};

// Longest names first, so that "mol/L" is not read as "mol" and "mL" not as "m".
const std::array<UnitRow, 10> kUnits = {{
    {"mol/L", 3, 1},
    {"mol", 1, 1},
    {"mg", 0, Fraction(1, 1000)},
    {"mL", 2, Fraction(1, 1000)},
    {"kg", 0, 1000},
    {"g", 0, 1},
    {"t", 0, 1000000},
    {"L", 2, 1},
    {"%", 4, Fraction(1, 100)},
    {"％", 4, Fraction(1, 100)},
}};

void SkipBlanks(std::string_view& text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
}

// A decimal number: "6.3", "100", ".5"; none when there is no digit or it leaves 64 bits.
std::optional<Fraction> ReadNumber(std::string_view& text, bool& tooLarge)
{
    // The digits are gathered as one integer and `scale` grows by ten for each digit after the
    // point: "6.3" becomes 63 / 10. A second point ends the number and is left in the text.
    std::int64_t digits = 0, scale = 1;
    bool any = false, point = false;
    while (!text.empty() && ((text.front() >= '0' && text.front() <= '9') || (text.front() == '.' && !point))) {
        if (text.front() == '.') {
            point = true;
        } else {
            any = true;
            if (__builtin_mul_overflow(digits, 10, &digits) || __builtin_add_overflow(digits, text.front() - '0', &digits)
                || (point && __builtin_mul_overflow(scale, 10, &scale))) {
                tooLarge = true;
                return std::nullopt;
            }
        }
        text.remove_prefix(1);
    }
    if (!any)
        return std::nullopt;
    return Fraction(digits, scale);
}

// Blanks are consumed even when no sign follows.
bool ReadTimes(std::string_view& text)
{
    SkipBlanks(text);
    for (std::string_view sign : {std::string_view("×"), std::string_view("*"), std::string_view("x")})
        if (text.starts_with(sign)) {
            text.remove_prefix(sign.size());
            SkipBlanks(text);
            return true;
        }
    return false;
}

// std::to_string has no 128-bit overload. The digits come out last first and are reversed at the
// end; the do loop makes 0 give "0". The value must not be negative.
std::string DigitsText(Wide value)
{
    std::string digits;
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value > 0);
    return {digits.rbegin(), digits.rend()};
}

}   // namespace

// Multiplies the factors in base units: "200 g × 6.3%" is 200 * 63/10 * 1/100 = 12.6 g. On refusal
// the error code is set and the quantity is left untouched.
QuantityReading ReadGivenQuantity(std::string_view text)
{
    QuantityReading reading;
    const auto refuse = [&reading](int code) {
        reading.error = code;
        return reading;
    };
    SkipBlanks(text);
    // ReadNumber knows no sign, so a leading minus is caught here to get its own error instead of
    // counting as unknown text.
    if (text.starts_with("-"))
        return refuse(kErrQuantityNotPositive);
    std::array<int, 5> counts{};
    std::array<const UnitRow*, 5> units{};
    Fraction product = 1;
    do {
        bool tooLarge = false;
        const std::optional<Fraction> number = ReadNumber(text, tooLarge);
        if (tooLarge)
            return refuse(kErrAmountUncomputable);
        if (!number)
            return refuse(kErrUnknownQuantity);
        SkipBlanks(text);
        const UnitRow* unit = nullptr;
        for (const UnitRow& row : kUnits)
            if (text.starts_with(row.name)) {
                unit = &row;
                break;
            }
        if (unit == nullptr)
            return refuse(kErrUnknownQuantity);
        text.remove_prefix(unit->name.size());
        ++counts[static_cast<std::size_t>(unit->kind)];
        units[static_cast<std::size_t>(unit->kind)] = unit;
        product = product * *number * unit->perUnit;
    } while (ReadTimes(text));
    SkipBlanks(text);
    const int measures = counts[0] + counts[1] + counts[2];
    // Volume times concentration is the one pairing of measures allowed: "100 mL × 2 mol/L" is
    // 1/10 * 2 = 1/5 mol. Otherwise there must be exactly one mass, amount or volume and no
    // concentration. Percentages may join either form in any number and order.
    const bool solution = counts[3] == 1 && counts[2] == 1 && counts[0] + counts[1] == 0;
    if (!text.empty() || counts[3] > 1 || (!solution && (measures != 1 || counts[3] != 0)))
        return refuse(kErrUnknownQuantity);
    if (!product.IsValid())
        return refuse(kErrAmountUncomputable);
    if (product.Sign() <= 0)
        return refuse(kErrQuantityNotPositive);
    GivenQuantity& quantity = reading.quantity;
    quantity.value = product;
    // For a solution units[1] is null, since no factor was typed in mol, and the fallbacks below
    // then supply "mol" with a factor of 1.
    const UnitRow* unit = solution ? units[1] : units[0] != nullptr ? units[0] : units[1] != nullptr ? units[1] : units[2];
    quantity.kind = solution || counts[1] == 1 ? QuantityKind::Amount
                    : counts[0] == 1           ? QuantityKind::Mass
                                               : QuantityKind::Volume;
    quantity.unit = unit != nullptr ? std::string(unit->name) : "mol";
    // The value is already in base units; this factor leads back to the typed unit, so "2 kg" is
    // stored as 2000 with 1000 here.
    quantity.perUnit = unit != nullptr ? unit->perUnit : Fraction(1);
    return reading;
}

std::string SignificantText(Fraction value, bool* exact)
{
    bool ignored = false;
    bool& isExact = exact != nullptr ? *exact : ignored;
    isExact = true;
    if (!value.IsValid() || value.Sign() < 0)
        return "";
    if (value.IsZero())
        return "0";
    const Wide num = value.Numerator(), den = value.Denominator();
    const Wide whole = num / den;
    int decimals = 0;
    // Whole digits are never cut: 58.44 gets one decimal, while 1234 gets none and keeps all four
    // digits.
    if (whole > 0) {
        const int wholeDigits = static_cast<int>(DigitsText(whole).size());
        decimals = wholeDigits >= 3 ? 0 : 3 - wholeDigits;
    } else {
        // The first nonzero digit is the decimals-th after the point; two more follow it.
        Wide scaled = num;
        while (scaled < den) {
            scaled *= 10;
            ++decimals;
        }
        decimals += 2;
    }
    // Keeps the power of ten below within 128 bits.
    if (decimals > 30)
        return "";
    Wide power = 1;
    for (int i = 0; i < decimals; ++i)
        power *= 10;
    // Keeps num * power inside 128 bits.
    if (num > (static_cast<Wide>(1) << 126) / power)
        return "";
    const Wide scaledNum = num * power;
    // No remainder means the chosen decimals show the value in full: 1/8 gives 1000 / 8 = 125,
    // exactly 0.125.
    isExact = scaledNum % den == 0;
    Wide rounded = scaledNum / den;
    // Halves round up: 1/32 at four decimals is 312.5, which becomes 313 and prints as 0.0313.
    if (!isExact && (scaledNum % den) * 2 >= den)
        ++rounded;
    std::string digits = DigitsText(rounded);
    if (decimals > 0) {
        const auto places = static_cast<std::size_t>(decimals);
        // Pads with zeros so that a digit stands before the point: 1/30 gives "333" at four
        // places, padded to "00333" and split into "0.0333".
        if (digits.size() <= places)
            digits = std::string(places + 1 - digits.size(), '0') + digits;
        digits = digits.substr(0, digits.size() - places) + "." + digits.substr(digits.size() - places);
        // Only exact values lose their trailing zeros, so 5.00 becomes 5. In a rounded value they
        // are significant: 0.9996 prints as 1.000.
        if (isExact) {
            while (digits.back() == '0')
                digits.pop_back();
            if (digits.back() == '.')
                digits.pop_back();
        }
    }
    return digits;
}

// Takes the flag from the same rounding that makes the text, so the sign agrees with the digits
// printed after it.
const char* EqualsSign(Fraction value)
{
    bool exact = true;
    SignificantText(value, &exact);
    return exact ? "=" : "≈";
}

}   // namespace korvel

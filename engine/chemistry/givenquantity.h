#pragma once

#include <string>
#include <string_view>

#include "core/fraction.h"

namespace korvel {

enum class QuantityKind { Mass, Amount, Volume };

// A known quantity of a pure substance as a student writes it: "6.3g",
// "6.3 g", "100t×80%" (a mixture's mass times its fraction), "0.1mol",
// "2.24L", "0.5mol/L×0.2L" (a concentration times a volume).
struct GivenQuantity {
    QuantityKind kind = QuantityKind::Mass;
    Fraction value;           // of the pure substance, in g, mol or L
    std::string unit = "g";   // the unit it was written in: "t", "mol", "mL"
    Fraction perUnit = 1;     // how many of the base unit one `unit` is: t 1000000, mL 1/1000
};

struct QuantityReading {
    int error = 0;   // kErrUnknownQuantity, kErrQuantityNotPositive, kErrAmountUncomputable
    GivenQuantity quantity;
};

QuantityReading ReadGivenQuantity(std::string_view text);

// A positive value as answer keys print it: exactly where it terminates
// within three significant figures ("44.8", "0.2", "11"), else rounded to
// three ("0.638", "0.0399"); whole digits are never dropped ("1234.5" gives
// "1235"). Empty for an invalid value. `exact` is set to whether nothing was rounded.
std::string SignificantText(Fraction value, bool* exact = nullptr);

// "=" where SignificantText(value) is exact, else "≈".
const char* EqualsSign(Fraction value);

}   // namespace korvel

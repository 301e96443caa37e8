#pragma once

#include <string>
#include <string_view>

// What checking one outcome of the engine against an independent reading of
// its input found.
struct OutcomeCheck {
    std::string failure;        // empty when the outcome is right
    bool valid = false;         // the input rules accept the equation
    bool balanceable = false;   // the exact balance, on the independent matrix, found a positive balance
    int freedom = 0;            // the dimension of the balances, from the exact balance
};

// Checks the outcome of balancing `input`: the error code is 0 or
// kErrUnbalanceable exactly when the input rules accept the equation, and
// kErrUnbalanceable exactly when the exact balance finds none (which a rank
// computation confirms where the balances are one vector or none, and the
// exact balance in big rationals alone finds the same); a result text is the
// typed terms in order, each after a coefficient of 2 or more or none and
// before its arrow or state symbol, with "+" between them, "-" before an
// electron given off and the reaction sign and condition as typed between the
// sides; its coefficients are in lowest terms, balance every element and the
// charge, and are a whole multiple of the exact balance when that is unique
// up to a factor. Where the reading leaves caret-less charges open,
// kErrChargeWithoutCaret passes; text that is not UTF-8 may be refused with
// any code.
OutcomeCheck CheckOutcome(std::string_view input, int error, std::string_view result);

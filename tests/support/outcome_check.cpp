#include "outcome_check.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "balance_space.h"
#include "core/errorcodes.h"
#include "equation_reader.h"
#include "solve/exactbalance.h"

namespace {

using Integer = CExactBalance::Integer;

using korvel::kErrAmountLeavesOut;
using korvel::kErrChargeWithoutCaret;
using korvel::kErrUnbalanceable;
using korvel::kErrUnknownName;

// Balancing without a medium stops short of the completion's codes, apart
// from the refusal of a term an amount word leaves out, and has the code of
// an unknown name after them.
constexpr int kLastBalancingCode = kErrChargeWithoutCaret;

// Whether an amount word, which may pick one of several balances, follows a
// term left of the first "=": "(少量)", "(不足)", "(过量)", "(足量)" or "(足)",
// in round or full-width brackets.
bool HoldsAmountWordOnTheLeft(std::string_view input)
{
    const std::string_view left = input.substr(0, input.find('='));
    for (std::string_view word : {"少量", "不足", "过量", "足量", "足"})
        for (std::string_view open : {"(", "\uFF08"})
            for (std::string_view close : {")", "\uFF09"})
                if (left.find(std::string(open) + std::string(word) + std::string(close)) != std::string_view::npos)
                    return true;
    return false;
}

std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

// Reads the coefficients off a result text, which must be `reading`'s terms
// in order with their annotations, "+" between them and "-" before an
// electron given off, and the reaction sign with its condition between the
// sides; an empty string when it is, else why not.
std::string ReadCoefficients(std::string_view result, const ReadEquation& reading, std::vector<Integer>& coefficients)
{
    std::size_t at = 0;
    const auto expect = [&](std::string_view text) {
        if (result.substr(at, text.size()) != text)
            return false;
        at += text.size();
        return true;
    };
    for (std::size_t t = 0; t < reading.terms.size(); ++t) {
        const bool sideStart = t == 0 || static_cast<int>(t) == reading.reactants;
        const std::string_view separator = sideStart ? std::string_view() : reading.losses[t] ? "-" : "+";
        if (static_cast<int>(t) == reading.reactants && !expect(reading.sign))
            return "the result " + Quoted(result) + " has no " + Quoted(reading.sign) + " where the sign was typed";
        if (!expect(separator))
            return "the result " + Quoted(result) + " has no " + Quoted(separator) + " before term " + std::to_string(t + 1);
        const std::size_t digits = at;
        while (at < result.size() && result[at] >= '0' && result[at] <= '9')
            ++at;
        const std::string_view written = result.substr(digits, at - digits);
        if (!written.empty() && (written[0] == '0' || written == "1"))
            return "the result " + Quoted(result) + " writes the coefficient " + Quoted(written);
        coefficients.push_back(written.empty() ? Integer(1) : Integer(std::string(written)));
        const std::string typed = reading.terms[t] + reading.annotations[t];
        if (!expect(typed))
            return "the result " + Quoted(result) + " has " + Quoted(result.substr(at, typed.size())) + " where "
                   + Quoted(typed) + " was typed";
    }
    if (at != result.size())
        return "the result " + Quoted(result) + " goes on after the last term";
    return {};
}

std::string CheckResult(std::string_view result, const ReadEquation& reading, const CExactBalance& exact, bool unique)
{
    std::vector<Integer> coefficients;
    if (std::string problem = ReadCoefficients(result, reading, coefficients); !problem.empty())
        return problem;
    const std::vector<std::vector<std::int64_t>> conserved = reading.Conserved();
    // The first term's row gives the number of columns, so there must be a term; CheckOutcome gets
    // here with a valid reading only.
    for (std::size_t e = 0; e < conserved[0].size(); ++e) {
        // Reactants add and products subtract. For 2H2+O2=2H2O hydrogen gives 2*2-2*2=0 and oxygen
        // 1*2-2*1=0.
        Integer difference = 0;
        for (std::size_t t = 0; t < coefficients.size(); ++t) {
            const Integer atoms = coefficients[t] * conserved[t][e];
            difference += static_cast<int>(t) < reading.reactants ? atoms : Integer(-atoms);
        }
        const std::string what = e < reading.elements.size() ? reading.elements[e] : std::string("the charge");
        if (difference != 0)
            return "the result " + Quoted(result) + " leaves " + what + " off by " + CExactBalance::Text(difference);
    }
    // gcd(0, c) is c, so 0 is the neutral start. Coefficients 4, 2, 4 end at 2 and are refused; 2,
    // 1, 2 end at 1.
    Integer common = 0;
    for (const Integer& c : coefficients)
        common = gcd(common, c);
    if (common != 1)
        return "the result " + Quoted(result) + " has the common factor " + CExactBalance::Text(common);
    if (unique) {
        const std::vector<Integer>& only = exact.Coefficients();
        // The division truncates, so a first coefficient that is no multiple is caught by the
        // loop: 3 against 2 gives factor 1, and 3 differs from 1*2.
        const Integer factor = coefficients[0] / only[0];
        for (std::size_t t = 0; t < coefficients.size(); ++t)
            if (coefficients[t] != factor * only[t])
                return "the result " + Quoted(result) + " is no whole multiple of the only balance";
    }
    return {};
}

}   // namespace

OutcomeCheck CheckOutcome(std::string_view input, int error, std::string_view result)
{
    OutcomeCheck check;
    if (error < 0 || (error > kLastBalancingCode && error != kErrAmountLeavesOut && error != kErrUnknownName)) {
        check.failure = "the error code " + std::to_string(error) + " is none of 0 to " + std::to_string(kLastBalancingCode)
                        + " and " + std::to_string(kErrUnknownName);
        return check;
    }
    const ReadEquation reading = ReadEquationText(input);
    check.valid = reading.valid;
    const bool accepted = error == 0 || error == kErrUnbalanceable || error == kErrAmountLeavesOut;
    // Past the readings the independent reading tries, a refusal for caret-less charges stands unchecked.
    if (error == kErrChargeWithoutCaret && reading.caretlessUndecided)
        return check;
    // The rules speak of UTF-8 only: other bytes may be refused, or kept in a
    // condition, but then the answer must still be right.
    if (reading.notUtf8 && (!accepted || !reading.valid))
        return check;
    if (accepted != reading.valid) {
        check.failure = reading.valid ? "code " + std::to_string(error) + " for an equation the input rules accept"
                                      : "code " + std::to_string(error) + " for " + reading.problem;
        return check;
    }
    if (!accepted)
        return check;

    CCoefficientSearch::Matrix matrix;
    reading.FillMatrix(matrix);
    const std::vector<std::vector<std::int64_t>> conserved = reading.Conserved();
    const int terms = static_cast<int>(reading.terms.size());
    const int rows = static_cast<int>(conserved[0].size());   // the elements, and the charge where there is one
    CExactBalance exact(matrix, reading.reactants, terms, rows);
    check.balanceable = exact.Solve();
    check.freedom = exact.Freedom();
    // The 64-bit path must reach what big rationals alone reach.
    CExactBalance rational(matrix, reading.reactants, terms, rows);
    if (rational.SolveRational() != check.balanceable || rational.Freedom() != check.freedom
        || rational.Coefficients() != exact.Coefficients()) {
        check.failure = "the exact balance in 64-bit integers and in big rationals differ";
        return check;
    }
    // Where the balances are one vector or none, a rank computation of our
    // own decides too, so kErrUnbalanceable does not rest on the exact balance alone.
    const BalanceSpace space = FindBalanceSpace(conserved, reading.reactants);
    if (space.freedom != check.freedom) {
        check.failure = "the exact balance finds " + std::to_string(check.freedom)
                        + " dimensions of balances, a rank computation " + std::to_string(space.freedom);
        return check;
    }
    if (space.freedom <= 1 && space.UniquePositive() != check.balanceable) {
        check.failure = std::string("the exact balance finds ") + (check.balanceable ? "a" : "no")
                        + " positive balance, a rank computation the opposite";
        return check;
    }
    // An amount word refuses a term only where it chooses among several balances.
    if (error == kErrAmountLeavesOut) {
        if (!check.balanceable || check.freedom < 2 || !HoldsAmountWordOnTheLeft(input))
            check.failure = "code " + std::to_string(error) + " without an amount word among several balances";
        return check;
    }
    if (error == kErrUnbalanceable) {
        if (check.balanceable)
            check.failure = "code " + std::to_string(error) + ", yet the exact balance finds a positive balance";
        return check;
    }
    const std::string plain = reading.copied ? PlainAnswer(result) : std::string(result);
    check.failure = CheckResult(plain, reading, exact, check.balanceable && check.freedom == 1);
    if (check.failure.empty() && !check.balanceable)
        check.failure = "the result " + Quoted(result) + " balances, yet the exact balance finds none";
    return check;
}

#pragma once

#include <cstdint>

namespace korvel {

// Error codes stored in m_error; 0 is "no error". Codes keep their numbers
// for good: scripts and the command line's exit records read them.
enum ErrorCode : std::int32_t {
    kErrEmpty = 1,
    kErrIllegalChar = 2,
    kErrLetterCase = 3,
    kErrNotEquation = 4,
    kErrCoefficient = 5,
    kErrManyEquals = 6,
    kErrBrackets = 7,
    kErrOneSided = 8,
    kErrZeroCount = 9,
    kErrUnbalanceable = 10,
    kErrTooLong = 11,
    kErrTooManyTerms = 12,
    kErrNumberTooLarge = 13,
    kErrEmptyBrackets = 14,
    kErrCharge = 15,
    kErrHydrate = 16,
    kErrTwoConditions = 17,
    kErrPlusInCondition = 18,
    kErrMisplacedAnnotation = 19,
    kErrAnnotationInGroup = 20,
    kErrUnknownState = 21,
    kErrChargeWithoutCaret = 22,
    kErrNoCompletion = 23,
    kErrSeveralCompletions = 24,
    kErrDischargeUndecided = 25,
    kErrCellUnknown = 26,
    kErrAmountLeavesOut = 27,
    kErrRatioTerms = 28,
    kErrRatioUnbalanceable = 29,
    kErrNotIonic = 30,
    kErrNoIonization = 31,
    kErrUnknownName = 32,
    kErrGivenNotInEquation = 33,
    kErrVolumeOfNonGas = 34,
    kErrUnknownQuantity = 35,
    kErrQuantityNotPositive = 36,
    kErrTooManyGivens = 37,
    kErrGivensNotReactants = 38,
    kErrSameGivenTwice = 39,
    kErrAmountUncomputable = 40,
    kErrMixture = 41,
};
inline constexpr int kLastErrorCode = kErrMixture;

// The fixed Chinese message of a code (UTF-8); "" for 0 and unknown codes.
const char* ErrorMessage(int code);

}   // namespace korvel

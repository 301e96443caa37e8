/*
 * Builds the text left to right by bounded appends that share one running length; the first piece
 * that does not fit ends the write, leaving the earlier pieces terminated in the buffer.
 */
#include "resulttext.h"

#include <cstring>

namespace korvel {

namespace {

// Appends to a zero-terminated buffer; -1 when it would not fit.
int Append(char* buffer, int capacity, int& length, const char* text, int count)
{
    // Equality fails too, as the terminator needs a byte: 3 characters plus 2 more take a capacity
    // of 6.
    if (length + count >= capacity)
        return -1;
    std::memcpy(buffer + length, text, static_cast<size_t>(count));
    length += count;
    buffer[length] = '\0';
    return 0;
}

}  // namespace

int WriteBalancedText(char* out, int capacity, const char* const* termTexts, int termCount, int reactants,
                      const std::string_view* coefficients)
{
    int length = 0;
    out[0] = '\0';
    for (int t = 0; t < termCount; ++t) {
        const std::string_view digits = coefficients[t];
        // Judged on the digits as text: "12" passes by length, "2" by its digit, "1" is dropped;
        // the view must not be empty.
        const bool written = digits.size() > 1 || digits[0] > '1';
        if ((t > 0 && Append(out, capacity, length, t == reactants ? "=" : "+", 1) != 0)
            || (written && Append(out, capacity, length, digits.data(), static_cast<int>(digits.size())) != 0)
            || Append(out, capacity, length, termTexts[t], static_cast<int>(std::strlen(termTexts[t]))) != 0)
            return -1;
    }
    return 0;
}

}  // namespace korvel

#include "text/resulttext.h"

#include <cstring>

namespace korvel {

namespace {

// Appends to a zero-terminated buffer; -1 when it would not fit.
int Append(char* buffer, int capacity, int& length, const char* text, int count)
{
    if (length + count >= capacity)
        return -1;
    std::memcpy(buffer + length, text, static_cast<size_t>(count));
    length += count;
    buffer[length] = '\0';
    return 0;
}

}  // namespace

int WriteBalancedText(char* out, int capacity, const PrintedTerm* terms, int termCount, int reactants,
                      const char* sign, const std::string_view* coefficients)
{
    auto append = [&](int& length, std::string_view text) {
        return Append(out, capacity, length, text.data(), static_cast<int>(text.size()));
    };
    int length = 0;
    out[0] = '\0';
    for (int t = 0; t < termCount; ++t) {
        const std::string_view digits = coefficients[t];
        const bool written = digits.size() > 1 || digits[0] > '1';
        const std::string_view before = t == reactants ? std::string_view(sign) : terms[t].loss ? "-" : "+";
        if ((t > 0 && append(length, before) != 0) || (written && append(length, digits) != 0)
            || append(length, terms[t].text) != 0 || append(length, terms[t].suffix) != 0)
            return -1;
    }
    return 0;
}

}  // namespace korvel

/*
 * Reads a coefficient ratio by turning full-width colons into ASCII ones, cutting the text at its
 * equals sign and then each half at its colon. A step that fails ends the reading with an empty
 * result.
 */
#include "balance/givenratio.h"

#include <charconv>

namespace korvel {

namespace {

// One part of the ratio: 1 to 9999, digits only.
bool ReadPart(std::string_view text, std::int64_t& part)
{
    // Four characters cap the value at 9999.
    if (text.empty() || text.size() > 4)
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), part);
    // from_chars accepts a minus sign and stops at the first non-digit, so -3 falls to part >= 1
    // and 3a to the test of end.
    return error == std::errc() && end == text.data() + text.size() && part >= 1;
}

// Splits `text` at its only `mark` into `before` and `after`, both non-empty.
bool SplitAt(std::string_view text, char mark, std::string_view& before, std::string_view& after)
{
    const std::size_t at = text.find(mark);
    if (at == std::string_view::npos || text.find(mark, at + 1) != std::string_view::npos)
        return false;
    before = text.substr(0, at);
    after = text.substr(at + 1);
    return !before.empty() && !after.empty();
}

}   // namespace

std::optional<GivenRatio> ReadGivenRatio(std::string_view text)
{
    constexpr std::string_view kFullWidthColon = "：";
    std::string ascii;
    for (std::size_t at = 0; at < text.size();) {
        const bool wide = text.substr(at, kFullWidthColon.size()) == kFullWidthColon;
        ascii += wide ? ':' : text[at];
        at += wide ? kFullWidthColon.size() : 1;
    }
    std::string_view terms, parts, first, second, firstPart, secondPart;
    GivenRatio ratio;
    if (!SplitAt(ascii, '=', terms, parts) || !SplitAt(terms, ':', first, second)
        || !SplitAt(parts, ':', firstPart, secondPart) || !ReadPart(firstPart, ratio.firstPart)
        || !ReadPart(secondPart, ratio.secondPart))
        return std::nullopt;
    // The views point into the local ascii; the strings of ratio keep their own copy.
    ratio.first = first;
    ratio.second = second;
    return ratio;
}

}   // namespace korvel

#pragma once

#include <string_view>

// What stays of a piece of text put into a one-line box by a paste, a drop or
// a middle click: all but the line breaks that end it. A line copied whole
// from a document brings its line break along, and that is no part of the
// equation. Blanks, and a line break inside the piece, stay for the engine to
// judge. Any code unit type: both platforms' boxes hold UTF-16, the tests UTF-8.
template <typename Char>
constexpr std::basic_string_view<Char> WithoutTrailingLineBreaks(std::basic_string_view<Char> inserted)
{
    while (!inserted.empty() && (inserted.back() == Char('\r') || inserted.back() == Char('\n')))
        inserted.remove_suffix(1);
    return inserted;
}

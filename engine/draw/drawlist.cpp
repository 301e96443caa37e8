#include "draw/drawlist.h"

namespace korvel {

namespace {

// Advances in thousandths of an em of " " to "~", those of WenQuanYi Micro
// Hei (whose Latin letters are Droid Sans'); the other fonts of the list
// differ by a few percent at most.
// clang-format off
constexpr short kAsciiAdvance[95] = {
    260, 269, 402, 646, 551, 825, 702, 226, 301, 301, 551, 551, 250, 322, 268, 373,   //  !"#$%&'()*+,-./
    551, 551, 551, 551, 551, 551, 551, 551, 551, 551, 268, 268, 551, 551, 551, 426,   // 0-9 :;<=>?
    866, 608, 621, 603, 684, 528, 491, 690, 701, 339, 271, 579, 491, 870, 729, 742,   // @A-O
    576, 741, 590, 519, 519, 698, 568, 884, 547, 527, 539, 303, 373, 303, 532, 411,   // P-Z [\]^_
    577, 531, 586, 463, 586, 535, 329, 518, 589, 259, 259, 496, 259, 896, 589, 577,   // `a-o
    586, 586, 399, 451, 339, 589, 479, 746, 500, 489, 441, 354, 551, 354, 551,        // p-z {|}~
};
// clang-format on

// The signs beyond ASCII that equations and labels use and that are narrower
// than an em.
struct Advance {
    char32_t c;
    short width;
};
// clang-format off
constexpr Advance kOtherAdvance[] = {
    {U'\u00B7', 268},   // ·
    {U'\u00D7', 551},   // ×
    {U'\u2022', 376},   // •
    {U'\u207A', 528},   // ⁺
    {U'\u207B', 528},   // ⁻
    {U'\u2191', 500},   // ↑
    {U'\u2193', 500},   // ↓
    {U'\u2212', 551},   // −
    {U'\u25B3', 602},   // △
};
// clang-format on

}   // namespace

std::uint32_t InkColour(Ink ink)
{
    switch (ink) {
    case Ink::Formula: return 0x1A1A1A;
    case Ink::State: return 0x5D4037;
    case Ink::Loss: return 0xC62828;
    case Ink::Gain: return 0x1565C0;
    case Ink::Transfer: return 0x2E7D32;
    }
    return 0x000000;
}

double GlyphAdvance(char32_t c)
{
    if (c >= 0x20 && c < 0x7F)
        return kAsciiAdvance[c - 0x20] / 1000.0;
    for (const Advance& other : kOtherAdvance)
        if (other.c == c)
            return other.width / 1000.0;
    return 1.0;
}

std::vector<char32_t> CodePoints(std::string_view text)
{
    std::vector<char32_t> points;
    points.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        char32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3Fu);
        }
        points.push_back(valid ? c : U'\uFFFD');
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return points;
}

std::vector<double> PlaceGlyphs(std::string_view text, double x, double size, double* width)
{
    std::vector<double> left;
    const double start = x;
    for (char32_t c : CodePoints(text)) {
        left.push_back(x);
        x += GlyphAdvance(c) * size;
    }
    if (width != nullptr)
        *width = x - start;
    return left;
}

Box TextBox(const DrawText& text)
{
    Box box{0, text.baseline - kAscent * text.size, 0, text.baseline + kDescent * text.size};
    if (text.glyphX.empty())
        return box;
    const std::vector<char32_t> points = CodePoints(text.text);
    box.left = text.glyphX.front();
    box.right = text.glyphX.back() + (points.empty() ? 0 : GlyphAdvance(points.back()) * text.size);
    return box;
}

}   // namespace korvel

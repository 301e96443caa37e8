/*
 * Serialises a DrawList into the text of one SVG document by appending to a single string. SVG
 * paints elements in document order, so the paper rectangle comes first, then lines, arrowheads
 * and texts, which leaves the labels on top. Coordinates and sizes pass through Number, inks
 * through Colour and label text through Escaped, so the markup keeps one format throughout. The
 * helpers hold no state between calls.
 */
#include "draw/drawlistsvg.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace korvel {

namespace {

// At most two decimals, without trailing zeros: "12", "7.5", "-0.25".
std::string Number(double value)
{
    // Rounding to whole hundredths before taking the sign means -0.004 prints as "0", not "-0".
    // The digits are then built from integers with a literal '.', so the locale's decimal comma
    // can't get into the file. The value must be finite.
    const long long hundredths = std::llround(value * 100);
    const unsigned long long size = static_cast<unsigned long long>(hundredths < 0 ? -hundredths : hundredths);
    std::string text = hundredths < 0 ? "-" : "";
    text += std::to_string(size / 100);
    const auto fraction = static_cast<unsigned>(size % 100);
    if (fraction != 0) {
        text += '.';
        // The first decimal is written even when it is 0: 0.05 gives fraction 5, hence "0.05",
        // while 7.5 gives 50 and drops the second digit.
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
            text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

std::string Colour(std::uint32_t rgb)
{
    // Exactly "#rrggbb" and the terminator; the mask keeps the number to six digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

// Works byte by byte on UTF-8, since the bytes of a multi-byte character are all 0x80 or above and
// can't match these ASCII signs. The single pass never escapes the ampersand of an entity it has
// just written.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// "x1,y1 x2,y2 ...", as points="..." takes them.
template <typename Points>
std::string PointList(const Points& points)
{
    std::string text;
    for (const Point& p : points)
        text.append(text.empty() ? "" : " ").append(Number(p.x)).append(",").append(Number(p.y));
    return text;
}

}   // namespace

std::string SvgDocument(const DrawList& list)
{
    const std::string width = Number(list.width);
    const std::string height = Number(list.height);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Spaces inside a label are glyphs with positions of their own.
    svg.append("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"")
        .append(width)
        .append("\" height=\"")
        .append(height)
        .append("\" viewBox=\"0 0 ")
        .append(width)
        .append(" ")
        .append(height)
        .append("\" xml:space=\"preserve\" font-family=\"'WenQuanYi Micro Hei', 'Microsoft YaHei', 'PingFang SC', "
                "'Noto Sans CJK SC', sans-serif\">\n");
    svg.append("<rect width=\"100%\" height=\"100%\" fill=\"").append(Colour(kPaperColour)).append("\"/>\n");
    for (const DrawLine& line : list.lines)
        svg.append("<polyline points=\"")
            .append(PointList(line.points))
            .append("\" fill=\"none\" stroke=\"")
            .append(Colour(InkColour(line.ink)))
            .append("\" stroke-width=\"")
            .append(Number(line.width))
            .append("\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n");
    for (const DrawArrowhead& head : list.arrowheads)
        svg.append("<polygon points=\"")
            .append(PointList(std::initializer_list<Point>{head.tip, head.left, head.right}))
            .append("\" fill=\"")
            .append(Colour(InkColour(head.ink)))
            .append("\"/>\n");
    // The x attribute takes a list with one position per character, matching glyphX. An entity
    // such as &amp; is read back as one character, so escaping doesn't shift the glyphs after it.
    for (const DrawText& text : list.texts) {
        std::string x;
        for (double left : text.glyphX)
            x.append(x.empty() ? "" : " ").append(Number(left));
        svg.append("<text x=\"")
            .append(x)
            .append("\" y=\"")
            .append(Number(text.baseline))
            .append("\" font-size=\"")
            .append(Number(text.size))
            .append("\" fill=\"")
            .append(Colour(InkColour(text.ink)))
            .append("\">")
            .append(Escaped(text.text))
            .append("</text>\n");
    }
    svg.append("</svg>\n");
    return svg;
}

}   // namespace korvel

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A picture as a short list of text runs, lines and arrowheads, laid out once
// in shared code. A renderer (QPainter, GDI, the SVG writer) only draws the
// list: it fills the picture with kPaperColour, then draws the lines, the
// arrowheads and the texts, each in InkColour of its ink. Units are
// device-independent pixels (1 unit = 1 px at 96 DPI), y grows downwards.
namespace korvel {

struct Point {
    double x = 0;
    double y = 0;
};

// What a piece of the picture shows; it decides the colour.
enum class Ink : std::uint8_t {
    Formula,    // the equation: coefficients, formulas, signs, a condition
    State,      // an oxidation state over its element
    Loss,       // 失: the arrow of an oxidised element and its label
    Gain,       // 得: the arrow of a reduced element and its label
    Transfer,   // the arrow of a 单线桥 and its label
};

inline constexpr std::uint32_t kPaperColour = 0xFFFFFF;
// 0xRRGGBB.
std::uint32_t InkColour(Ink ink);

// A run of text in the picture's sans-serif font. Every code point has its
// own left edge, so that each glyph lands where the layout measured it even
// where a platform's font is a little wider or narrower than the table.
struct DrawText {
    std::string text;             // UTF-8
    std::vector<double> glyphX;   // the left edge of each code point of `text`
    double baseline = 0;
    double size = 0;   // the em (font pixel size)
    Ink ink = Ink::Formula;
    int term = -1;   // the term of the equation it belongs to; -1 for none
};

// An open polyline of round-capped strokes.
struct DrawLine {
    std::vector<Point> points;
    double width = 1;
    Ink ink = Ink::Formula;
};

// A filled triangle.
struct DrawArrowhead {
    Point tip;
    Point left;
    Point right;
    Ink ink = Ink::Formula;
};

struct DrawList {
    double width = 0;   // everything lies within [0, width] x [0, height]
    double height = 0;
    std::vector<DrawText> texts;
    std::vector<DrawLine> lines;
    std::vector<DrawArrowhead> arrowheads;
};

// The advance of a code point in ems, from a table of a common sans-serif:
// its own widths for ASCII and the few signs equations use, one em for
// Chinese and everything else.
double GlyphAdvance(char32_t c);

// The code points of UTF-8 text; a malformed byte counts as one U+FFFD.
std::vector<char32_t> CodePoints(std::string_view text);

// `text` set at `x` in a font of `size`: its left edges, one per code point,
// with the width of the whole run in `width`.
std::vector<double> PlaceGlyphs(std::string_view text, double x, double size, double* width = nullptr);

// The room a run takes: from its first glyph's left edge to its last glyph's
// advance, and from the font's ascent above the baseline to its descent.
struct Box {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};
inline constexpr double kAscent = 0.82;   // of the em, above the baseline
inline constexpr double kDescent = 0.2;   // below it
Box TextBox(const DrawText& text);

}   // namespace korvel

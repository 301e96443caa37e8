#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace korvel {
struct DrawList;
}

// Draws `list` on `dc` with GDI, `scale` device pixels per unit, its top
// left corner at (`left`, `top`): paper, lines with round pens, arrowheads
// as polygons, texts glyph by glyph (ExtTextOutW with the list's x
// positions) in Microsoft YaHei, or the default GUI font where it is
// missing, and the signs that face lacks in a common Latin face. It decides
// nothing about the layout.
void DrawDrawList(HDC dc, const korvel::DrawList& list, double scale, double left, double top);

// Whether `font` has a glyph of its own for `c` (font linking aside).
bool HasGlyph(HDC dc, HFONT font, wchar_t c);

// For text the dialog font lacks signs of (the superscripts of e⁻, H⁺): the
// first of a few common faces at `height` pixels that has every one of
// `glyphs`, the caller's to delete; nullptr for none.
HFONT FontWithGlyphs(HDC dc, const std::wstring& glyphs, int height);

// `list` drawn `scale` times its size into a 32-bit DIB section, every
// pixel of it: rows of R, G, B from the top, `width` x `height` (the size
// rounded up); empty when it cannot be drawn.
std::vector<std::uint8_t> DrawListPixels(const korvel::DrawList& list, int scale, int& width, int& height);

// The same pixels as the bytes of a PNG file; empty when it cannot be drawn.
std::string DrawListPng(const korvel::DrawList& list, int scale);

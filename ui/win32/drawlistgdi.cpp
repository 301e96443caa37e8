/*
 * Paints a korvel::DrawList with GDI, either onto a given device context or into a memory bitmap
 * whose pixels can become a PNG. DrawDrawList scales each coordinate, adds the origin and only
 * then rounds, so shapes that share a point in the list share a pixel on the device. Texts go
 * through DrawRun, which splits a run between two fonts and relies on the text alignment and
 * background mode DrawDrawList has set. DrawListPixels runs the same drawing on a DIB section, and
 * DrawListPng encodes its result.
 */
#include "drawlistgdi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "draw/drawlist.h"
#include "pngwriter.h"

namespace {
// `rgb` is 0xRRGGBB, while a COLORREF keeps red in its low byte: 0x112233 becomes 0x00332211.
COLORREF ColourOf(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

COLORREF InkOf(korvel::Ink ink) { return ColourOf(korvel::InkColour(ink)); }

int Round(double value) { return static_cast<int>(std::lround(value)); }

// `face` at `height` pixels, or nullptr where Windows would give another face.
HFONT FontNamed(HDC dc, const wchar_t* face, int height)
{
    LOGFONTW wanted{};
    // A negative height asks for the character height; a positive one would mean the whole cell,
    // internal leading included.
    wanted.lfHeight = -height;
    wanted.lfWeight = FW_NORMAL;
    wanted.lfCharSet = DEFAULT_CHARSET;
    wanted.lfQuality = ANTIALIASED_QUALITY;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&wanted);
    wchar_t chosen[LF_FACESIZE] = {};
    HGDIOBJ before = SelectObject(dc, font);
    GetTextFaceW(dc, LF_FACESIZE, chosen);
    SelectObject(dc, before);
    // CreateFontIndirectW succeeds even for a face that is not installed, and GDI substitutes
    // another on selection. Only the face name read back from the device context tells the two
    // apart.
    if (lstrcmpiW(chosen, face) == 0)
        return font;
    DeleteObject(font);
    return nullptr;
}

// The picture's font at `height` pixels: Microsoft YaHei where Windows has
// it (since Vista), else the face of the default GUI font.
HFONT PictureFont(HDC dc, int height)
{
    if (HFONT font = FontNamed(dc, L"Microsoft YaHei", height))
        return font;
    LOGFONTW fallback{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof fallback, &fallback);
    fallback.lfHeight = -height;
    // Width 0 lets GDI choose the width that suits the new height; the stock font's own width
    // belongs to its old size.
    fallback.lfWidth = 0;
    fallback.lfQuality = ANTIALIASED_QUALITY;
    return CreateFontIndirectW(&fallback);
}

// For the signs a Chinese face may lack (the superscript minus of e⁻): the
// first of a few common faces that has them; nullptr for none.
HFONT SignFont(HDC dc, int height)
{
    for (const wchar_t* face : {L"Segoe UI", L"Arial", L"DejaVu Sans"}) {
        if (HFONT font = FontNamed(dc, face, height))
            return font;
    }
    return nullptr;
}


// One run: its code points as UTF-16, each placed at its own x, in pieces
// that share a font; the second half of a surrogate pair takes no advance
// of its own.
void DrawRun(HDC dc, const korvel::DrawText& text, double scale, double left, double top)
{
    const std::vector<char32_t> glyphs = korvel::CodePoints(text.text);
    // The shorter of the two lists rules: a code point without a position, or a position without a
    // code point, is dropped.
    const std::size_t count = std::min(glyphs.size(), text.glyphX.size());
    if (count == 0)
        return;
    // Never 0, which GDI would take as a request for its default height.
    const int height = std::max(1, Round(text.size * scale));
    HFONT fonts[2] = {PictureFont(dc, height), SignFont(dc, height)};
    // The sign font only for what the picture's font lacks and it has.
    std::vector<int> fontOf(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t c = glyphs[i];
        const auto unit = static_cast<wchar_t>(c);
        // The range test must come before the glyph tests: above 0xFFFF `unit` is a truncated
        // value that names some other character. Such code points stay with the picture's font.
        if (fonts[1] && c <= 0xFFFF && !HasGlyph(dc, fonts[0], unit) && HasGlyph(dc, fonts[1], unit))
            fontOf[i] = 1;
    }
    // Positions are rounded, not advances, so errors do not add up. With `left` 0, scale 1.5 and
    // glyphX 0, 5, 10, the pixels are 0, 8, 15 and the advances 8 and 7.
    const auto x = [&](std::size_t i) { return Round(left + text.glyphX[i] * scale); };
    const int baseline = Round(top + text.baseline * scale);
    SetTextColor(dc, InkOf(text.ink));
    // Each pass draws the longest stretch in one font: fontOf 0, 0, 1, 0 gives the pieces [0, 2),
    // [2, 3) and [3, 4), each starting at its own x.
    for (std::size_t first = 0; first < count;) {
        std::size_t end = first;
        std::wstring units;
        std::vector<int> advances;
        for (; end < count && fontOf[end] == fontOf[first]; ++end) {
            const int advance = end + 1 < count ? x(end + 1) - x(end) : 0;
            const char32_t c = glyphs[end];
            if (c > 0xFFFF) {
                // U+1F600 less 0x10000 is 0xF600; its upper bits 0x3D give 0xD83D and its lower
                // ten bits 0x200 give 0xDE00.
                units += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
                units += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
                advances.push_back(advance);
                advances.push_back(0);
            } else {
                units += static_cast<wchar_t>(c);
                advances.push_back(advance);
            }
        }
        HGDIOBJ before = SelectObject(dc, fonts[fontOf[first]]);
        // The y passed is the baseline, which holds only under the TA_BASELINE set in
        // DrawDrawList. `advances` must have one entry per UTF-16 unit, not per code point.
        ExtTextOutW(dc, x(first), baseline, 0, nullptr, units.c_str(), static_cast<UINT>(units.size()), advances.data());
        SelectObject(dc, before);
        first = end;
    }
    for (HFONT font : fonts) {
        if (font)
            DeleteObject(font);
    }
}
}   // namespace

bool HasGlyph(HDC dc, HFONT font, wchar_t c)
{
    HGDIOBJ before = SelectObject(dc, font);
    WORD index = 0;
    // The flag makes a missing glyph come back as 0xFFFF instead of the font's default glyph. A
    // failed call counts as no glyph.
    const bool has = GetGlyphIndicesW(dc, &c, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR && index != 0xFFFF;
    SelectObject(dc, before);
    return has;
}

HFONT FontWithGlyphs(HDC dc, const std::wstring& glyphs, int height)
{
    for (const wchar_t* face : {L"Microsoft YaHei", L"Segoe UI", L"Arial Unicode MS", L"DejaVu Sans"}) {
        HFONT font = FontNamed(dc, face, height);
        if (!font)
            continue;
        // HasGlyph puts the previous font back each time, so a rejected font is no longer selected
        // when it is deleted. With empty `glyphs` the first installed face is taken.
        if (std::all_of(glyphs.begin(), glyphs.end(), [&](wchar_t c) { return HasGlyph(dc, font, c); }))
            return font;
        DeleteObject(font);
    }
    return nullptr;
}

void DrawDrawList(HDC dc, const korvel::DrawList& list, double scale, double left, double top)
{
    // Text colour, background mode and alignment change below; RestoreDC at the end gives the
    // caller's back.
    const int saved = SaveDC(dc);
    const RECT paper{Round(left), Round(top), Round(left + list.width * scale), Round(top + list.height * scale)};
    HBRUSH paperBrush = CreateSolidBrush(ColourOf(korvel::kPaperColour));
    FillRect(dc, &paper, paperBrush);
    DeleteObject(paperBrush);

    for (const korvel::DrawLine& line : list.lines) {
        LOGBRUSH ink{BS_SOLID, InkOf(line.ink), 0};
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                                static_cast<DWORD>(std::max(1, Round(line.width * scale))), &ink, 0, nullptr);
        HGDIOBJ before = SelectObject(dc, pen);
        std::vector<POINT> points;
        for (const korvel::Point& point : line.points)
            points.push_back({Round(left + point.x * scale), Round(top + point.y * scale)});
        Polyline(dc, points.data(), static_cast<int>(points.size()));
        SelectObject(dc, before);
        DeleteObject(pen);
    }
    for (const korvel::DrawArrowhead& head : list.arrowheads) {
        HBRUSH brush = CreateSolidBrush(InkOf(head.ink));
        // Polygon outlines with the pen and fills with the brush, so both carry the same ink.
        HPEN pen = CreatePen(PS_SOLID, 1, InkOf(head.ink));
        HGDIOBJ brushBefore = SelectObject(dc, brush);
        HGDIOBJ penBefore = SelectObject(dc, pen);
        POINT corners[3];
        const korvel::Point ends[3] = {head.tip, head.left, head.right};
        for (int i = 0; i < 3; ++i)
            corners[i] = {Round(left + ends[i].x * scale), Round(top + ends[i].y * scale)};
        Polygon(dc, corners, 3);
        SelectObject(dc, brushBefore);
        SelectObject(dc, penBefore);
        DeleteObject(brush);
        DeleteObject(pen);
    }
    // With an opaque background each text would paint a box over the lines and arrowheads already
    // drawn.
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    for (const korvel::DrawText& text : list.texts)
        DrawRun(dc, text, scale, left, top);
    RestoreDC(dc, saved);
}

std::vector<std::uint8_t> DrawListPixels(const korvel::DrawList& list, int scale, int& width, int& height)
{
    // A width of 10.2 at scale 2 is 20.4 and gives 21 columns, while the paper in DrawDrawList
    // ends at 20. Both sizes are set even when the result is empty.
    width = static_cast<int>(std::ceil(list.width * scale));
    height = static_cast<int>(std::ceil(list.height * scale));
    std::vector<std::uint8_t> rgb;
    if (width <= 0 || height <= 0)
        return rgb;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;   // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    // The bitmap owns the memory `bits` points to, so the pixels must be copied out before it is
    // deleted.
    HBITMAP bitmap = dc ? CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (bitmap && bits) {
        HGDIOBJ before = SelectObject(dc, bitmap);
        // The bitmap is rounded up, the paper to the nearest pixel: paper
        // first under all of it, or a row or column stays black.
        const RECT all{0, 0, width, height};
        HBRUSH paperBrush = CreateSolidBrush(ColourOf(korvel::kPaperColour));
        FillRect(dc, &all, paperBrush);
        DeleteObject(paperBrush);
        DrawDrawList(dc, list, scale, 0, 0);
        // GDI may hold drawing calls in a batch; they must be carried out before the memory is
        // read directly.
        GdiFlush();
        // Blue, green, red and an unused byte per pixel.
        const auto* pixels = static_cast<const std::uint8_t*>(bits);
        rgb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
        // At 32 bits a pixel the rows need no padding, so one index runs through the whole
        // picture.
        for (std::size_t i = 0; i < static_cast<std::size_t>(width) * static_cast<std::size_t>(height); ++i) {
            rgb.push_back(pixels[i * 4 + 2]);
            rgb.push_back(pixels[i * 4 + 1]);
            rgb.push_back(pixels[i * 4]);
        }
        SelectObject(dc, before);
    }
    if (bitmap)
        DeleteObject(bitmap);
    if (dc)
        DeleteDC(dc);
    return rgb;
}

std::string DrawListPng(const korvel::DrawList& list, int scale)
{
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> rgb = DrawListPixels(list, scale, width, height);
    return rgb.empty() ? std::string() : EncodePng(width, height, rgb);
}

#pragma once

#include <QRect>

class QFont;
struct DialogRect;

// Converts dialog units to pixels with a font's base units: the average width
// of the 52 letters A-Z and a-z, and the font's height. A horizontal dialog
// unit is a quarter of the first, a vertical one an eighth of the second.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    DialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}

    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }

    int ToPixelsX(int units) const { return MulDiv(units, m_baseX, 4); }
    int ToPixelsY(int units) const { return MulDiv(units, m_baseY, 8); }
    QRect ToPixels(const DialogRect& rect) const;

    // number * numerator / denominator, rounded half away from zero.
    static int MulDiv(int number, int numerator, int denominator);
    // The average letter width from the width of all 52 letters, rounded to nearest.
    static int AverageLetterWidth(int widthOf52Letters) { return (widthOf52Letters / 26 + 1) / 2; }

private:
    int m_baseX;
    int m_baseY;
};

/*
 * Turns template measures into pixels from two base units taken once from the font, every
 * conversion going through MulDiv.
 */
#include "dialogunits.h"

#include <QFontMetrics>
#include <cstdint>

#include "dialogtemplate.h"

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_baseX = AverageLetterWidth(letters);
    m_baseY = metrics.height();
}

QRect DialogUnits::ToPixels(const DialogRect& rect) const
{
    return QRect(ToPixelsX(rect.x), ToPixelsY(rect.y), ToPixelsX(rect.cx), ToPixelsY(rect.cy));
}

// The product is taken in 64 bits so two ints can't overflow it. Half the divisor is added to the
// magnitude: 7 * 6 / 4 gives (42 + 2) / 4 = 11, and -7 gives -11.
int DialogUnits::MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    std::int64_t product = std::int64_t{number} * numerator;
    std::int64_t divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const std::int64_t half = divisor / 2;
    const std::int64_t quotient = product >= 0 ? (product + half) / divisor : -((-product + half) / divisor);
    return static_cast<int>(quotient);
}

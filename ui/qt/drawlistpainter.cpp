/*
 * Renders a laid-out picture through QPainter, for the screen and for image files alike, since
 * both differ only in the transform set beforehand. Painter state is saved first and restored
 * last, so the caller's pen, brush and font survive.
 */
#include "drawlistpainter.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSize>
#include <cmath>

#include "draw/drawlist.h"

namespace {
QColor ColourOf(korvel::Ink ink) { return QColor::fromRgb(static_cast<QRgb>(korvel::InkColour(ink))); }

// A sans-serif that has Chinese glyphs wherever the program runs.
QFont PictureFont(double size)
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Microsoft YaHei"), QStringLiteral("sans-serif")});
    font.setStyleHint(QFont::SansSerif);
    // Qt accepts only pixel sizes above zero, hence the floor of 1; 12.5 rounds to 13.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    return font;
}
}   // namespace

void PaintDrawList(QPainter& painter, const korvel::DrawList& list)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(0, 0, list.width, list.height), QColor::fromRgb(korvel::kPaperColour));

    for (const korvel::DrawLine& line : list.lines) {
        QPen pen(ColourOf(line.ink), line.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        QPolygonF points;
        for (const korvel::Point& point : line.points)
            points << QPointF(point.x, point.y);
        painter.drawPolyline(points);
    }
    // Without this the last line's pen would outline the arrowheads and make them larger than
    // their three corners.
    painter.setPen(Qt::NoPen);
    for (const korvel::DrawArrowhead& head : list.arrowheads) {
        painter.setBrush(ColourOf(head.ink));
        const QPointF corners[] = {{head.tip.x, head.tip.y}, {head.left.x, head.left.y}, {head.right.x, head.right.y}};
        painter.drawPolygon(corners, 3);
    }
    for (const korvel::DrawText& text : list.texts) {
        painter.setPen(ColourOf(text.ink));
        painter.setFont(PictureFont(text.size));
        const std::vector<char32_t> glyphs = korvel::CodePoints(text.text);
        // Stops at the shorter of the two lists, so a glyph without an x is not drawn.
        for (std::size_t i = 0; i < glyphs.size() && i < text.glyphX.size(); ++i) {
            const char32_t glyph = glyphs[i];
            // One code point may need two UTF-16 units, which fromUcs4 supplies.
            painter.drawText(QPointF(text.glyphX[i], text.baseline), QString::fromUcs4(&glyph, 1));
        }
    }
    painter.restore();
}

QSize ScaledSize(const korvel::DrawList& list, int scale)
{
    // Rounding up keeps a partly covered last pixel: a width of 100.3 at scale 2 gives 201.
    return QSize(static_cast<int>(std::ceil(list.width * scale)), static_cast<int>(std::ceil(list.height * scale)));
}

#pragma once

class QPainter;
class QSize;
namespace korvel {
struct DrawList;
}

// Draws `list` with `painter` in the list's own units, through whatever
// transform the painter has: paper, then lines, arrowheads and texts, each
// glyph at its own x. It decides nothing about the layout.
void PaintDrawList(QPainter& painter, const korvel::DrawList& list);

// The size in pixels of `list` drawn `scale` times its size.
QSize ScaledSize(const korvel::DrawList& list, int scale);

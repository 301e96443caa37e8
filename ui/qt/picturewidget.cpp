/*
 * Keeps a copy of the picture and fits it anew on each repaint, so a resized control needs no
 * further call.
 */
#include "picturewidget.h"

#include <QPainter>

#include "drawlistpainter.h"
#include "picturefit.h"

PictureWidget::PictureWidget(QWidget* parent) : QFrame(parent) { setAutoFillBackground(false); }

void PictureWidget::SetPicture(const korvel::DrawList& picture)
{
    m_picture = picture;
    update();
}

void PictureWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect box = contentsRect();
    painter.fillRect(box, QColor::fromRgb(korvel::kPaperColour));
    painter.setClipRect(box);
    // Qt's pixels are device-independent already: at most one per unit.
    const PictureFit fit = FitPicture(m_picture.width, m_picture.height, box.width(), box.height());
    // Moving comes before scaling because the offsets are in widget pixels; after a scale of 0.5,
    // an offset of 10 would move only 5.
    painter.translate(box.left() + fit.left, box.top() + fit.top);
    painter.scale(fit.scale, fit.scale);
    PaintDrawList(painter, m_picture);
}

/*
 * Shortens the text only while painting, so the stored text stays complete and each repaint fits
 * it to the current width.
 */
#include "pathlabel.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

PathLabel::PathLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QString PathLabel::Elided(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const qsizetype slash = std::max(text.lastIndexOf(u'/'), text.lastIndexOf(u'\\'));
    // The name keeps its leading slash: "/a/b.png" splits into "/a" and "/b.png". Only the first
    // part is shortened, to the width the second leaves over.
    const QString name = slash < 0 ? QString() : text.mid(slash);
    const int room = width - metrics.horizontalAdvance(name);
    // With no room beside the file name, the end of the name is what stays.
    if (name.isEmpty() || room < metrics.horizontalAdvance(QStringLiteral("……")))
        return metrics.elidedText(text, Qt::ElideLeft, width);
    return metrics.elidedText(text.left(slash), Qt::ElideRight, room) + name;
}

void PathLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect box = contentsRect();
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    // QLabel's own painting is not called, so its alignment setting has no effect here.
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Elided(text(), fontMetrics(), box.width()));
}
